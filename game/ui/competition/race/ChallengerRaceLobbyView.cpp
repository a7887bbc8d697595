/*
 * Runs the lobby through its stages: Populate resets it to idle, Searching starts the pulse,
 * RevealOpponent fills a slot, Found closes the search and Countdown counts on the button's
 * caption. Widgets are looked up first, and every later write goes through those handles. The flag
 * _searching ties the stages together: it picks the caption of the find button and lets OnFrame
 * run. Name, distance and wins are stored, so that ApplyLocalization can write the texts again
 * without the driver.
 */
#include "game/ui/competition/race/ChallengerRaceLobbyView.h"

#include <cmath>

#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/competition/race/RaceCards.h"
#include "game/ui/kit/ClickSound.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"
#include "kit/tween/UITween.h"
#include "platform/async/Waits.h"

namespace tendrio::game {
namespace {

constexpr int SlotCount = ChallengerRace::RacerCount;

} // namespace

// The fields are set before ApplyLocalization because it reads them: _searching picks the button's
// caption, and _lastName becomes the name in slot 0. That is why only the other slots go through
// ShowVacant.
void ChallengerRaceLobbyView::Populate(std::string_view name, float distance, int wins, TendrioColor playerColor) {
    EditorBuild();
    _searching = false;
    _lastName = name;
    _lastDistance = distance;
    _lastWins = wins;
    ApplyLocalization();
    ShowHero(0, playerColor);
    for (int slot = 1; slot < SlotCount; ++slot) ShowVacant(slot);
    SetFindClickable(true);
    PlayEntranceAnimation();
}

// _searching must be set before FindText is asked, or the button would keep its idle caption. The
// button stays unclickable until the next Populate.
void ChallengerRaceLobbyView::Searching() {
    _searching = true;
    // The braces give true to slot 0 alone and false to the rest, which clears what an earlier
    // search revealed.
    _slotRevealed = {true};
    SetFindClickable(false);
    SetTextOf(_widgets.buttonText, FindText());
}

// An index outside the slots is dropped here, because the calls below index arrays without a
// check. Marking the slot as revealed makes OnFrame hold its name at full alpha while the others
// still pulse.
void ChallengerRaceLobbyView::RevealOpponent(int slotIndex, std::string_view name, TendrioColor color) {
    if (slotIndex < 0 || slotIndex >= SlotCount) return;
    _slotRevealed[slotIndex] = true;
    ShowName(slotIndex, name);
    ShowHero(slotIndex, color);
    _entrance.Punch(slotIndex, 0.1f);
    PlayClick();
}

void ChallengerRaceLobbyView::Found(std::span<const std::string> names, std::span<const TendrioColor> colors) {
    _searching = false;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Each list is checked on its own, so a slot beyond the end of a list keeps what it shows.
        // With two names only slot 1 gets one, since slot 0 is skipped.
        if (slot > 0 && slot < std::ssize(names)) ShowName(slot, names[slot]);
        if (slot < std::ssize(colors)) ShowHero(slot, colors[slot]);
    }
    if (_widgets.title) {
        _widgets.title->SetText(Loc::GetOr("race_ready", "RACERS READY"));
        Scaling::Punch(_widgets.title->Rt(), 1.12f, 0.12f, 0.16f, DestroyToken());
    }
    SetTextOf(_widgets.buttonText, Loc::GetOr("race_get_ready", "GET READY"));
}

void ChallengerRaceLobbyView::Countdown(int seconds) {
    SetTextOf(_widgets.buttonText, seconds <= 0 ? "GO!" : std::to_string(seconds));
}

void ChallengerRaceLobbyView::Build() {
    ResolveReferences(Lookup::Missing);
    BindButtons();
}

void ChallengerRaceLobbyView::ResolveReferences(Lookup lookup) {
    const GameObject* root = &Owner();
    Resolve(_widgets.scrim, ChildComponent<Image>(this, "Scrim"), lookup);
    Resolve(_widgets.title, root, "Title", lookup);
    Resolve(_widgets.distance, root, "Distance", lookup);
    Resolve(_widgets.wins, root, "Wins", lookup);
    Resolve(_widgets.eyebrow, root, "Eyebrow", lookup);
    Resolve(_widgets.findButton, root, "FindButton", lookup);
    // Taken from the find button, so the button has to be resolved first.
    Resolve(_widgets.buttonText, FirstLabelOf(_widgets.findButton.Get()), lookup);
    Resolve(_widgets.closeButton, FindBackButton(), lookup);
    if (_widgets.scrim) {
        _widgets.scrim->SetRaycastTarget(false);
        // Captured once, because the entrance sets the scrim's alpha to 0 and fades it in. A later
        // look-up during the fade would otherwise take a half-faded colour for the real one.
        if (!_scrimColor) _scrimColor = _widgets.scrim->GetColor();
    }

    PerRacer<Handle<RectTransform>> plates;
    for (int index = 0; index < SlotCount; ++index) {
        Slot& slot = _widgets.slots[index];
        Resolve(slot.plate, ChildComponent<RectTransform>(this, Format("Racer{0}", index)), lookup);
        plates[index] = slot.plate;
        if (!slot.plate) continue;
        // The same child names recur under every plate, so the search starts at the slot's own
        // plate and not at the root.
        const GameObject* plate = &slot.plate->Owner();
        Resolve(slot.name, plate, "Name", lookup);
        Resolve(slot.accent, plate, "Accent", lookup);
        Resolve(slot.number, plate, "Slot", lookup);
        Resolve(slot.portrait, plate, "Portrait", lookup);
    }
    _entrance.SetPlates(plates);
}

