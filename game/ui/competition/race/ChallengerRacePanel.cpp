/*
 * Supplies the race panels with colours, button wiring, borrowed art and fallback widgets. On each
 * enabling it first has the derived panel resolve its handles and then bind its buttons, as a
 * button can only be bound once found. The builders look for a child by name before they make one,
 * so what the scene lays out wins over the placements in code. CopyOriginalArt takes its look from
 * the lobby and result views it is given.
 */
#include "game/ui/competition/race/ChallengerRacePanel.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/competition/challenger/ChallengerResultView.h"
#include "game/ui/competition/challenger/ChallengerView.h"
#include "game/ui/kit/UiKit.h"

namespace tendrio::game {
namespace {

using UiKit::K;

// Without a result view, "ContinueButton" falls through to the last line and takes the look of the
// lobby's "CloseButton", as does any name other than "FindButton".
const Button* ButtonToCopy(const std::string& name, const ChallengerView& lobby, const ChallengerResultView* results) {
    if (name == "ContinueButton" && results) return ChildComponent<Button>(results, name);
    return ChildComponent<Button>(&lobby, name == "FindButton" ? name : "CloseButton");
}

void CopyButton(const Button& source, Button& target) {
    ChallengerRacePanel::CopyImage(source.GetComponent<Image>(), target.GetComponent<Image>());
    target.SetColors(source.Colors());
    if (const Label* caption = FirstLabelOf(&source)) SetColorOf(FirstLabelOf(&target), caption->GetColor());
}

} // namespace

Color ChallengerRacePanel::RacerColor(int index) {
    switch (index) {
        case 0: return Gold;
        case 1: return RacerColor(TendrioColor::Pink);
        case 2: return RacerColor(TendrioColor::Green);
        case 3: return RacerColor(TendrioColor::Orange);
        default: return Dim;
    }
}

Color ChallengerRacePanel::RacerColor(const ChallengerRace::Racer* racer) {
    return racer ? RacerColor(racer->Color) : Gold;
}

Color ChallengerRacePanel::RacerColor(TendrioColor color) {
    return TendrioSkinCatalog::GetUiColor(color);
}

void ChallengerRacePanel::CopyOriginalArt(const ChallengerView* lobby, const ChallengerResultView* results) {
    // A call without a lobby leaves the flag clear, so a later one can still do the work.
    if (_copiedOriginalArt || !lobby) return;
    const Image* plate = ChildComponent<Image>(lobby, "MyPlate");
    for (const GameObject* child : Owner().Children()) {
        const std::string& name = child->Name();
        if (name.starts_with("Racer") || name.starts_with("Place")) CopyImage(plate, child->GetComponent<Image>());
        if (auto* button = child->GetComponent<Button>()) {
            if (const Button* source = ButtonToCopy(name, *lobby, results)) CopyButton(*source, *button);
        }
    }
    _copiedOriginalArt = true;
}

void ChallengerRacePanel::CopyImage(const Image* source, Image* target) {
    if (source && target) target->CopyLookOf(*source);
}

void ChallengerRacePanel::OnEnable() {
    ResolveReferences(Lookup::Missing);
    BindButtons();
}

// Removing this panel's handler before adding the new one keeps a click from firing twice, since
// binding is repeated on every enabling. Handlers of other subscribers stay.
void ChallengerRacePanel::Bind(const Handle<Button>& button, std::function<void()> action) {
    if (!button) return;
    button->OnClick.Unsubscribe(*this);
    button->OnClick.Subscribe(*this, std::move(action));
}

// Unlike Bind, this first clears the button's handlers, whoever added them.
void ChallengerRacePanel::Wire(std::string_view name, std::function<void()> action) {
    auto* button = FindComponentInChildren<Button>(&Owner(), name);
    if (button) button->OnClick.Clear();
    Bind(button, std::move(action));
}

// Design units count y downwards while the rect counts it upwards, hence the minus: a y of 10
// becomes -10 * K.
RectTransform& ChallengerRacePanel::Place(RectTransform& rect, Placement placement) {
    return rect.Place(anchor::Top, Vector2{placement.x, -placement.y} * K,
                      Vector2{placement.width, placement.height} * K);
}

RectTransform& ChallengerRacePanel::EnsureRect(RectTransform& parent, const std::string& name, Placement placement) {
    if (auto* rect = ChildComponent<RectTransform>(&parent, name)) return *rect;
    return Place(UiKit::NewRect(name, parent), placement);
}

// Text that is too wide shrinks to 70% of its size at most, for example from 23 to 16.1 design
// units, and is then cut with an ellipsis. An existing label is returned before any of this, so
// its text and style stay.
Label& ChallengerRacePanel::EnsureLabel(RectTransform& parent, const std::string& name, std::string_view text,
                                        float size, Color color, Placement placement, TextAlignment alignment) {
    constexpr float SmallestShare = 0.7f;
    if (auto* label = ChildComponent<Label>(&parent, name)) return *label;

    Label& label =
        UiKit::Label(parent, name, text, size * K, color, FontStyle::Normal, alignment, FontWeight::DisplayBold);
    Place(label.Rt(), placement);
    label.SetAutoSize(size * K * SmallestShare, size * K);
    label.SetWordWrap(false);
    label.SetOverflow(TextOverflow::Ellipsis);
    if (OwnFont()) label.SetFont(OwnFont());
    return label;
}

// The caption is inset by 15 units at each side and 10 at top and bottom: a button of 200 by 60
// holds a label of 170 by 40.
Button& ChallengerRacePanel::MakeButton(const std::string& name, std::string_view text, float top, Vector2 size) {
    RectTransform& rect = EnsureRect(Rt(), name, {0, top, size.x, size.y});
    if (!rect.GetComponent<Image>()) rect.Add<Image>(UiKit::ButtonSprite(), Gold);
    EnsureLabel(rect, "Label", text, 23, theme::DarkInk, {0, 10, size.x - 30, size.y - 20});
    return rect.Owner().GetOrAddComponent<Button>();
}

RectTransform& ChallengerRacePanel::Plate(const std::string& name, float top, float height, Color accent) {
    RectTransform& plate = EnsureRect(Rt(), name, {0, top, 330, height});
    // An image marks the plate as already dressed, so it returns without adding a second image or
    // an accent.
    if (plate.GetComponent<Image>()) return plate;
    plate.Add<Image>(UiKit::HudSprite(), Color::White().WithAlpha(0.06f)).SetRaycastTarget(false);
    // The plate is 330 wide, so its left edge lies at -165; a strip 3 wide centred on -163 starts
    // half a unit inside it. The 8 units above and below leave 44 of a height of 60.
    EnsureRect(plate, "Accent", {-163, 8, 3, height - 16}).Add<Image>(accent);
    return plate;
}

} // namespace tendrio::game
