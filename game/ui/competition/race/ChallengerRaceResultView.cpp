/*
 * Turns a finished race into a result card with a title, a subtitle and one row per place.
 * Populate stores what the texts need in _outcome, fills the rows, then calls ApplyLocalization
 * and starts the entrance. Title, Subtitle and the punch of the player's row read _outcome without
 * a check, so they may run only once Populate has filled it. Colours, places and times are written
 * once per Populate, while the wording can be rewritten at any later time.
 */
#include "game/ui/competition/race/ChallengerRaceResultView.h"

#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/competition/race/RaceCards.h"
#include "game/ui/kit/ClickSound.h"
#include "game/ui/kit/Loc.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

constexpr int RowCount = ChallengerRace::RacerCount;

// A nameless player becomes just "(YOU)", and "Fox" becomes "Fox (YOU)". A name that already holds
// the mark, translated or in English, is left alone so that it is not marked twice.
std::string MarkedAsPlayer(const std::string& name) {
    std::string mark = "(" + Loc::GetOr("you", "YOU") + ")";
    if (IsNameless(name)) return mark;
    return Contains(name, mark) || Contains(name, "(YOU)") ? name : name + " " + mark;
}

} // namespace

void ChallengerRaceResultView::Populate(const ChallengerRace& race, int wins) {
    EditorBuild();
    _outcome = Outcome{.distance = race.FinishDistance(), .wins = wins};
    for (int row = 0; row < RowCount; ++row) {
        // Order() maps a place to a racer's index, and index 0 is the player. If the first entry
        // is 2, racer 2 fills the top row; the row whose entry is 0 gets the highlight and is kept
        // as playerRow.
        const int index = race.Order()[row];
        const ChallengerRace::Racer& racer = race.Racers()[index];
        _outcome->finishers[row] = {racer.Name, racer.FinishTime};
        if (index == 0) _outcome->playerRow = row;
        SetShown(_widgets.rows[row].highlight, index == 0);
        ShowRow(row, racer);
    }
    ShowPortrait(_widgets.hero, race.Racers().front().Color);
    SetShown(_widgets.laurels, _outcome->Won());
    ApplyLocalization();
    PlayResultEntrance();
}

// For example, 83.456 s becomes 8346 hundredths and shows as 1:23.46, and 59.996 s becomes 6000
// and shows as 1:00.00.
std::string ChallengerRaceResultView::FormatTime(float seconds) {
    constexpr int HundredthsPerMinute = 6000;
    // Rounded before it is split, so that the seconds can never show as 60.
    const int hundredths = SaturatingCast<int>(std::round(seconds * 100));
    return Format("{0}:{1:00.00}", hundredths / HundredthsPerMinute, hundredths % HundredthsPerMinute / 100.0);
}

void ChallengerRaceResultView::Build() {
    ResolveReferences(Lookup::Missing);
    BindButtons();
}

void ChallengerRaceResultView::ResolveReferences(Lookup lookup) {
    const GameObject* root = &Owner();
    Resolve(_widgets.hero, root, "Hero", lookup);
    Resolve(_widgets.laurels, root, "Laurels", lookup);
    Resolve(_widgets.title, root, "Title", lookup);
    Resolve(_widgets.subtitle, root, "Subtitle", lookup);
    Resolve(_widgets.continueButton, root, "ContinueButton", lookup);
    Resolve(_widgets.menuButton, root, "MenuButton", lookup);

    PerRacer<Handle<RectTransform>> plates;
    for (int index = 0; index < RowCount; ++index) {
        Row& row = _widgets.rows[index];
        Resolve(row.plate, ChildComponent<RectTransform>(this, Format("Place{0}", index)), lookup);
        // Stored even when the plate is absent, so that an index means the same row here and in
        // the entrance.
        plates[index] = row.plate;
        if (row.plate) ResolveRow(row, lookup);
    }
    _entrance.SetPlates(plates);
}

// Needs a plate, which the caller checks. Searching below it keeps the rows apart, as their
// children share the same names.
void ChallengerRaceResultView::ResolveRow(Row& row, Lookup lookup) {
    const GameObject* plate = &row.plate->Owner();
    Resolve(row.place, plate, "Place", lookup);
    Resolve(row.name, plate, "Name", lookup);
    Resolve(row.time, plate, "Time", lookup);
    Resolve(row.accent, plate, "Accent", lookup);
    Resolve(row.portrait, plate, "Portrait", lookup);
    Resolve(row.highlight, plate, "Highlight", lookup);
}

