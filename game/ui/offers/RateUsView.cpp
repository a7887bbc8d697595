/*
 * Runs the rating card from opening to closing: Show resets it, a star tap sets the rating and
 * brings up the rate button, and either answer leads to Close. Two cancellation sources drive the
 * motion. `_animation` carries the opening, the reactions to taps and the closing, each of which
 * cancels the one before, while `_attract` carries the idle wave that invites a first tap.
 * `_isClosing` makes the buttons deaf once an answer is given, and `_showings` keeps an old
 * closing from hiding a newer showing.
 */
#include "game/ui/offers/RateUsView.h"

#include <cmath>

#include "game/ui/kit/ClickSound.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Time.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

using enum EaseType;

constexpr Color ActiveStarColor = Color::White();
constexpr Color InactiveStarColor{0.2f, 0.22f, 0.32f, 0.48f};
constexpr float ActiveStarScale = 1;
constexpr float InactiveStarScale = 0.84f;
constexpr int LeastRatingForStore = 4;

/// One star's share of a wave, in seconds: it swells to `peak` times its size, and settles after the wait.
struct Bounce {
    float peak;
    float rise;
    float wait;
    float settle;
    EaseType settleEase = EaseOutBack;
};

// Peaks multiply the star's resting scale, so an unlit star at 0.84 beckons up to 1.25 * 0.84 =
// 1.05.
constexpr Bounce Entering{1.25f, 0.09f, 0.035f, 0.14f};
constexpr Bounce Beckoning{1.25f, 0.09f, 0.04f, 0.14f};
constexpr Bounce Chosen{1.3f, 0.08f, 0.035f, 0.16f};
constexpr Bounce Passed{0.9f, 0.08f, 0.02f, 0.14f, EaseOutQuad};

/// Ends when the next star's turn has come.
Task<> Play(Bounce bounce, Handle<RectTransform> star, float restingScale, CancellationToken token) {
    // The tweens are started without being awaited; the delay alone holds up the caller. Stars in
    // a wave therefore overlap: with `Entering` a new one starts about every 0.035 s, while the
    // one before is still settling.
    Scaling::To(*star, bounce.peak * restingScale, bounce.rise, EaseOutQuad, token);
    co_await Delay(bounce.wait, token);
    Scaling::To(*star, restingScale, bounce.settle, bounce.settleEase, token);
}

// The inner look-up runs first and its result is the fallback of the outer one. The text of `key`
// wins, then that of `otherKey`, then the literal.
std::string FirstOf(std::string_view key, std::string_view otherKey, std::string_view fallback) {
    return Loc::GetOr(key, Loc::GetOr(otherKey, fallback));
}

} // namespace

// The character's home is read through `_widgets`, because the parameter is already moved from;
// `_widgets` must stay declared before `_characterHome`. OnFrame sets the position as an offset
// from this home, so the bobbing cannot drift.
RateUsView::RateUsView(Widgets widgets, StoreLinks store)
    : _widgets(std::move(widgets)),
      _store(std::move(store)),
      _characterHome(_widgets.characterRect->AnchoredPosition()) {}

void RateUsView::OnCreate() {
    _widgets.laterBtn->OnClick.Subscribe(*this, &RateUsView::OnLaterPressed);
    _widgets.rateBtn->OnClick.Subscribe(*this, &RateUsView::OnRatePressed);
    for (int index = 0; index < StarCount; ++index)
        _widgets.starButtons[index]->OnClick.Subscribe(*this, [this, index] { OnStarSelected(index + 1); });
    Loc::LocaleChanged().Subscribe(*this, &RateUsView::ApplyStrings);
}

void RateUsView::OnFrame() {
    constexpr float BobHeight = 5, BobSpeed = 2.5f;
    // Unscaled time keeps the character moving while the game is paused. Closing pins the time to
    // 0, where the sine is 0 and the character stands at home.
    _bobTime = _isClosing ? 0 : _bobTime + Time::UnscaledDeltaTime();
    _widgets.characterRect->SetAnchoredPosition(_characterHome + Vector2{0, BobHeight * std::sin(BobSpeed * _bobTime)});
}

void RateUsView::OnDisable() {
    _animation.Cancel();
    _attract.Cancel();
    _isClosing = false;
}

