#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/sim/GameMode.h"
#include "game/ui/offers/SpecialOfferButtonView.h"
#include "game/ui/run/FreeReviveToast.h"
#include "game/ui/run/HudPopup.h"
#include "game/ui/run/StarMeter.h"

namespace tendrio::game {

/// The heads-up display of a run. It keeps no game state: the driver pushes all of it in every frame, so a setter that
/// is given the same values again allocates nothing.
class HudView final : public UiComponent {
public:
    /// In design units from the top: how far down the HUD's top pieces reach (the star meter, the offer button, a
    /// duel's readout). What follows the world keeps below it.
    static constexpr float TopPiecesBottom = 232;
    /// The same while a race hides this HUD for its own, whose standings reach lower.
    static constexpr float RaceTopPiecesBottom = 300;
    /// In design units: a floating line keeps this far from the view's sides, as the HUD's own pieces do.
    static constexpr float PopupMargin = 16;
    /// A colour for words over the world, at least as light as the HUD's own.
    static Color Legible(Color color);

    struct Widgets {
        /// Shown and hidden as a whole. The star meter and the revive toast are made in it.
        Handle<RectTransform> hudContainer;
        Handle<Label> scoreText;
        Handle<Label> bestText;
        /// The counter: stars, or seconds in a time trial.
        Handle<Label> midLabel;
        Handle<Label> midValue;
        Handle<Image> midIcon;
        std::shared_ptr<Sprite> starsIcon;
        std::shared_ptr<Sprite> timeIcon;
        Handle<Label> bonusText;
        Handle<Label> warningText;
        Handle<Label> zoneText;
        Handle<Label> hintText;
        Handle<Label> comboText;
        /// The combo line's own plate, fitted to it; none where the line stands on no plate.
        Handle<RectTransform> comboPlate;
        /// Anchored to the top left corner of the run's view.
        std::vector<Handle<Label>> popupPool;
        Handle<Button> pauseButton;
        Handle<SpecialOfferButtonView> specialOfferButton;
    };

    explicit HudView(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<> OnPause;

    void ConfigureHud(GameMode mode);
    void SetHudVisible(bool visible) { _widgets.hudContainer->SetActive(visible); }
    void ShowPauseButton(bool visible) { _widgets.pauseButton->SetActive(visible); }

    void SetScore(int score);
    void SetBest(int best);
    void SetStars(int stars);
    void SetTime(float time, bool lowTime, float pulseScale, float bonusPulse);

    /// These two share one line, and the stun wins.
    void SetStun(float remaining);
    void SetMiss(float alpha);

    void SetHint(std::string_view message, bool visible, float pulse = 0, float scale = 1);
    /// The tier counts from 0.
    void SetZone(std::string_view name, int tier, float alpha);
    void SetCombo(int combo, float multiplier, float pulse, bool visible);
    void SetStarMeter(int held, int needed, bool visible);
    void PulseStarMeter() { _starMeter.Pulse(); }
    /// Those beyond the pool are not shown.
    void SetPopups(std::span<const HudPopup> popups);

    SpecialOfferButtonView* SpecialOfferButton() const { return _widgets.specialOfferButton.Get(); }
    void ShowSpecialOfferButton(float duration) { _widgets.specialOfferButton->Show(duration); }
    void HideSpecialOfferButton() { _widgets.specialOfferButton->Hide(); }
    void ShowFreeReviveToast();

private:
    enum class Warning { None, Stun, Miss };

    /// What the localized lines were last written from.
    struct Written {
        std::optional<float> stunSeconds;
        bool miss = false;
        std::optional<std::pair<int, float>> combo;
        std::optional<int> zoneTier;
        std::string zoneName;
    };

    void OnCreate() override;
    void OnFrame() override;
    void ShowWarning(Warning warning, Color color);
    void EndWarning(Warning warning);

    Widgets _widgets;
    StarMeter _starMeter;
    Handle<FreeReviveToast> _freeReviveToast;
    GameMode _hudMode = GameMode::Endless;
    Warning _warning = Warning::None;
    Written _written;
};

} // namespace tendrio::game