void ChallengerRaceResultView::BindButtons() {
    const auto clickAndRaise = [](const Event<>& event) {
        // The handler refers to the panel's own event, so it must not outlive the panel.
        return [&event] {
            PlayClick();
            event.Raise();
        };
    };
    Bind(_widgets.continueButton, clickAndRaise(OnContinue));
    Bind(_widgets.menuButton, clickAndRaise(OnMenu));
}

void ChallengerRaceResultView::ApplyLocalization() {
    // The language may be applied before there is a result; Title and Subtitle would then read an
    // empty _outcome.
    if (!_outcome) return;
    SetTextOf(_widgets.title, Title());
    SetColorOf(_widgets.title, _outcome->Won() ? Gold : theme::Ink);
    SetTextOf(_widgets.subtitle, Subtitle());
    SetTextOf(FirstLabelOf(_widgets.continueButton.Get()), Loc::GetOr("continue", "CONTINUE"));
    SetTextOf(FirstLabelOf(_widgets.menuButton.Get()), Loc::GetOr("mainmenu", "MAIN MENU"));
    for (int row = 0; row < RowCount; ++row) {
        const std::string& name = _outcome->finishers[row].name;
        SetTextOf(_widgets.rows[row].name, row == _outcome->playerRow ? MarkedAsPlayer(name) : name);
    }
}

void ChallengerRaceResultView::ShowRow(int row, const ChallengerRace::Racer& racer) {
    const Row& widgets = _widgets.rows[row];
    SetTextOf(widgets.place, std::to_string(row + 1));
    SetTextOf(widgets.time, FormatTime(racer.FinishTime));
    SetColorOf(widgets.name, RacerColor(&racer));
    SetColorOf(widgets.accent, RacerColor(&racer));
    ShowPortrait(widgets.portrait, racer.Color);
}

// playerRow counts from 0 and the shown place from 1, so row 2 reads "YOU FINISHED #3" when there
// is no translated phrase.
std::string ChallengerRaceResultView::Title() const {
    constexpr std::string_view Key = "race_you_finished";
    if (_outcome->Won()) return Loc::GetOr("victory", "VICTORY");
    const std::string place = std::to_string(_outcome->playerRow + 1);
    return Loc::Has(Key) ? Loc::Format(Key, place) : "YOU FINISHED #" + place;
}

std::string ChallengerRaceResultView::Subtitle() const {
    // These names bind by position, so they must follow the order of the fields in Outcome.
    const auto& [finishers, playerRow, distance, wins] = *_outcome;
    if (_outcome->Won()) return Format("{0:N0} m · {1} {2}", distance, Loc::GetOr("race_wins", "WINS"), wins);
    // The gap is the player's time less that of the top row: 63.75 s against 61.20 s gives
    // "+2.55s".
    const float behind = finishers[playerRow].time - finishers.front().time;
    return Format("+{0:0.00}s {1} · {2:N0} m", behind, Loc::GetOr("race_to_first", "TO FIRST"), distance);
}

// Row 0 starts at about 0.08 s and each further one 0.09 s later, so the fourth starts at 0.35 s
// and the buttons follow at 0.50 s.
Task<> ChallengerRaceResultView::PlayResultEntrance() {
    const Widgets& w = _widgets;
    const CancellationToken token =
        _entrance.Begin({w.title, w.subtitle, w.continueButton, w.menuButton}, DestroyToken());

    _entrance.Grow(w.title, 0.32f);
    _entrance.Grow(w.subtitle, 0.28f);
    co_await DelayRealtime(0.08f, token);

    for (int row = 0; row < RowCount; ++row) {
        _entrance.SlideIn(row, 0.36f);
        // Not awaited, so the rows below keep their rhythm while the punch waits out its own 0.2
        // s.
        if (row == _outcome->playerRow) PunchPlayerRow(token);
        co_await DelayRealtime(0.09f, token);
    }
    co_await DelayRealtime(0.06f, token);
    _entrance.Grow(w.continueButton, 0.28f);
    _entrance.Grow(w.menuButton, 0.25f);
}

Task<> ChallengerRaceResultView::PunchPlayerRow(CancellationToken token) {
    co_await DelayRealtime(0.2f, token);
    _entrance.Punch(_outcome->playerRow, 0.12f);
}

} // namespace tendrio::game
