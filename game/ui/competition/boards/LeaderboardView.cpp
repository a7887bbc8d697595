#include "game/ui/competition/boards/LeaderboardView.h"

#include "game/ui/kit/Loc.h"

namespace tendrio::game {
namespace {

using enum LeaderboardTab;
using enum LeaderboardPeriod;

constexpr LeaderboardTab Tabs[] = {Run, Stars};
constexpr Color TabLabelInactive = Color::Rgb(0xa9c0e0);

std::string PeriodText(LeaderboardPeriod period) {
    return Loc::GetOr(period == Weekly ? "WEEKLY" : "GLOBAL");
}

std::string EmptyText(LeaderboardTab tab, LeaderboardPeriod period) {
    if (tab == Run) {
        return period == Weekly ? Loc::GetOr("noscoresthisweek", "No scores this week — be the first!")
                                : Loc::GetOr("noscoresyet", "No scores yet — be the first!");
    }
    return period == Weekly ? Loc::GetOr("nostarsthisweek", "No stars collected this week!")
                            : Loc::GetOr("nostarsyet", "No stars collected yet!");
}

/// The active side turns clear, to let the frame under it show.
void PaintSide(const LeaderboardView::PeriodButton& side, LeaderboardPeriod period, LeaderboardPeriod active) {
    side.image->SetAlpha(period == active ? 0 : 1);
    side.label->SetText(PeriodText(period));
    side.label->SetColor(period == active ? theme::Ink : TabLabelInactive);
}

} // namespace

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
    if (const auto& toggle = widgets.periodToggle.button) {
        toggle->OnClick.Subscribe(*this, [this] { SelectPeriod(_activePeriod == Weekly ? Global : Weekly); });
        return;
    }
    widgets.weekly.button->OnClick.Subscribe(*this, [this] { SelectPeriod(Weekly); });
    widgets.global.button->OnClick.Subscribe(*this, [this] { SelectPeriod(Global); });
}

void LeaderboardView::Show(LeaderboardTab tab) {
    _activeTab = tab;
    UpdateTabVisual();
    UpdatePeriodVisual();
    PopulateFromTop();
}

void LeaderboardView::SetRows(LeaderboardTab tab, LeaderboardPeriod period, LeaderboardRows rows) {
    _rows[{tab, period}] = std::move(rows);
}

void LeaderboardView::SetLoading(LeaderboardTab tab, LeaderboardPeriod period) {
    if (!IsDisplayed(tab, period) || !ActiveEntries().empty()) return;
    ActiveList().ShowStatus(BoardList::Status::Loading, Loc::GetOr("loadingrankings"));
}

void LeaderboardView::Refresh(LeaderboardTab tab, LeaderboardPeriod period, std::optional<std::string_view> error) {
    if (!IsDisplayed(tab, period)) return;
    if (error && !error->empty()) {
        ActiveList().ShowStatus(BoardList::Status::Failed, Loc::GetOr(*error));
    } else {
        Populate();
    }
}

void LeaderboardView::SetChallengeBusy(bool busy) {
    for (const LeaderboardTab tab : Tabs) WidgetsOf(tab).list->SetChallengeBusy(busy);
}

void LeaderboardView::SetChallengeUnavailable(std::string_view uid) {
    for (const LeaderboardTab tab : Tabs) WidgetsOf(tab).list->SetChallengeUnavailable(uid);
}

void LeaderboardView::SetChallengeStatus(std::string_view message, std::string_view fallback) {
    ActiveList().ShowNotice(message.empty() ? "" : Loc::GetOr(message, fallback.empty() ? message : fallback));
}

void LeaderboardView::SwitchTab(LeaderboardTab tab) {
    if (tab == _activeTab) return;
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
    const bool weekly = _activePeriod == Weekly;
    if (const PeriodButton& toggle = widgets.periodToggle; toggle.button) {
        toggle.label->SetText(PeriodText(_activePeriod));
        toggle.label->SetColor(weekly ? theme::Cyan : theme::Ink);
        return;
    }
    widgets.frame->SetLocalScale({weekly ? -1.f : 1.f, 1, 1});
    PaintSide(widgets.weekly, Weekly, _activePeriod);
    PaintSide(widgets.global, Global, _activePeriod);
}

void LeaderboardView::PopulateFromTop() {
    ActiveList().ResetScrollPosition();
    ActiveList().ShowNotice({});
    if (!Populate()) ActiveList().PlayRowCascade();
}

bool LeaderboardView::Populate() {
    const std::span<const LeaderboardEntry> entries = ActiveEntries();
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
    if (stored == _rows.end() || !stored->second) return {};
    return *stored->second;
}

bool LeaderboardView::IsDisplayed(LeaderboardTab tab, LeaderboardPeriod period) const {
    return ActiveInHierarchy() && tab == _activeTab && period == _activePeriod;
}

} // namespace tendrio::game
