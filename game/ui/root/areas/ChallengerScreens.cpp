/*
 * Drives the challenger lobby, the unlock card and the result card, and relays their view events
 * into the shared events of the stage. The methods that open a card or change the lobby state
 * first run EnsureChallengerPanels, so a caller may start with any of them. The two gem animations
 * skip that step and act only on an unlock card that already exists. Data goes from the caller
 * straight into a view; nothing but the three handles is kept here.
 */
#include "game/ui/root/areas/ChallengerScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/challenger/ChallengerResultView.h"
#include "game/ui/competition/challenger/ChallengerUnlockView.h"
#include "game/ui/competition/challenger/ChallengerView.h"
#include "game/ui/root/Stage.h"

namespace tendrio::game {
namespace {

// Looks for a child of that name first, so a panel already placed under the parent is reused. A
// new one is switched off before it is registered, so it stays hidden until it is shown. Find must
// come before the move, which gives the name away.
template <class View>
View& FindOrCreatePanel(OverlayController& overlay, std::string name, GameObject& parent) {
    GameObject* panel = parent.Find(name);
    if (!panel) {
        panel = &RectTransform::Of(parent).AddChild(std::move(name)).Owner();
        panel->SetActive(false);
    }
    overlay.RegisterPanel(*panel);
    return panel->GetOrAddComponent<View>();
}

} // namespace

void ChallengerScreens::EnsureChallengerPanels() {
    // The lobby handle stands for all three panels, since they are built together in this one
    // pass. Without this return each call would set up the relays again.
    if (_challenger) return;
    OverlayController& overlay = *_stage.views.overlay;
    UiEvents& events = _stage.events;

    _challenger = FindOrCreatePanel<ChallengerView>(overlay, "ChallengerPanel", _stage.BesideCard());
    _stage.Relay(_challenger->OnChallenge, events.OnChallengerStart);
    _stage.Relay(_challenger->OnBack, events.OnChallengerBack);

    _challengerUnlock = FindOrCreatePanel<ChallengerUnlockView>(overlay, "ChallengerUnlockPanel", _stage.Card());
    _stage.Relay(_challengerUnlock->OnUnlock, events.OnChallengerUnlock);
    _stage.Relay(_challengerUnlock->OnClose, events.OnChallengerUnlockClosed);
    _stage.Relay(_challengerUnlock->OnGemLanded, events.OnUnlockGemLanded);

    _challengerResult = FindOrCreatePanel<ChallengerResultView>(overlay, "ChallengerResultPanel", _stage.Card());
    _stage.Relay(_challengerResult->OnContinue, events.OnChallengerContinue);
}

void ChallengerScreens::ShowChallenger(std::string_view myName, int myBest) {
    EnsureChallengerPanels();
    _challenger->SetIdle(myName, myBest);
    _stage.Show(*_challenger);
    _stage.TrackScreen(AnalyticsScreens::Challenger, Arrival::Asked);
}

void ChallengerScreens::SetChallengerSearching() {
    EnsureChallengerPanels();
    // Changes the state of the lobby without showing it; ShowChallenger is what brings it up.
    _challenger->SetSearching();
}

void ChallengerScreens::SetChallengerOpponent(std::string_view name, int best) {
    EnsureChallengerPanels();
    _challenger->SetOpponent(name, best);
    _stage.TrackScreen(AnalyticsScreens::ChallengerFound, Arrival::Automatic);
}

void ChallengerScreens::SetChallengerCountdown(int seconds) {
    EnsureChallengerPanels();
    _challenger->SetCountdown(seconds);
}

void ChallengerScreens::ShowChallengerUnlock(int gemPrice, std::int64_t gemBalance,
                                             std::shared_ptr<VideoClip> preview) {
    EnsureChallengerPanels();
    _challengerUnlock->Populate(gemPrice, gemBalance);
    _challengerUnlock->SetPreviewClip(std::move(preview));
    _stage.Show(*_challengerUnlock, {.height = ChallengerUnlockView::CardHeight});
    _stage.TrackScreen(AnalyticsScreens::ChallengerUnlock, Arrival::Asked);
}

void ChallengerScreens::ShakeChallengerGems() {
    // With no unlock card built there is nothing to shake, so the call does nothing rather than
    // build a hidden card.
    if (_challengerUnlock) _challengerUnlock->ShakeGems();
}

void ChallengerScreens::PlayChallengerSpend(std::int64_t gemsBefore, int cost) {
    if (_challengerUnlock) _challengerUnlock->PlaySpend(gemsBefore, cost);
}

void ChallengerScreens::ShowChallengerResult(bool won, std::string_view myName, int myScore,
                                             std::string_view opponentName, int theirScore) {
    EnsureChallengerPanels();
    _challengerResult->Populate(won, myName, myScore, opponentName, theirScore);
    _stage.Show(*_challengerResult, {.height = ChallengerResultView::CardHeight});
}

} // namespace tendrio::game
