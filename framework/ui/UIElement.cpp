/*
 * Runs an element's show and hide transitions as coroutines that share one token recycler. `Show`
 * and `Hide` turn away a call for the current state, lease a token and hand it to the action,
 * which sets the new state first and finishes only if its token is still uncancelled. A
 * transparent child button covers the element while a motion plays.
 */
#include "framework/ui/UIElement.h"

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/LayoutElement.h"

namespace tendrio {

Task<> UIElement::SequencerData::Play(const CancellationToken& cancellation) const {
    return Player ? Player->Play(Direction, cancellation) : CompletedTask();
}

std::string UIElement::ToString() const {
    return fmt::format("{0} ({1})", Name(), TypeName(typeid(*this)));
}

void UIElement::OnCreate() {
    _displayState = DisplayStateMode::Shown;
    // `Transitions` has to be filled in before the element wakes, as the blocker is made here or
    // not at all.
    if (Transitions.HasAny()) CreateBlocker();
}

Task<> UIElement::Show() {
    if (_displayState == DisplayStateMode::Shown) co_return Log::Warning("UI Element {0} Already Shown", ToString());
    const auto lease = LeaseToken();
    co_await ShowAction(lease.Token());
}

Task<> UIElement::Hide() {
    if (_displayState == DisplayStateMode::Hidden) co_return Log::Warning("UI Element {0} Already Hidden", ToString());
    const auto lease = LeaseToken();
    co_await HideAction(lease.Token());
}

Task<> UIElement::ShowAction(CancellationToken cancellation) {
    _displayState = DisplayStateMode::Shown;
    // Activation comes before blocking: the first one can wake the element, and waking is what
    // creates the blocker.
    SetActive(true);
    SetBlocking(true);
    OnShowStart.Invoke();
    co_await Transitions.Open.Play(cancellation);
    cancellation.ThrowIfCancellationRequested();
    SetBlocking(false);
    OnShowEnd.Invoke();
}

Task<> UIElement::HideAction(CancellationToken cancellation) {
    _displayState = DisplayStateMode::Hidden;
    SetBlocking(true);
    OnHideStart.Invoke();
    co_await Transitions.Close.Play(cancellation);
    // Without this check, an interrupted hide whose player returned normally would deactivate an
    // element that has since been shown.
    cancellation.ThrowIfCancellationRequested();
    SetActive(false);
    OnHideEnd.Invoke();
}

void UIElement::ApplyState(DisplayStateMode value) {
    const bool shown = value == DisplayStateMode::Shown;
    SetActive(shown);
    _displayState = value;
    const auto& player = (shown ? Transitions.Open : Transitions.Close).Player;
    if (player && player->HasWoken()) player->ApplyEndState();
}

CancellationTokenRecycler::Handle UIElement::LeaseToken() {
    if (!_recycler) _recycler.emplace(DestroyToken());
    return _recycler->Lease();
}

void UIElement::CreateBlocker() {
    RectTransform& blocker = Rt().AddChild("Blocker").Stretch();
    blocker.SetActive(false);
    blocker.SetLocalScale({1, 1, 0});
    // Keeps a layout group on the element from giving the blocker a slot of its own.
    blocker.Add<LayoutElement>(LayoutElement::Settings{.ignoreLayout = true});
    blocker.Add<Image>().SetColor(Color::Clear());
    blocker.Add<Button>().SetColors(ColorBlock::Untinted());
    _blocker = blocker.Owner();
}

void UIElement::SetBlocking(bool blocking) const {
    if (_blocker) _blocker->SetActive(blocking);
}

} // namespace tendrio
