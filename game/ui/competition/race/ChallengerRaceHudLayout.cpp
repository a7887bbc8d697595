// How the race HUD finds its widgets and builds those that are missing.

#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/competition/race/ChallengerRaceHudView.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Format.h"
#include "platform/ui/ScreenRole.h"

namespace tendrio::game {
namespace {

using UiKit::K;

constexpr Color TagPlate{0.025f, 0.025f, 0.07f, 0.92f};

// Works on a fresh element as well as on one that already has an image. Raycasts are off so that
// these decorations do not catch taps meant for what lies beneath them.
Image& Paint(RectTransform& rect, Color color) {
    Image& image = rect.Owner().GetOrAddComponent<Image>();
    image.SetSprite(UiKit::HudSprite());
    image.SetType(ImageType::Sliced);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// With anchors and pivot on the same corner, the anchored position becomes the offset from that
// corner of the parent, whatever the parent's size.
RectTransform& HangFrom(Vector2 corner, RectTransform& rect) {
    return rect.SetAnchors(corner, corner).SetPivot(corner);
}

/// Across the whole parent, at one height of it.
RectTransform& SpanAt(float level, float height, RectTransform& rect) {
    // The pivot shares the level of the anchors: at 1 the bar hangs inside the top edge, at 0 it
    // stands on the bottom edge, at 0.5 it is centred. A width delta of 0 means the full width of
    // the parent.
    rect.SetAnchors({0, level}, {1, level}).SetPivot({0.5f, level});
    return rect.SetSizeDelta({0, height * K}).SetAnchoredPosition({});
}

// Numbered("RacerMarker", 2) gives "RacerMarker2". The builders and ResolveReferences must use the
// same names, since widgets are found by path.
std::string Numbered(std::string_view name, int number) {
    return Format("{0}{1}", name, number);
}

} // namespace

// Adds what is missing and leaves present widgets as they are laid out. The order matters: the
// first lookup tells the builders what already exists, the plates need the words they lie under,
// and the second lookup binds what was just made, before roles and headings are given through the
// handles.
void ChallengerRaceHudView::Build() {
    FillRoot();
    ResolveReferences(Lookup::Missing);
    BuildReadouts();
    BuildTrack();
    BuildPosition();
    BuildBoard();
    BuildPauseButton();
    BuildTags();
    if (!_finishLine.root) BuildFinishLine();
    BuildPlates();
    ResolveReferences(Lookup::Missing);
    GiveRoles();
    SetFont(OwnFont());
    ApplyLocalization();
}

void ChallengerRaceHudView::ResolveReferences(Lookup lookup) {
    const auto resolve = [&]<class T>(Handle<T>& widget, const std::string& path) {
        Resolve(widget, ChildComponent<T>(this, path), lookup);
    };
    resolve(_distance, "Distance");
    resolve(_message, "Message");
    resolve(_notice, "Notice");
    resolve(_track.fill, "RaceProgress/DistanceFill");
    resolve(_position.root, "YourPosition");
    resolve(_position.heading, "YourPosition/Heading");
    resolve(_position.place, "YourPosition/Place");
    resolve(_position.gap, "YourPosition/Gap");
    resolve(_board.root, "Standings");
    resolve(_board.heading, "Standings/Heading");
    // Rows are numbered by place in the standings, but the track markers by racer, with 0 for the
    // player. Both share this loop only because there are as many of one as of the other.
    for (int index = 0; index < ChallengerRace::RacerCount; ++index) {
        Row& row = _board.rows[index];
        resolve(row.highlight, Numbered("Standings/RowHighlight", index));
        resolve(row.name, Numbered("Standings/Name", index));
        resolve(row.progress, Numbered("Standings/Progress", index));
        resolve(row.fill, Numbered("Standings/RowRail", index) + "/Fill");
        resolve(_track.markers[index], Numbered("RaceProgress/RacerMarker", index));
    }
    for (int bot = 0; bot < BotCount; ++bot) {
        resolve(_botLabels[bot].root, Numbered("BotLabel", bot));
        resolve(_botLabels[bot].label, Numbered("BotLabel", bot) + "/Label");
    }
    resolve(_you.root, "YouMarker");
    resolve(_you.label, "YouMarker/Label");
    // A fallback for a marker whose label has another name: the first label found under it is
    // taken.
    Resolve(_you.label, FirstLabelOf(_you.root.Get()), Lookup::Missing);
    resolve(_plates.distance, "DistancePlate");
    resolve(_plates.notice, "NoticePlate");
    resolve(_plates.message, "MessagePlate");
    resolve(_finishLine.root, "FinishLine");
    resolve(_finishLine.label, "FinishLine/Label");
}

void ChallengerRaceHudView::BuildReadouts() {
    // To the right of where the markers of racers above the view are spread.
    EnsureLabel(Rt(), "Distance", "0 / 1,000 m", 17, theme::Ink, {62, 32, 134, 38}, TextAlignment::Right);
    // The guard keeps word wrap from being forced on a message label that was already there.
    if (!_message) EnsureLabel(Rt(), "Message", "", 22, Gold, {0, 480, 350, 70}).SetWordWrap(true);
    EnsureLabel(Rt(), "Notice", "", 20, theme::Cyan, {0, 348, 350, 32});
}

void ChallengerRaceHudView::BuildTrack() {
    RectTransform& track = EnsurePainted(Rt(), "RaceProgress", {0, 85, 326, 8}, {0.15f, 0.2f, 0.35f, 0.95f});
    // Made before the markers, so that they are drawn over it.
    EnsureFill(track, "DistanceFill", Gold);
    for (int bot = 1; bot <= BotCount; ++bot)
        EnsurePainted(track, Numbered("RacerMarker", bot), {0, 0, 5, 12}, RacerColor(bot));
    // Last, so that the player's is drawn over the others.
    EnsurePainted(track, "RacerMarker0", {0, 0, 8, 18}, RacerColor(0));
    EnsureLabel(track, "Start", "START", 9, Dim, {-145, 19, 48, 17});
    EnsureLabel(track, "Finish", "FINISH", 9, Gold, {144, 19, 54, 17});
}

void ChallengerRaceHudView::BuildPosition() {
    // Asked before EnsureRect, after which the block exists in either case. Only a new block is
    // hung from the corner; one that was there keeps its anchors.
    const bool isNew = !Owner().Find("YourPosition");
    RectTransform& block = EnsureRect(Rt(), "YourPosition", {0, 132, 134, 130});
    if (isNew) HangFrom(anchor::TopLeft, block);
    EnsureLabel(block, "Heading", "YOUR POSITION", 12, Dim, {0, 0, 132, 23});
    EnsureLabel(block, "Place", "1 / 4", 37, Gold, {0, 24, 132, 54});
    if (!_position.gap) EnsureLabel(block, "Gap", "", 13, theme::Ink, {0, 79, 132, 48}).SetWordWrap(true);
    SetShown(ChildComponent<RectTransform>(&block, "EquippedSkin"), false);
}

void ChallengerRaceHudView::BuildBoard() {
    RectTransform& board = EnsurePainted(Rt(), "Standings", {0, 130, 180, 202}, {0.025f, 0.035f, 0.1f, 0.91f});
    // The handle still holds the result of the first lookup, so it is empty exactly when the board
    // was not found then, even though the element exists by now.
    if (!_board.root) HangFrom(anchor::TopRight, board);
    EnsureLabel(board, "Heading", "RACE ORDER", 11, Dim, {0, 8, 156, 20});
    for (int row = 0; row < ChallengerRace::RacerCount; ++row) BuildRow(board, row);
}

void ChallengerRaceHudView::BuildRow(RectTransform& board, int row) {
    // Rows stand 39 apart: row 2 has its texts at 34 + 78 = 112, its highlight at 110 and its rail
    // at 139.
    const float y = 34 + 39 * static_cast<float>(row);
    RectTransform& highlight = EnsurePainted(board, Numbered("RowHighlight", row), {0, y - 2, 174, 35}, Color::Clear());
    // A new highlight goes behind everything else on the board, or it would tint the texts. It
    // stays clear until ShowRow colours the player's row.
    if (!_board.rows[row].highlight) highlight.Owner().SetAsFirstSibling();
    EnsureLabel(board, Numbered("Place", row), std::to_string(row + 1), 14, Dim, {-74, y, 18, 23});
    EnsureLabel(board, Numbered("Name", row), "", 13, theme::Ink, {-9, y, 104, 23}, TextAlignment::Left);
    EnsureLabel(board, Numbered("Progress", row), "", 11, Dim, {59, y, 49, 23}, TextAlignment::Right);
    RectTransform& rail = EnsurePainted(board, Numbered("RowRail", row), {0, y + 27, 160, 3}, {1, 1, 1, 0.13f});
    EnsureFill(rail, "Fill", RacerColor(row));
}

void ChallengerRaceHudView::BuildPauseButton() {
    // BindButtons finds the button by this name. One that exists is left wholly alone.
    if (Owner().Find("PauseButton")) return;
    Button& button = MakeButton("PauseButton", "II", 30, {40, 40});
    Place(FirstLabelOf(&button)->Rt(), {0, 2, 36, 36});
    HangFrom(anchor::TopRight, button.Rt());
}

void ChallengerRaceHudView::BuildTags() {
    // A tag stands on a plate of its own, so that its name reads over whatever the racer passes.
    for (int bot = 0; bot < BotCount; ++bot) {
        RectTransform& tag = EnsurePainted(Rt(), Numbered("BotLabel", bot), {0, 0, 108, 22}, TagPlate);
        // A new tag stays hidden until SetBotLabel places it; one that was there keeps its state.
        if (!_botLabels[bot].root) tag.SetActive(false);
        if (!_botLabels[bot].label) EnsureLabel(tag, "Label", "", 12, RacerColor(1), {0, 0, 106, 22});
    }
    RectTransform& you = EnsurePainted(Rt(), "YouMarker", {0, 0, 66, 24}, TagPlate);
    if (!_you.root) you.SetActive(false);
    // Tests the handle rather than the name, because the label may have been found under another
    // name and a second one would then be drawn over it.
    if (!_you.label) EnsureLabel(you, "Label", "YOU", 13, Gold, {0, 0, 64, 24});
}

void ChallengerRaceHudView::BuildFinishLine() {
    // The empty placement is enough, as SpanAt sets anchors, size and position.
    RectTransform& banner = SpanAt(0.5f, 46, EnsurePainted(Rt(), "FinishLine", {}, {0.02f, 0.035f, 0.09f, 0.92f}));
    // Behind the rest of the HUD, since the banner crosses the full width and would otherwise
    // cover the readouts.
    banner.Owner().SetAsFirstSibling();
    SpanAt(1, 3, EnsurePainted(banner, "TopRail", {}, Gold));
    SpanAt(0, 3, EnsurePainted(banner, "BottomRail", {}, Gold));
    HangFrom(anchor::Center, EnsureLabel(banner, "Label", "🏁  FINISH  🏁", 17, Gold, {0, 0, 260, 38}).Rt());
    banner.SetActive(false);
}

void ChallengerRaceHudView::BuildPlates() {
    for (const std::string words : {"Distance", "Notice", "Message"}) {
        const GameObject* said = Owner().Find(words);
        if (!said || Owner().Find(words + "Plate")) continue;
        RectTransform& plate = EnsurePainted(Rt(), words + "Plate", {}, TagPlate);
        // Taking the index of the words pushes them one further: with the words at 5, the plate
        // gets 5 and the words 6, so the plate is drawn just behind them. FitPlate shows and sizes
        // it later.
        plate.Owner().SetSiblingIndex(said->SiblingIndex());
        plate.SetActive(false);
    }
}

void ChallengerRaceHudView::GiveRoles() {
    ScreenRoleTag::Set(Owner(), ScreenRole::HudGroup);
    // Roots are tested because the tags are optional; this runs after the second lookup, so newly
    // built ones get their role too.
    for (const Tag& tag : _botLabels) {
        if (tag.root) ScreenRoleTag::Set(tag.root->Owner(), ScreenRole::WorldLabel);
    }
    if (_you.root) ScreenRoleTag::Set(_you.root->Owner(), ScreenRole::WorldLabel);
    if (_finishLine.root) ScreenRoleTag::Set(_finishLine.root->Owner(), ScreenRole::Banner);
}

RectTransform& ChallengerRaceHudView::EnsurePainted(RectTransform& parent, const std::string& name, Placement placement,
                                                    Color color) {
    // Colour and placement apply only to an element made here; an existing one is returned
    // untouched.
    if (auto* rect = ChildComponent<RectTransform>(&parent, name)) return *rect;
    return Paint(EnsureRect(parent, name, placement), color).Rt();
}

void ChallengerRaceHudView::EnsureFill(RectTransform& parent, const std::string& name, Color color) {
    // A new fill covers the whole parent at first; ShowProgress then cuts it to length.
    if (!parent.Owner().Find(name)) Paint(parent.AddChild(name).Stretch(), color);
}

} // namespace tendrio::game
