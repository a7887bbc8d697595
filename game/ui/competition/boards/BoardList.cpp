/*
 * Draws leaderboard rows into a scroll view and keeps the own row in sight through a pinned copy.
 * Draw clears the old rows, builds new ones with BuildRow, sizes the content and the list, and
 * then starts the cascade; ShowStatus clears the rows and puts a text in their place. Both rely on
 * ClearRows to reset the own row's index and the drawn period, on which pinning, sizing and Shows
 * depend. Scrolling updates the pinned copy and hides the notice, and taps leave as events.
 */
#include "game/ui/competition/boards/BoardList.h"

#include <algorithm>
#include <tuple>

#include "game/ui/competition/boards/RowCascade.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Format.h"
#include "platform/ui/Image.h"

namespace tendrio::game {
namespace {

using UiKit::K;

constexpr float UnavailableChallengeAlpha = 0.3f;

auto Signature(const LeaderboardEntry& entry) {
    return std::tie(entry.rank, entry.value, entry.isSelf, entry.displayName, entry.countryCode, entry.canEditProfile);
}

/// Off the screen at once; a row may be the sender of the tap that is being handled.
void Discard(const RectTransform& element) {
    element.SetActive(false);
    element.Owner().Destroy();
}

} // namespace

void BoardList::OnCreate() {
    Scroll().OnValueChanged.Subscribe(*this, [this](Vector2) {
        UpdatePinnedRow();
        ShowNotice({});
    });
}

bool BoardList::Shows(LeaderboardPeriod period, std::span<const LeaderboardEntry> entries) const {
    // ClearRows resets the period but leaves _drawn as it was, so while a status stands in for the
    // rows this is false even for the same entries.
    return _drawnPeriod == period && std::ranges::equal(_drawn, entries, {}, Signature, Signature);
}

void BoardList::Draw(LeaderboardPeriod period, std::span<const LeaderboardEntry> entries, ChallengeOffer offer) {
    ClearRows();
    widgets.status->SetActive(false);
    _drawnPeriod = period;
    _drawn.assign(entries.begin(), entries.end());

    const int count = static_cast<int>(entries.size());
    for (int index = 0; index < count; ++index) {
        _rows.push_back(AddRow(Format("Row{0}", index), Content(), entries[index], offer));
        if (entries[index].isSelf && _selfIndex < 0) _selfIndex = index;
    }
    if (_selfIndex >= 0) BuildPinnedRow(entries[_selfIndex], offer);

    // The pinned copy lies over the foot of the list, so the content is made longer to let the
    // last row scroll clear of it. When the own row is the last, the copy is hidden at the end and
    // needs no room.
    const bool pinCoversLastRow = _pinned && _selfIndex < count - 1;
    Content().SetSizeDelta({0, K * (GetRowY(count, _selfIndex) + (pinCoversLastRow ? BoardRow::SelfRowH : 0))});
    // Has to precede UpdatePinnedRow, which measures against the list's new height.
    if (wholeRows) FitWholeRows(count);
    UpdatePinnedRow();
    PlayRowCascade();
}

void BoardList::PlayRowCascade() {
    const CancellationToken token = _juiceCts.Restart(DestroyToken());
    RowCascade cascade(_rows, _selfIndex, _pinned.Get(), style);
    if (style.juice && ActiveInHierarchy()) {
        RowCascade::Play(std::move(cascade), token);
    } else {
        cascade.Finish();
    }
}

void BoardList::ResetScrollPosition() {
    Scroll().StopMovement();
    Content().SetAnchoredPosition({});
    UpdatePinnedRow();
}

void BoardList::ShowStatus(Status status, std::string_view text) {
    ClearRows();
    // With 0 rows and _selfIndex at -1, this gives the list its full height back.
    if (wholeRows) FitWholeRows(0);
    Content().SetSizeDelta({});
    widgets.status->SetText(text);
    widgets.status->SetActive(true);
    widgets.loadingMark->SetActive(status == Status::Loading);
    widgets.emptyMark->SetActive(status == Status::Empty);
    widgets.failedMark->SetActive(status == Status::Failed);
}

void BoardList::ShowNotice(std::string_view text) {
    widgets.notice->SetText(text);
    GameObject& plate = *widgets.notice->Owner().Parent();
    plate.SetActive(!text.empty());
    plate.SetAsLastSibling();
}

void BoardList::SetChallengeBusy(bool busy) {
    // The unavailable mark outlasts the busy state, so its end does not enable such a button
    // again.
    for (const Challenge& challenge : _challenges) challenge.button->SetInteractable(!busy && !challenge.unavailable);
}

void BoardList::SetChallengeUnavailable(std::string_view uid) {
    // Goes through all of them, because the own entry can have two buttons: one in its row and one
    // in the pinned copy.
    for (Challenge& challenge : _challenges) {
        if (challenge.uid != uid) continue;
        challenge.unavailable = true;
        challenge.button->SetInteractable(false);
        challenge.button->TargetGraphic()->SetColor(style.challengeFill.Faded(UnavailableChallengeAlpha));
    }
}

void BoardList::ClearRows() {
    // Comes before the rows are discarded, so that the cascade is told to stop while they still
    // exist.
    _juiceCts.Cancel();
    for (const Handle<RectTransform>& row : _rows) Discard(*row);
    if (_pinned) Discard(*_pinned);
    _rows.clear();
    _challenges.clear();
    _pinned = nullptr;
    _selfIndex = -1;
    _drawnPeriod.reset();
    ShowNotice({});
}

RectTransform& BoardList::AddRow(std::string name, RectTransform& parent, const LeaderboardEntry& entry,
                                 ChallengeOffer offer) {
    const BoardRow row = BuildRow(std::move(name), parent, entry, style, offer);
    if (row.editName) row.editName->OnClick.Subscribe(*this, [this] { OnEditUsername.Raise(); });
    if (row.challenge) {
        // The entry is captured by value, since the caller's span need not outlive Draw. The old
        // notice goes first, so that one shown by a handler of OnChallenge stays.
        row.challenge->OnClick.Subscribe(*this, [this, entry] {
            ShowNotice({});
            OnChallenge.Raise(entry);
        });
        _challenges.push_back({entry.id, row.challenge});
    }
    return row.rect;
}

void BoardList::BuildPinnedRow(const LeaderboardEntry& self, ChallengeOffer offer) {
    RectTransform& pinned = Rt().AddChild("PinnedSelf").Place(anchor::Bottom, {}, {0, BoardRow::SelfRowH * K});
    // Stretched before AddRow, because BuildRow takes the row's width from its parent.
    pinned.SetAnchors(anchor::BottomLeft, anchor::BottomRight);
    pinned.Add<Image>(style.pinBackdropSprite, style.pinBackdropColor);
    AddRow("Row", pinned, self, offer).SetAnchors(anchor::Left, anchor::Right).SetPivot(anchor::Center);
    _pinned = pinned;
}

void BoardList::FitWholeRows(int count) {
    if (!_sceneBottom) _sceneBottom = Rt().OffsetMin().y;
    // Leaves an earlier fit out of account: a list of 400 whose bottom edge was raised by 30 is
    // now 370 high, and 370 + 30 gives 400 again.
    const float room = (Rt().Height() + Rt().OffsetMin().y - *_sceneBottom) / K;
    const auto bottomOf = [&](int index) {
        return GetRowY(index, _selfIndex) + (index == _selfIndex ? BoardRow::SelfRowDrawnH : BoardRow::RowDrawnH);
    };
    // While the own row lies below the whole rows, its pinned copy takes the foot of the list.
    const bool selfInView = _selfIndex < 0 || bottomOf(_selfIndex) <= room;
    const float pin = selfInView ? 0 : BoardRow::SelfRowH;
    int shown = 0;
    while (shown < count && bottomOf(shown) <= room - pin) ++shown;
    const float height = shown == count ? room : std::min(room, GetRowY(shown, _selfIndex) + pin);
    Rt().SetOffsetMin({Rt().OffsetMin().x, *_sceneBottom + (room - height) * K});
}

void BoardList::UpdatePinnedRow() {
    constexpr float Tolerance = 1;
    if (!_pinned) return;
    // How far the own row starts below the top of the view: 300 down in a content scrolled by 100
    // gives 200. A negative result means that it starts above the view.
    const float top = GetRowY(_selfIndex, _selfIndex) * K - Content().AnchoredPosition().y;
    const bool inFullView = top >= -Tolerance && top + BoardRow::SelfRowDrawnH * K <= Rt().Height() + Tolerance;
    _pinned->SetActive(!inFullView);
}

} // namespace tendrio::game