void RateUsView::Show(int initialRating) {
    // Counted before anything else, so that a Close still waiting from the last showing finds a
    // different number when it resumes and leaves this one alone.
    ++_showings;
    _isClosing = false;
    // The rating must be set before the strings, colours, scales and rate button below, which all
    // derive from it. An initial 7 becomes 5, and a negative one 0.
    _rating = Clamp(initialRating, 0, StarCount);
    _bobTime = 0;
    SetActive(true);
    ApplyStrings();
    PaintStars();
    for (int index = 0; index < StarCount; ++index) Star(index).SetLocalScale(RestingScale(index));
    _widgets.rateBtn->SetActive(_rating > 0);
    _widgets.rateBtn->Rt().SetLocalScale(1);

    AnimateOpen(Interrupt());
    // Started even for a card that opens with a rating; the loop then ends after its first pause
    // without moving a star.
    StarAttractLoop(_attract.Restart(DestroyToken()));
}

void RateUsView::OnStarSelected(int star) {
    if (_isClosing) return;
    // The old rating tells whether the rate button is already on screen, which decides between a
    // small punch and a full entrance.
    const bool wasRated = std::exchange(_rating, star) > 0;
    _attract.Cancel();
    Log::Exceptions([star] { AudioManager::Trigger(Format("vo_star_{0}", star)); });
    AudioManager::Trigger("sfx_star_collect");
    ApplyStrings();
    PaintStars();

    // One token serves both animations. A second Interrupt would cancel the first of them.
    const CancellationToken token = Interrupt();
    AnimateRateButton(wasRated, token);
    AnimateStarSelection(token);
}

void RateUsView::OnLaterPressed() {
    // Marks the card as closing and leaves if it already was, so a double tap raises OnLater once.
    if (std::exchange(_isClosing, true)) return;
    PlayClick();
    OnLater.Raise();
    Close();
}

void RateUsView::OnRatePressed() {
    if (_isClosing) return;
    if (_rating == 0) {
        PromptForStars(Interrupt());
        return;
    }
    // Set before the store opens and the event is raised, so that further taps on the stars or
    // buttons are ignored from here on.
    _isClosing = true;
    PlayClick();
    // A 4 gives true and a 3 false. Listeners receive this choice, not whether a page really
    // opened.
    const bool toStore = _rating >= LeastRatingForStore;
    if (toStore) OpenStore();
    OnRateSubmitted.Raise(_rating, toStore);
    Close();
}

void RateUsView::OpenStore() const {
    // A build that no store carries has no page to open.
    if (_store.appPage.empty() || Device::OpenUrl(_store.appPage)) return;
    Log::Warning("[RateUsView] Failed to open store URL: {}", _store.appPage);
    Device::OpenUrl(_store.frontPage);
}

// The prompt depends on the rating, so this runs after each star tap as well as on a change of
// locale.
void RateUsView::ApplyStrings() {
    _widgets.titleText->SetText(ToUpper(FirstOf("rateus", "rateus_title", "RATE US")));
    _widgets.subtitleEnjoyText->SetText(FirstOf("enjoyinggame", "rateus_enjoy", "ARE YOU ENJOYING THIS GAME?"));
    _widgets.subtitleRateText->SetText(_rating > 0 ? FirstOf("pleaserate", "rateus_prompt", "PLEASE RATE US :)")
                                                   : FirstOf("rateus_tap_stars", "pleaserate", "TAP A STAR TO RATE"));
    _widgets.laterText->SetText(ToUpper(Loc::GetOr("later", "LATER")));
    _widgets.rateText->SetText(ToUpper(Loc::GetOr("rate", "RATE")));
}

void RateUsView::PaintStars() {
    for (int index = 0; index < StarCount; ++index)
        _widgets.starButtons[index]->TargetGraphic()->SetColor(index < _rating ? ActiveStarColor : InactiveStarColor);
}

// A rating of 3 rests stars 0 to 2 at scale 1 and stars 3 and 4 at 0.84. Animations must end on
// these values, as nothing else corrects the scales until the next Show.
float RateUsView::RestingScale(int index) const {
    return index < _rating ? ActiveStarScale : InactiveStarScale;
}

// A star tapped during the opening would otherwise leave the card half faded and too small. The
// scales of the single stars are not reset here; the animation that follows has to set all five.
CancellationToken RateUsView::Interrupt() {
    _widgets.canvasGroup->SetAlpha(1);
    Rt().SetLocalScale(1);
    _starsShaker.Stop();
    return _animation.Restart(DestroyToken());
}