// The order of the names is their priority: a "CloseButton" at any depth wins over a "Back" that
// is a direct child.
Button* ChallengerRaceLobbyView::FindBackButton() const {
    for (const std::string_view name : {"CloseButton", "BackButton", "Back", "CloseBtn"}) {
        if (auto* button = FindComponentInChildren<Button>(&Owner(), name)) return button;
    }
    return nullptr;
}

void ChallengerRaceLobbyView::BindButtons() {
    Bind(_widgets.findButton, [this] { OnFind.Raise(); });
    Bind(_widgets.closeButton, [this] {
        PlayClick();
        OnBack.Raise();
    });
}

void ChallengerRaceLobbyView::ApplyLocalization() {
    SetTextOf(_widgets.title, Loc::GetOr("race_four", "FOUR RACER RACE"));
    SetTextOf(_widgets.distance,
              Format("{0:N0} m · {1}", _lastDistance, Loc::GetOr("race_first_finish", "FIRST TO THE FINISH")));
    SetTextOf(_widgets.wins, Format("{0}  {1}", Loc::GetOr("race_wins", "WINS"), _lastWins));
    SetTextOf(_widgets.buttonText, FindText());
    SetTextOf(_widgets.slots[0].name, IsNameless(_lastName) ? Loc::GetOr("you", "YOU") : _lastName);
}

std::string ChallengerRaceLobbyView::FindText() const {
    return _searching ? Loc::GetOr("race_searching", "FINDING RACERS") : Loc::GetOr("race_find", "FIND RACE");
}

// Each unrevealed name swings between 0.45 and 1, and the slot number shifts the phase so that the
// names do not pulse together. At time 0, slot 1 has |sin 1| = 0.84 and alpha 0.91, while slot 3
// has |sin 3| = 0.14 and alpha 0.53.
void ChallengerRaceLobbyView::OnFrame() {
    constexpr double PulseRate = 3;
    constexpr float Faintest = 0.45f;
    if (!_searching) return;
    for (int slot = 1; slot < SlotCount; ++slot) {
        const auto pulse = static_cast<float>(std::abs(std::sin(PulseRate * Time::Realtime() + slot)));
        SetAlphaOf(_widgets.slots[slot].name, _slotRevealed[slot] ? 1 : Lerp(Faintest, 1, pulse));
    }
}

// A panel switched off during the fade would keep a partly transparent scrim, so the captured
// colour is put back. Clearing _searching keeps the pulse from resuming on the next enabling.
void ChallengerRaceLobbyView::OnDisable() {
    _entrance.RestoreAll();
    if (_scrimColor) SetColorOf(_widgets.scrim, *_scrimColor);
    _searching = false;
}

void ChallengerRaceLobbyView::ShowName(int slot, std::string_view name) {
    SetTextOf(_widgets.slots[slot].name, name);
    // Undoes whatever alpha the pulse last left on the name.
    SetAlphaOf(_widgets.slots[slot].name, 1);
}

void ChallengerRaceLobbyView::ShowHero(int slot, TendrioColor color) {
    TintSlot(slot, RacerColor(color));
    ShowPortrait(_widgets.slots[slot].portrait, color);
}

// Until a racer is known, the slot wears the colour of its number, through the int overload of
// RacerColor; ShowHero later replaces it with the racer's own. The silhouette is a portrait tinted
// black at 45% alpha.
void ChallengerRaceLobbyView::ShowVacant(int slot) {
    constexpr Color Silhouette = Color::Rgb(0x000000, 0.45f);
    ShowName(slot, "• • •");
    TintSlot(slot, RacerColor(slot));
    ShowPortrait(_widgets.slots[slot].portrait, TendrioColor::Silver, Silhouette);
}

void ChallengerRaceLobbyView::TintSlot(int slot, Color color) {
    SetColorOf(_widgets.slots[slot].accent, color);
    SetColorOf(_widgets.slots[slot].number, color);
}

void ChallengerRaceLobbyView::SetFindClickable(bool clickable) {
    if (_widgets.findButton) _widgets.findButton->SetInteractable(clickable);
}

// Populate does not await this, so the entrance plays on after it returns. With a beat of 0.08 s,
// slot 0 starts at about 0.08 s, slot 3 at 0.32 s and the buttons at 0.40 s. The token from Begin
// goes to the fade and to every delay.
Task<> ChallengerRaceLobbyView::PlayEntranceAnimation() {
    constexpr float Beat = 0.08f;
    const Widgets& w = _widgets;
    const CancellationToken token =
        _entrance.Begin({w.eyebrow, w.title, w.distance, w.wins, w.findButton, w.closeButton}, DestroyToken());

    if (w.scrim) {
        w.scrim->SetAlpha(0);
        UITween::DOColor(w.scrim, *_scrimColor, 0.25f, EaseType::EaseOutQuad, token);
    }
    _entrance.Grow(w.eyebrow, 0.28f);
    _entrance.Grow(w.title, 0.32f);
    _entrance.Grow(w.distance, 0.28f);
    co_await DelayRealtime(Beat, token);

    for (int slot = 0; slot < SlotCount; ++slot) {
        _entrance.SlideIn(slot, 0.38f);
        co_await DelayRealtime(Beat, token);
    }
    _entrance.Grow(w.wins, 0.25f);
    _entrance.Grow(w.findButton, 0.3f);
    _entrance.Grow(w.closeButton, 0.25f);
}

} // namespace tendrio::game
