#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/UiComponent.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// What a duel adds to the run's HUD: the opponent's score, the chase banner that takes its place once one of the two
/// is out, and the name over the opponent's ghost. It keeps no state. An empty name stands for an unknown one.
class VersusHudView final : public UiComponent {
public:
    static constexpr Color GhostPurple = Color::Bytes(214, 121, 255);

    struct Widgets {
        Handle<GameObject> versusHud;
        Handle<Label> oppName;
        Handle<Label> oppScore;
        Handle<Label> delta;
        Handle<GameObject> chaseBanner;
        Handle<Label> chaseText;
        Handle<Label> chaseClock;
        Handle<RectTransform> ghostLabel;
        Handle<Label> ghostLabelText;
        /// Optional: the run's HUD, whose pieces the ghost's name never crosses.
        Handle<RectTransform> runHud;
    };

    explicit VersusHudView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void KeepClearOf(RectTransform& runHud) { _widgets.runHud = runHud; }

    void SetVersusHud(bool visible, std::string_view opponentName, int opponentScore, int myScore, bool opponentDead);
    /// `spectating`: the player is out with `target` points and watches. Otherwise the player has to beat `target`.
    void SetChaseBanner(bool visible, bool spectating, int target, float secondsLeft, std::string_view opponentName);
    /// In design units from the top left corner of the view of the world.
    void SetGhostLabel(bool visible, std::string_view text, float x, float y, float alpha);
    /// In the same units; none while no run is played. The readout and the chase banner fade to a trace of themselves
    /// while the hero passes near them.
    void SetHeroPlace(std::optional<Vector2> hero);

private:
    Vector2 GhostLabelPlace(float x, float y) const;
    void FitPlateToName(float alpha);
    /// Whether the name, where it now stands, runs across a piece of either HUD that shows.
    bool GhostLabelCrossesHud() const;
    void ShowLead(int myScore, int opponentScore);
    void ShowChase(int target, float secondsLeft);

    Widgets _widgets;
};

} // namespace tendrio::game