Task<> RateUsView::AnimateOpen(CancellationToken token) {
    _widgets.canvasGroup->SetAlpha(0);
    // Close switches the raycasts off, so a card shown again has to take them back.
    _widgets.canvasGroup->SetBlocksRaycasts(true);
    UITween::DOFade(_widgets.canvasGroup, 1, 0.25f, EaseOutQuad, token);
    co_await Scaling::From(Rt(), 0.82f, 0.32f, EaseOutBack, token);

    // The stars shrink to nothing only after the card has arrived. An interruption before that
    // leaves them at the resting scales set by Show.
    for (int index = 0; index < StarCount; ++index) Star(index).SetLocalScale(0);
    for (int index = 0; index < StarCount; ++index) co_await Play(Entering, Star(index), RestingScale(index), token);
}

// All five stars take part, which also restores any that a cut-off opening left at 0. After a
// rating of 3, the first three swell to 1.3 and the last two dip to 0.9 * 0.84 = 0.756 before
// settling.
Task<> RateUsView::AnimateStarSelection(CancellationToken token) {
    for (int index = 0; index < StarCount; ++index)
        co_await Play(index < _rating ? Chosen : Passed, Star(index), RestingScale(index), token);
}

Task<> RateUsView::AnimateRateButton(bool alreadyShown, CancellationToken token) {
    RectTransform& button = _widgets.rateBtn->Rt();
    if (alreadyShown) {
        co_await Scaling::Punch(button, 1.1f, 0.08f, 0.12f, token);
    } else {
        button.SetActive(true);
        button.SetLocalScale(0);
        co_await Scaling::To(button, 1.18f, 0.16f, EaseOutBack, token);
        co_await Scaling::To(button, 1, 0.1f, EaseOutQuad, token);
    }
}

// Meant for a rating of 0, as all stars return to the unlit scale. They swell together to 1.35 *
// 0.84 = 1.134 in 0.1 s, and the 0.13 s delay lets that finish before they shrink back. The next
// ApplyStrings replaces the prompt.
Task<> RateUsView::PromptForStars(CancellationToken token) {
    _widgets.subtitleRateText->SetText("TAP A STAR TO RATE!");
    _starsShaker.Play(*_widgets.starsContainer, 0.32f, 12, 20);
    for (int index = 0; index < StarCount; ++index)
        Scaling::To(Star(index), 1.35f * InactiveStarScale, 0.1f, EaseOutBack, token);
    co_await Delay(0.13f, token);
    for (int index = 0; index < StarCount; ++index)
        Scaling::To(Star(index), InactiveStarScale, 0.16f, EaseOutQuad, token);
}

// Interrupt does not stop this loop, since it runs on `_attract`; a star tap or disabling the card
// does. A round takes about 5 * 0.04 + 2.6 = 2.8 s.
Task<> RateUsView::StarAttractLoop(CancellationToken token) {
    constexpr float FirstPause = 1.8f, LaterPause = 2.6f;
    co_await Delay(FirstPause, token);
    while (_rating == 0) {
        for (int index = 0; index < StarCount; ++index) co_await Play(Beckoning, Star(index), InactiveStarScale, token);
        co_await Delay(LaterPause, token);
    }
}

Task<> RateUsView::Close() {
    constexpr float Seconds = 0.2f;
    const int showing = _showings;
    // Restarts the source directly instead of calling Interrupt, which would snap a half-faded
    // card to full before fading it out.
    const CancellationToken token = _animation.Restart(DestroyToken());
    _widgets.canvasGroup->SetBlocksRaycasts(false);
    UITween::DOFade(_widgets.canvasGroup, 0, Seconds, EaseOutQuad, token);
    // Cancellation is swallowed so that the code below still runs, and OnClose is still raised,
    // when the card is disabled during the fade.
    co_await SuppressCancellation(Scaling::To(Rt(), 0.85f, Seconds, EaseOutQuad, token));

    // The view may have been destroyed or shown again during the wait; in both cases this closing
    // no longer concerns it.
    if (!IsAlive() || showing != _showings) co_return;
    // Hidden before the event, so a listener may call Show at once without having its card
    // switched off again.
    SetActive(false);
    OnClose.Raise();
}

} // namespace tendrio::game
