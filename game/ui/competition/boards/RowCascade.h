#pragma once

#include <span>
#include <vector>

#include "game/ui/competition/boards/BoardRow.h"
#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The entrance of a board: the rows slide in from the left one after the other, the own row's texts then warm to their
/// ink, and its pinned copy rises. The pose is a function of time alone, so a new cascade mends whatever an old one
/// left.
class RowCascade {
public:
    /// `selfIndex` is -1 and `pin` null for a board without an own row.
    RowCascade(std::span<const Handle<RectTransform>> rows, int selfIndex, RectTransform* pin, const BoardStyle& style);

    /// Cancelling leaves the rows where they are; do so before destroying any of them.
    static Task<> Play(RowCascade cascade, CancellationToken token);
    void Finish() const;

private:
    struct Flight {
        Handle<CanvasGroup> group;
        Vector2 home;
        float start = 0;
        std::vector<Handle<Label>> warm;
    };

    float PinStart() const;
    float Span() const;
    void Pose(float time) const;
    void Apply(const Flight& flight, float local) const;
    void ApplyPin(float local) const;

    BoardStyle _style;
    std::vector<Flight> _flights;
    Handle<CanvasGroup> _pin;
};

} // namespace tendrio::game
