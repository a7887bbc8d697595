/*
 * Binds a board's tab and period buttons, keeps the entries handed to it by tab and period, and
 * draws those of the active pair. A click changes the active tab or period, repaints the buttons,
 * fills the list from the top and then raises an event. Rows handed over from outside are stored
 * first and reach the list through a separate refresh, which does nothing unless their pair is on
 * the screen. Drawing asks the active list whether it already shows the entries, so unchanged data
 * costs no rebuild.
 */
#include "game/ui/competition/boards/LeaderboardView.h"

#include <algorithm>
#include <cmath>

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/UiKit.h"

namespace tendrio::game {
namespace {

using enum LeaderboardTab;
using enum LeaderboardPeriod;

constexpr LeaderboardTab Tabs[] = {Run, Stars};

// Each period has its own text, since an empty week does not mean that nothing was ever scored or
// collected.
std::string EmptyText(LeaderboardTab tab, LeaderboardPeriod period) {
    if (tab == Run) {
        return period == Weekly ? Loc::GetOr("noscoresthisweek", "No scores this week — be the first!")
                                : Loc::GetOr("noscoresyet", "No scores yet — be the first!");
    }
    return period == Weekly ? Loc::GetOr("nostarsthisweek", "No stars collected this week!")
                            : Loc::GetOr("nostarsyet", "No stars collected yet!");
}

/// The button's own image, and the first label below it.
void FillMissing(LeaderboardView::PeriodButton& side) {
    if (!side.button) return;
    // Handles that are already set are kept, so a layout can name its own image or label. The
    // label search includes inactive objects, which makes a hidden caption count too.
    if (!side.image) side.image = side.button->GetComponent<Image>();
    if (!side.label) side.label = side.button->Owner().GetComponentInChildren<Label>(Search::IncludeInactive);
}

} // namespace

// The period control is bound before the visuals are updated because binding may find or build the
// toggle, and a built one has an empty caption until it is painted.
void LeaderboardView::OnCreate() {
    for (const LeaderboardTab tab : Tabs) BindTab(tab);
    if (widgets.backBtn) widgets.backBtn->OnClick.Subscribe(*this, [this] { OnBack.Raise(); });
    BindPeriodControl();
    UpdateTabVisual();
    UpdatePeriodVisual();
}

void LeaderboardView::BindTab(LeaderboardTab tab) {
    const Tab& parts = WidgetsOf(tab);
    parts.button->OnClick.Subscribe(*this, [this, tab] { SwitchTab(tab); });
    parts.list->OnEditUsername.Subscribe(*this, [this] { OnEditUsername.Raise(); });
    parts.list->OnChallenge.Subscribe(*this, [this](const LeaderboardEntry& entry) { OnChallenge.Raise(entry); });
}

void LeaderboardView::BindPeriodControl() {
    // One side is enough to choose the two-sided switch, as a side without a button is skipped
    // when binding. The early return keeps a toggle from being looked up or built beside it.
    if (widgets.weekly.button || widgets.global.button) {
        BindPeriodSide(widgets.weekly, Weekly);
        BindPeriodSide(widgets.global, Global);
        return;
    }
    // A reference, so that a button found or built below lands in the widgets, where the painting
    // code reads it.
    PeriodButton& toggle = widgets.periodToggle;
    if (!toggle.button) {
        if (GameObject* child = Owner().Find("PeriodToggle")) toggle.button = child->GetComponent<Button>();
    }
    if (!toggle.button) BuildPeriodToggle();
    if (!toggle.button) return;
    FillMissing(toggle);
    // The period is read at the time of the click, so the choice is the opposite of what is active
    // then and SelectPeriod does not drop it as a repeat.
    toggle.button->OnClick.Subscribe(*this, [this] { SelectPeriod(_activePeriod == Weekly ? Global : Weekly); });
}

void LeaderboardView::BindPeriodSide(PeriodButton& side, LeaderboardPeriod period) {
    if (!side.button) return;
    FillMissing(side);
    side.button->OnClick.Subscribe(*this, [this, period] { SelectPeriod(period); });
}

// Beside the Stars tab, in what room the list leaves to its right, measured in the units of the tab's parent.
void LeaderboardView::BuildPeriodToggle() {
    // The room must reach 60 after the gaps, or no toggle is made. Wider room is capped: 100 gives
    // a width of 100, while 200 gives 170.
    constexpr float LeastRoom = 60, Widest = 170, Lowest = 44;
    if (!widgets.stars.button) return;
    const Handle<BoardList>& list = widgets.run.list ? widgets.run.list : widgets.stars.list;
    if (!list) return;
    RectTransform& tab = widgets.stars.button->Rt();
    RectTransform* parent = tab.ParentRect();
    if (!parent || tab.Width() <= 0) return;

    // World bounds make the tab and the list comparable although they may have different parents.
    // A tab 200 units wide that spans 100 in the world gives a factor of 2. If the list then ends
    // 70 further right, the room is 140 less two gaps of 12, so 116.
    const float unitsPerWorld = tab.Width() / tab.WorldBounds().width;
    const float room = (list->Rt().WorldBounds().Max().x - tab.WorldBounds().Max().x) * unitsPerWorld - 2 * PeriodGap;
    if (room < LeastRoom) return;

    const float width = std::min(room, Widest);
    // A tab 50 high would give 35 and is raised to 44; one 80 high gives 56.
    const float height = std::max(tab.Height() * 0.7f, Lowest);
    // With the tab's anchors and pivot the two positions are offsets in one frame: the toggle's left edge lies a gap
    // beyond the tab's right edge.
    const float pivot = tab.Pivot().x;
    // Nothing is created before this point, so the early returns above leave no empty object
    // behind.
    RectTransform& rect = UiKit::NewRect("PeriodToggle", *parent);
    rect.SetAnchors(tab.AnchorMin(), tab.AnchorMax()).SetPivot(tab.Pivot()).SetSize({width, height});
    // With a pivot of 0.5, a tab 200 wide at x 0 and a toggle 100 wide, x is 100 + 12 + 50 = 162.
    // The toggle's left edge is then at 112, one gap past the tab's right edge at 100.
    rect.SetAnchoredPosition(
        {tab.AnchoredPosition().x + (1 - pivot) * tab.Width() + PeriodGap + pivot * width, tab.AnchoredPosition().y});

    std::shared_ptr<Sprite> face = widgets.periodToggleSprite  ? widgets.periodToggleSprite
                                   : widgets.inactiveTabSprite ? widgets.inactiveTabSprite
                                                               : UiKit::ButtonSprite();
    Image& image = rect.Add<Image>(std::move(face));
    image.SetType(ImageType::Simple);

    Label& label = UiKit::Label(rect, "Label", "", height * 0.44f, Color::White(), FontStyle::Normal,
                                TextAlignment::Center, FontWeight::DisplayBold);
    // Stretched over the button with 5 units less on either side. The text may shrink from 0.44 to
    // 0.26 of the height, as it must stay on one line.
    label.Rt().SetAnchors({0, 0}, {1, 1}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({}).SetSizeDelta({-10, 0});
    label.SetWordWrap(false);
    label.SetAutoSize(height * 0.26f, height * 0.44f);

    widgets.periodToggle = {rect.Add<Button>(), image, label};
}

void LeaderboardView::Show(LeaderboardTab tab) {
    _activeTab = tab;
    UpdateTabVisual();
    UpdatePeriodVisual();
    PopulateFromTop();
}

void LeaderboardView::SetRows(LeaderboardTab tab, LeaderboardPeriod period, LeaderboardRows rows) {
    // Replacing a list may free the old one if nobody else shares it, so spans from ActiveEntries
    // must not be kept across this call.
    _rows[{tab, period}] = std::move(rows);
}

void LeaderboardView::SetLoading(LeaderboardTab tab, LeaderboardPeriod period) {
    // The loading text appears only where there is nothing to show, so entries already stored stay
    // readable during a reload.
    if (!IsDisplayed(tab, period) || !ActiveEntries().empty()) return;
    ActiveList().ShowStatus(BoardList::Status::Loading, Loc::GetOr("loadingrankings"));
}

void LeaderboardView::Refresh(LeaderboardTab tab, LeaderboardPeriod period, std::optional<std::string_view> error) {
    if (!IsDisplayed(tab, period)) return;
    // An error that is present but empty counts as success. A real one puts the failure status on
    // the list even when entries are stored.
    if (error && !error->empty()) {
        ActiveList().ShowStatus(BoardList::Status::Failed, Loc::GetOr(*error));
    } else {
        Populate();
    }
}

void LeaderboardView::SetChallengeBusy(bool busy) {
    // Both lists are told, the hidden one too, so that the state still holds after a tab switch.
    for (const LeaderboardTab tab : Tabs) WidgetsOf(tab).list->SetChallengeBusy(busy);
}

void LeaderboardView::SetChallengeUnavailable(std::string_view uid) {
    for (const LeaderboardTab tab : Tabs) WidgetsOf(tab).list->SetChallengeUnavailable(uid);
}

void LeaderboardView::SetChallengeStatus(std::string_view message, std::string_view fallback) {
    // Without a fallback the message stands in for itself, which lets a literal text pass through
    // where a key is expected.
    ActiveList().ShowNotice(message.empty() ? "" : Loc::GetOr(message, fallback.empty() ? message : fallback));
}

void LeaderboardView::SwitchTab(LeaderboardTab tab) {
    if (tab == _activeTab) return;
    // The tab is active before the event is raised, so a handler that stores rows and refreshes at
    // once passes the IsDisplayed check.
    Show(tab);
    OnSelectTab.Raise(tab);
}

void LeaderboardView::SelectPeriod(LeaderboardPeriod period) {
    if (period == _activePeriod) return;
    _activePeriod = period;
    UpdatePeriodVisual();
    PopulateFromTop();
    OnSelectPeriod.Raise(period);
}

void LeaderboardView::UpdateTabVisual() {
    for (const LeaderboardTab tab : Tabs) {
        WidgetsOf(tab).list->SetActive(tab == _activeTab);
        WidgetsOf(tab).image->SetSprite(tab == _activeTab ? widgets.activeTabSprite : widgets.inactiveTabSprite);
    }
}

void LeaderboardView::UpdatePeriodVisual() {
    if (widgets.frame) {
        const Vector3 scale = widgets.frame->LocalScale();
        // The sign is set from the absolute value instead of being flipped, so repeated calls for
        // one period leave the frame as it is. A scale of 1.2 becomes -1.2 for the week and 1.2
        // for all time.
        const float across = std::abs(scale.x);
        widgets.frame->SetLocalScale({_activePeriod == Weekly ? -across : across, scale.y, scale.z});
    }
    if (widgets.weekly.button || widgets.global.button) {
        PaintSide(widgets.weekly, Weekly);
        PaintSide(widgets.global, Global);
    } else if (widgets.periodToggle.button) {
        PaintToggle();
    }
}

std::string LeaderboardView::PeriodText(LeaderboardPeriod period) const {
    return Loc::GetOr(period == Weekly ? periodLook.weeklyLabel : periodLook.globalLabel);
}

/// The active side turns clear, to let the frame under it show.
void LeaderboardView::PaintSide(const PeriodButton& side, LeaderboardPeriod period) const {
    const bool active = period == _activePeriod;
    if (side.image) side.image->SetAlpha(active ? 0 : 1);
    if (!side.label) return;
    side.label->SetText(PeriodText(period));
    side.label->SetColor(active ? periodLook.labelActive : periodLook.labelInactive);
}

void LeaderboardView::PaintToggle() const {
    const PeriodButton& toggle = widgets.periodToggle;
    const bool weekly = _activePeriod == Weekly;
    if (toggle.label) {
        // The caption names the period being shown, not the one that a click leads to.
        toggle.label->SetText(PeriodText(_activePeriod));
        toggle.label->SetColor(weekly ? theme::Cyan : Color::White());
    }
    // The sprites are swapped only if both exist and the toggle has no face of its own; otherwise
    // it keeps the face it has.
    if (toggle.image && !widgets.periodToggleSprite && widgets.activeTabSprite && widgets.inactiveTabSprite)
        toggle.image->SetSprite(weekly ? widgets.activeTabSprite : widgets.inactiveTabSprite);
}

void LeaderboardView::PopulateFromTop() {
    ActiveList().ResetScrollPosition();
    ActiveList().ShowNotice({});
    // Populate returns false when the list already shows these entries and nothing was drawn. The
    // entrance is then played on the rows that are there.
    if (!Populate()) ActiveList().PlayRowCascade();
}

bool LeaderboardView::Populate() {
    const std::span<const LeaderboardEntry> entries = ActiveEntries();
    // The comparison covers period and entries but not the challenge offer, so a changed offer
    // alone does not cause a redraw here.
    if (ActiveList().Shows(_activePeriod, entries)) return false;
    if (entries.empty()) {
        ActiveList().ShowStatus(BoardList::Status::Empty, EmptyText(_activeTab, _activePeriod));
    } else {
        ActiveList().Draw(_activePeriod, entries, _offer);
    }
    return true;
}

std::span<const LeaderboardEntry> LeaderboardView::ActiveEntries() const {
    const auto stored = _rows.find({_activeTab, _activePeriod});
    // A pair that was never stored and one stored as null both read as empty. The span points into
    // the stored vector and does not own it.
    if (stored == _rows.end() || !stored->second) return {};
    return *stored->second;
}

bool LeaderboardView::IsDisplayed(LeaderboardTab tab, LeaderboardPeriod period) const {
    // A call for a view that is inactive is dropped without loss of rows, since they are stored
    // separately and the next Show draws from there.
    return ActiveInHierarchy() && tab == _activeTab && period == _activePeriod;
}

} // namespace tendrio::game
