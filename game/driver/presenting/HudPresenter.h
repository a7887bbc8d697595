#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/driver/presenting/TextPlate.h"
#include "game/ui/run/HudPopup.h"
#include "platform/base/Handle.h"
#include "platform/base/Vector.h"

namespace tendrio::game {

class ContestPresenter;
class GameContext;
class PlayerProgress;
class ReviveOffer;
class RunEffects;
class RunOpening;
class TutorialCoach;

/// Hands the run's numbers, hints and floating texts to the screens. It only reads the others, and a steady frame
/// allocates nothing.
class HudPresenter : public Tracked {
public:
    HudPresenter(const GameContext& game, const PlayerProgress& progress, const RunEffects& effects,
                 const TutorialCoach& coach, const RunOpening& opening, const ReviveOffer& revive,
                 ContestPresenter& contests);

    /// Every frame: the HUD, the floating texts and the flash.
    void Draw();
    void RefreshHud();

private:
    static constexpr std::size_t MaxWorldLabels = 2;

    void LookUpTexts();
    void RefreshClock();
    void RefreshHint();
    void RefreshVisibility();

    void SendPopupsToUi();
    void AppendWorldLabels();
    void AppendPopup(const std::string& text, Color color, Vector2 at, float scale);

    const GameContext& _game;
    const PlayerProgress& _progress;
    const RunEffects& _effects;
    const TutorialCoach& _coach;
    const RunOpening& _opening;
    const ReviveOffer& _revive;
    ContestPresenter& _contests;

    std::string _holdText;
    std::string _releaseText;
    TextPlate _hint;
    std::array<TextPlate, MaxWorldLabels> _labels;
    /// Only the first `_popupCount` are this frame's; the rest keep their memory.
    std::vector<HudPopup> _popupBuf;
    std::size_t _popupCount = 0;
};

} // namespace tendrio::game
