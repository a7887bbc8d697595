#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/sim/GameMode.h"
#include "game/ui/competition/boards/BoardList.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

/// A board's entries, shared between whoever fetched them and the views that show them.
using LeaderboardRows = std::shared_ptr<const std::vector<LeaderboardEntry>>;

/// The board: best runs and collected stars, each for the week and for all time. There are two of them, the leaderboard
/// card and the one inside the game-over card. It fetches nothing: it is handed a list for each tab and period, and
/// redraws only when what it shows has changed.
///
/// Errors and messages are keys of the string table or literal texts.
class LeaderboardView final : public UiComponent {
public:
    static constexpr float CardHeight = 749;
    static constexpr bool CardFrameless = true;
    static constexpr LeaderboardPeriod DefaultPeriod = LeaderboardPeriod::Weekly;
    /// Around a period toggle that the board builds itself.
    static constexpr float PeriodGap = 12;

    struct Tab {
        Handle<Button> button;
        Handle<Image> image;
        Handle<BoardList> list;
    };
    struct PeriodButton {
        Handle<Button> button;
        Handle<Image> image;
        Handle<Label> label;
    };
    struct Widgets {
        Tab run;
        Tab stars;
        std::shared_ptr<Sprite> activeTabSprite;
        std::shared_ptr<Sprite> inactiveTabSprite;

        /// A board has either this switch, whose frame is mirrored toward the active side, or the single toggle. A
        /// side's missing image and label are its button's own. Without either, the child "PeriodToggle" is the
        /// toggle, or one is built beside the Stars tab when there is room.
        PeriodButton weekly;
        PeriodButton global;
        Handle<RectTransform> frame;
        PeriodButton periodToggle;
        /// The toggle's face; without one it shows the tab sprites, the active one while on the week.
        std::shared_ptr<Sprite> periodToggleSprite;

        /// Optional.
        Handle<Button> backBtn;
    };
    Widgets widgets;

    /// The period switch's captions, keys of the string table or literal texts, and its inks.
    struct PeriodLook {
        std::string weeklyLabel = "WEEKLY";
        std::string globalLabel = "GLOBAL";
        Color labelActive = Color::White();
        Color labelInactive = Color::Rgb(0xa9c0e0);
    };
    PeriodLook periodLook;

    /// Raised after the view has drawn the player's choice.
    Event<LeaderboardTab> OnSelectTab;
    Event<LeaderboardPeriod> OnSelectPeriod;
    Event<> OnBack;
    Event<> OnEditUsername;
    Event<const LeaderboardEntry&> OnChallenge;

    LeaderboardTab ActiveTab() const { return _activeTab; }
    LeaderboardPeriod ActivePeriod() const { return _activePeriod; }

    /// Both take effect when rows are next built.
    bool ChallengeEnabled() const { return _offer.enabled; }
    void SetChallengeEnabled(bool enabled) { _offer.enabled = enabled; }
    bool SelfChallengeEnabled() const { return _offer.includesSelf; }
    void SetSelfChallengeEnabled(bool enabled) { _offer.includesSelf = enabled; }

    void Show(LeaderboardTab tab);
    /// Only stores; `Refresh` draws.
    void SetRows(LeaderboardTab tab, LeaderboardPeriod period, LeaderboardRows rows);
    /// These two are ignored unless that tab and period are on the screen. Stored rows stay while fresh ones load.
    void SetLoading(LeaderboardTab tab, LeaderboardPeriod period);
    void Refresh(LeaderboardTab tab, LeaderboardPeriod period, std::optional<std::string_view> error = {});

    /// All modes share the all-time run board.
    void Show(GameMode) { Show(LeaderboardTab::Run); }
    void SetRows(GameMode, LeaderboardRows rows) {
        SetRows(LeaderboardTab::Run, LeaderboardPeriod::Global, std::move(rows));
    }
    void SetLoading(GameMode) { SetLoading(LeaderboardTab::Run, LeaderboardPeriod::Global); }
    void Refresh(GameMode, std::optional<std::string_view> error = {}) {
        Refresh(LeaderboardTab::Run, LeaderboardPeriod::Global, error);
    }
    void SetTimeTrialEnabled(bool) {}

    void SetChallengeBusy(bool busy);
    void SetChallengeUnavailable(std::string_view uid);
    /// An empty message hides the last one.
    void SetChallengeStatus(std::string_view message, std::string_view fallback = {});

private:
    void OnCreate() override;
    void BindTab(LeaderboardTab tab);
    void BindPeriodControl();
    void BindPeriodSide(PeriodButton& side, LeaderboardPeriod period);
    void BuildPeriodToggle();
    std::string PeriodText(LeaderboardPeriod period) const;
    void PaintSide(const PeriodButton& side, LeaderboardPeriod period) const;
    void PaintToggle() const;

    void SwitchTab(LeaderboardTab tab);
    void SelectPeriod(LeaderboardPeriod period);
    void UpdateTabVisual();
    void UpdatePeriodVisual();
    void PopulateFromTop();
    /// Tells whether the list had to be drawn anew.
    bool Populate();

    const Tab& WidgetsOf(LeaderboardTab tab) const { return tab == LeaderboardTab::Run ? widgets.run : widgets.stars; }
    BoardList& ActiveList() const { return *WidgetsOf(_activeTab).list; }
    std::span<const LeaderboardEntry> ActiveEntries() const;
    bool IsDisplayed(LeaderboardTab tab, LeaderboardPeriod period) const;

    std::map<std::pair<LeaderboardTab, LeaderboardPeriod>, LeaderboardRows> _rows;
    LeaderboardTab _activeTab = LeaderboardTab::Run;
    LeaderboardPeriod _activePeriod = DefaultPeriod;
    ChallengeOffer _offer;
};

} // namespace tendrio::game
