#pragma once

#include <optional>
#include <vector>

#include "game/ui/competition/race/ChallengerRacePanel.h"
#include "platform/async/Task.h"

namespace tendrio::game {

/// The moves with which a race card comes in, in real time: texts and buttons grow from nothing, and four plates slide
/// in from alternate sides. The card sets the order and the pace; this keeps what is needed to end it at any moment.
class RaceEntrance {
public:
    /// The plates' rest is where they stand when all four are first known.
    void SetPlates(const PerRacer<Handle<RectTransform>>& plates);

    /// Ends the last entrance, shrinks `growing` to nothing and moves the plates out. The token is the new entrance's.
    CancellationToken Begin(std::vector<Handle<UiComponent>> growing, const CancellationToken& parent);
    void Grow(const Handle<UiComponent>& widget, float seconds) const;
    void SlideIn(int row, float seconds) const;
    /// Swells the plate and lets it spring back.
    void Punch(int row, float swellSeconds) const;
    /// Stops every move and puts every widget at rest, inside the call.
    void RestoreAll();

private:
    Vector2 RestOf(int row) const;

    PerRacer<Handle<RectTransform>> _plates;
    std::optional<PerRacer<Vector2>> _rest;
    std::vector<Handle<UiComponent>> _growing;
    CancellationSource _moves;
};

} // namespace tendrio::game
