#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/competition/boards/BoardRow.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The list of one tab of a `LeaderboardView`, on the element of its scroll view: the rows, a copy of the own row that
/// is pinned to the bottom while that row is out of view, and the status that stands in for rows or lies over them.
class BoardList final : public UiComponent {
public:
    enum class Status { Loading, Empty, Failed };

    struct Widgets {
        Handle<Label> status;
        /// One picture for each `Status`, shown with the status label.
        Handle<GameObject> loadingMark;
        Handle<GameObject> emptyMark;
        Handle<GameObject> failedMark;
        /// On a plate of its own, its parent, so that it can be read over rows.
        Handle<Label> notice;
    };
    Widgets widgets;
    BoardStyle style;
    /// Ends the list at its last whole row, and at the pinned own row, when the list is drawn from its top; for a list
    /// that is too short to scroll much.
    bool wholeRows = false;

    Event<> OnEditUsername;
    Event<const LeaderboardEntry&> OnChallenge;

    /// Whether exactly what a player can see of these entries is drawn already.
    bool Shows(LeaderboardPeriod period, std::span<const LeaderboardEntry> entries) const;
    /// Replaces the rows and lets them cascade in.
    void Draw(LeaderboardPeriod period, std::span<const LeaderboardEntry> entries, ChallengeOffer offer);
    void PlayRowCascade();
    void ResetScrollPosition();

    /// Removes the rows.
    void ShowStatus(Status status, std::string_view text);
    /// Lies over the rows until the player scrolls or challenges again. An empty text hides it.
    void ShowNotice(std::string_view text);

    void SetChallengeBusy(bool busy);
    /// Until the rows are next drawn.
    void SetChallengeUnavailable(std::string_view uid);

private:
    struct Challenge {
        std::string uid;
        Handle<Button> button;
        bool unavailable = false;
    };

    void OnCreate() override;
    void OnDisable() override { _juiceCts.Cancel(); }

    ScrollRect& Scroll() const { return *GetComponent<ScrollRect>(); }
    RectTransform& Content() const { return *Scroll().Content(); }
    void ClearRows();
    RectTransform& AddRow(std::string name, RectTransform& parent, const LeaderboardEntry& entry, ChallengeOffer offer);
    void BuildPinnedRow(const LeaderboardEntry& self, ChallengeOffer offer);
    void UpdatePinnedRow();
    /// Gives the list the height of the rows it can show whole, or all of its own.
    void FitWholeRows(int count);

    std::optional<LeaderboardPeriod> _drawnPeriod;
    std::vector<LeaderboardEntry> _drawn;
    std::vector<Handle<RectTransform>> _rows;
    std::vector<Challenge> _challenges;
    Handle<RectTransform> _pinned;
    int _selfIndex = -1;
    /// The bottom edge's offset that the scene gave, once the rows have moved it.
    std::optional<float> _sceneBottom;
    CancellationSource _juiceCts;
};

} // namespace tendrio::game
