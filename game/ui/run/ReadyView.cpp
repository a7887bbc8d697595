/*
 * Shows one label in two roles, as the countdown word through `Populate` or as a breathing prompt
 * through `PopulatePrompt`. Both store their state and let `ApplyStrings` choose the text, so a
 * change of locale can redo it at any time. Enabling plays the entrance, and the breathing waits
 * until that is over.
 */
#include "game/ui/run/ReadyView.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"
#include "game/ui/kit/Theme.h"
#include "platform/base/Strings.h"

namespace tendrio::game {

using enum EaseType;

std::string ReadyView::DropText() {
    return ToUpper(Loc::GetOr("drop", "DROP!"));
}

void ReadyView::OnCreate() {
    Loc::LocaleChanged().Subscribe(*this, &ReadyView::ApplyStrings);
}

void ReadyView::OnDisable() {
    _animation.Cancel();
    // Without this the next entrance would end in breathing for a prompt of the last showing.
    _prompt.reset();
}

void ReadyView::Populate(GameMode mode, bool dropping) {
    _mode = mode;
    _dropping = dropping;
    // Must come before `ApplyStrings`, where a prompt wins over both countdown words.
    _prompt.reset();
    ApplyStrings();

    Label& label = *_widgets.readyLabel;
    label.DisableAutoSize();
    label.SetFontSize(_baseFontSize);
    label.SetColor(dropping ? theme::Cyan : theme::Ink);

    // Calls in later frames end here, so the punch is not begun again each time.
    if (label.Text() == _lastLabelText) return;
    _lastLabelText = label.Text();
    if (ActiveInHierarchy()) Scaling::From(label.Rt(), 1.3f, 0.25f, EaseOutBack, _animation.Token());
}

void ReadyView::PopulatePrompt(GameMode mode, std::string_view promptKeyOrLiteral) {
    constexpr float SmallestShare = 0.1f;
    _mode = mode;
    _prompt = promptKeyOrLiteral;
    ApplyStrings();

    Label& label = *_widgets.readyLabel;
    // With a base size of 100 and the default shares, the prompt is at most 42 and may shrink to
    // 42 * 0.55 = 23.1.
    const float size = _baseFontSize * Clamp(settings.promptFontScale, SmallestShare, 1);
    label.SetFontSize(size);
    label.SetAutoSize(size * Clamp(settings.promptMinFontScale, SmallestShare, 1), size);
    label.SetColor(theme::Cyan);

    _lastLabelText = label.Text();
    // During the entrance nothing is started, because `AnimateReady` looks at `_prompt` itself
    // when it is done.
    if (ActiveInHierarchy() && !_entranceRunning) Breathe(_animation.Restart(DestroyToken()));
}

void ReadyView::ApplyStrings() {
    _widgets.readyModeTag->SetText(_mode == GameMode::Endless ? "" : Loc::Mode(_mode));
    _widgets.readyLabel->SetText(_prompt ? Loc::GetOr(*_prompt) : _dropping ? DropText() : ToUpper(Loc::Get("ready")));
}

Task<> ReadyView::AnimateReady(CancellationToken token) {
    _entranceRunning = true;
    co_await Scaling::From(_widgets.readyLabel->Rt(), 0, 0.6f, EaseOutElastic, token);
    _entranceRunning = false;
    if (_prompt) co_await Breathe(token);
}

Task<> ReadyView::Breathe(CancellationToken token) {
    constexpr float HalfBreath = 0.6f;
    // A punch or breath that was cut short may have left another scale behind.
    _widgets.readyLabel->Rt().SetLocalScale(1);
    while (true) {
        co_await Scaling::To(_widgets.readyLabel->Rt(), 1.07f, HalfBreath, EaseInOutQuad, token);
        co_await Scaling::To(_widgets.readyLabel->Rt(), 1, HalfBreath, EaseInOutQuad, token);
    }
}

} // namespace tendrio::game
