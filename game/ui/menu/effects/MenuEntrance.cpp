/*
 * Shrinks the menu's switched-on pieces to nothing and springs them back to full size in waves
 * 0.08 s apart, while the kicker fades in. AnimateMenu keeps the list it gets from Waves in
 * _waves, and Settle reads it to put those same pieces at full size when the run ends. Begin
 * settles the run before, so the old list is used before a new one replaces it.
 */
#include "game/ui/menu/effects/MenuEntrance.h"

#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {
namespace {

constexpr float PopSeconds = 0.4f;
constexpr float CardPopSeconds = 0.45f;
constexpr float WaveGap = 0.08f;

CanvasGroup& GroupOf(const Label& label) {
    return label.Owner().GetOrAddComponent<CanvasGroup>();
}

} // namespace

std::vector<MenuEntrance::Wave> MenuEntrance::Waves() const {
    const MenuView::Widgets& widgets = _menu->_widgets;
    std::vector<Wave> waves{
        {{widgets.profileContainer, PopSeconds},
         {widgets.stars.container, PopSeconds},
         {widgets.gems.container, PopSeconds},
         {widgets.endless.button, CardPopSeconds}},
        {{widgets.timeTrial.button, CardPopSeconds}},
        {{widgets.versusBtn, PopSeconds},
         {_menu->_challengerBtn, PopSeconds},
         {widgets.ranksBtn, PopSeconds},
         {widgets.settingsBtn, PopSeconds},
         {widgets.rateUsBtn, PopSeconds},
         {_menu->_customizeBtn, PopSeconds}},
    };
    for (Wave& wave : waves)
        std::erase_if(wave, [](const Piece& piece) { return !piece.widget || !piece.widget->ActiveSelf(); });
    // An empty wave would still cost its gap. With the time trial card switched off, the lower
    // buttons start at 0.08 s instead of 0.16 s.
    std::erase_if(waves, [](const Wave& wave) { return wave.empty(); });
    return waves;
}

Task<> MenuEntrance::AnimateMenu(CancellationToken token) {
    _waves = Waves();
    // All pieces shrink before the first wait, or those of later waves would show at full size
    // until their turn.
    for (const Wave& wave : _waves) {
        for (const Piece& piece : wave) piece.widget->GetTransform().SetLocalScale(0);
    }
    CanvasGroup& kicker = GroupOf(*_menu->_widgets.menuKicker);
    kicker.SetAlpha(0);
    UITween::DOFade(kicker, 1, PopSeconds, EaseType::Linear, token, /*unscaled=*/false);

    for (std::size_t index = 0; index < _waves.size(); ++index) {
        if (index > 0) co_await Delay(WaveGap, token);
        for (const Piece& piece : _waves[index])
            UITween::DOScale(piece.widget->GetTransform(), Vector3::One(), piece.seconds, EaseType::EaseOutBack, token);
    }
}

void MenuEntrance::Settle() {
    for (const Wave& wave : _waves) {
        for (const Piece& piece : wave) piece.widget->GetTransform().SetLocalScale(1);
    }
}

} // namespace tendrio::game
