/*
 * A button that shows the chosen country and opens a searchable menu of countries. The button face
 * is built on attach; the menu is built on first opening and after that only shown and hidden.
 * Text typed in the search field goes to Filter, which collects the matches in _filtered and sizes
 * the scroll content for them, and RefreshVisibleRows spreads a small pool of rows over the part
 * in view. A press on a row goes through Pick, which raises OnChanged; SetCountry alone stays
 * silent.
 */
#include "game/ui/competition/profile/CountryPicker.h"

#include <algorithm>

#include "game/core/profile/ProfileRules.h"
#include "game/ui/kit/CountryFlags.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/ProfileLocalization.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

using UiKit::K;

// In design units.
constexpr float MenuTop = 385, MenuWidth = 310, MenuHeight = 267, MenuRadius = 20;
constexpr float SearchTop = 8, SearchHeight = 54;
constexpr float ViewportTop = 70, ViewportWidth = 292, ViewportHeight = 187;
constexpr float RowHeight = 42, RowRadius = 12;
constexpr float ScrollPerNotch = 24;
// The viewport holds 187 / 42, about 4.5 rows, and touches at most 6 when scrolled between two; 7
// leaves one to spare.
constexpr std::size_t PoolSize = 7;

constexpr Color Fill = Color::Bytes(12, 37, 76);
constexpr Color Gold = Color::Bytes(227, 185, 85);
constexpr Color SelectedFill = Color::Bytes(42, 75, 114);

Image& AddDecoration(RectTransform& rect, Color color = Color::White()) {
    Image& image = rect.Add<Image>(color);
    image.SetRaycastTarget(false);
    return image;
}

Image& AddFlag(RectTransform& parent, std::string name, float left, Vector2 size) {
    Image& flag = AddDecoration(parent.AddChild(std::move(name)).Place(anchor::Left, {left, 0}, size));
    flag.SetPreserveAspect(true);
    return flag;
}

Label& AddCountryName(RectTransform& parent, std::string name, float size, Padding padding) {
    constexpr float SmallestSize = 11;
    Label& label = UiKit::Label(parent, std::move(name), "", size, theme::Ink, FontStyle::Normal, TextAlignment::Left,
                                FontWeight::SemiBold);
    label.Rt().Stretch(padding);
    label.SetWordWrap(false);
    label.SetAutoSize(SmallestSize, size);
    label.SetOverflow(TextOverflow::Ellipsis);
    return label;
}

RectTransform& AddChevron(RectTransform& face) {
    RectTransform& chevron = face.AddChild("Chevron").Place(anchor::Right, {-19, 0}, {18, 18});
    chevron.SetPivot(anchor::Center);
    // Two thin bars, set 3.2 units to each side and turned 45 degrees opposite ways, make the
    // arrowhead.
    for (const auto& [name, side] : {std::pair{"Left", -1.f}, {"Right", 1.f}}) {
        RectTransform& bar = chevron.AddChild(name).Place(anchor::Center, {3.2f * side, 0}, {10, 2});
        bar.SetLocalAngle(45 * side);
        theme::ShapeAsPlate(AddDecoration(bar, Gold), 1);
    }
    return chevron;
}

// Finds the query anywhere in the name, in the player's language or the catalogue's, or in the
// code.
bool Matches(const CountryCatalog::Country& country, std::string_view query) {
    return ContainsIgnoreCase(ProfileLocalization::CountryName(country), query) ||
           ContainsIgnoreCase(country.Name, query) || ContainsIgnoreCase(country.Code, query);
}

} // namespace

void CountryPicker::OnAttach() {
    UiComponent::OnAttach();
    BuildFace();
    SetCountry("");
    Loc::LocaleChanged().Subscribe(*this, &CountryPicker::ApplyStrings);
}

void CountryPicker::OnDestroy() {
    // The menu hangs under this picker's parent, so it wouldn't go away with the picker itself.
    if (_popup) _popup->Owner().Destroy();
}

void CountryPicker::SetCountry(std::string_view code) {
    const auto country = CountryCatalog::TryGet(code);
    // An unknown code is stored as an empty one and shows the prompt.
    _code = country ? country->Code : "";
    _caption->SetText(country ? ProfileLocalization::CountryName(*country)
                              : ProfileLocalization::Get("profile_choose_country", "Choose country"));
    _flag->SetSprite(CountryFlags::Get(_code));
    _flag->SetEnabled(_flag->GetSprite() != nullptr);
    // The globe stands in whenever there is no flag picture, also for a known country whose flag
    // is missing.
    _globe->SetEnabled(!_flag->Enabled());
}

void CountryPicker::SetInteractable(bool value) {
    _button->SetInteractable(value);
    _chevron->SetActive(value);
    if (!value) Close();
}

void CountryPicker::SetFrame(const Image& source) {
    _button->GetComponent<Image>()->CopyLookOf(source);
}

void CountryPicker::Open() {
    // Nothing opens until a search template is set, as BuildPopup calls it to make the field.
    if (!_button->Interactable() || IsOpen() || !_searchTemplate) return;
    if (!_popup) BuildPopup();
    _popup->Owner().SetAsLastSibling();
    // Cleared without a notice because ApplyStrings below runs the filter anyway; a notice would
    // run it twice.
    _search->SetTextWithoutNotify("");
    _popup->SetActive(true);
    ApplyStrings();
}

void CountryPicker::Close() {
    if (!IsOpen()) return;
    _scroll->StopMovement();
    _search->Deactivate();
    _popup->SetActive(false);
}

void CountryPicker::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void CountryPicker::BuildFace() {
    RectTransform& face = Rt().AddChild("CountrySelection").Stretch();
    face.Add<Image>(Fill);
    _button = face.Add<Button>();
    _button->OnClick.Subscribe(*this, &CountryPicker::Toggle);
    _flag = AddFlag(face, "SelectedFlag", 14, {36, 25});
    _globe = AddFlag(face, "NoFlag", 19, {24, 24});
    _globe->SetSprite(theme::Icon("Globe"));
    _globe->SetColor(theme::Dim);
    _caption = AddCountryName(face, "SelectedCountry", 17, {.left = 62, .right = 36, .top = 8, .bottom = 8});
    _chevron = AddChevron(face);
    // The sizes above are design units; this turns the whole face into canvas units in one go.
    UiKit::ScaleTree(face);
}

void CountryPicker::BuildPopup() {
    _popup = Rt().ParentRect()->AddChild("CountryDropdown").Stretch();
    _popup->SetActive(false);
    // Beside the menu, not around it: a tap on the menu's margin must not reach this button.
    RectTransform& outside = _popup->AddChild("Outside").Stretch();
    outside.Add<Image>(Color::Clear());
    outside.Add<Button>().OnClick.Subscribe(*this, &CountryPicker::Close);

    RectTransform& menu = _popup->AddChild("Menu");
    UiKit::TopAnchor(menu, MenuTop, MenuHeight, MenuWidth);
    theme::ShapeAsPlate(menu.Add<Image>(Fill), MenuRadius);
    theme::ShapeAsRim(AddDecoration(menu.AddChild("Rim").Stretch(), Gold), MenuRadius);
    BuildList(menu);
    // Before the search field is added: that one is placed with K already applied, and this pass
    // would scale it twice.
    UiKit::ScaleTree(menu);

    _search = _searchTemplate(menu);
    UiKit::TopAnchor(_search->Rt(), SearchTop * K, SearchHeight * K, ViewportWidth * K);
    _search->SetCharacterLimit(ProfileRules::NameMaxLength);
    _search->OnValueChanged.Subscribe(*this, &CountryPicker::Filter);
    // The labels take their font from the field, so this has to wait until both the field and the
    // rows exist.
    _empty->SetFont(_search->TextLabel().GetFont());
    for (const CountryRow& row : _rows) row.label->SetFont(_empty->GetFont());
}

void CountryPicker::BuildList(RectTransform& menu) {
    RectTransform& viewport = menu.AddChild("Viewport");
    UiKit::TopAnchor(viewport, ViewportTop, ViewportHeight, ViewportWidth);
    _scroll = ScrollRect::AddTo(viewport);
    _scroll->SetScrollSensitivity(ScrollPerNotch * K);
    _scroll->OnValueChanged.Subscribe(*this, [this](Vector2) { RefreshVisibleRows(); });
    for (std::size_t index = 0; index < PoolSize; ++index) _rows.push_back(BuildRow(index));

    _empty = UiKit::Label(viewport, "NoResults", "", 15, theme::Ink);
    UiKit::Stretch(_empty->Rt(), 10, 10);
}

CountryPicker::CountryRow CountryPicker::BuildRow(std::size_t index) {
    RectTransform& rect = _scroll->Content()->AddChild("CountryRow").Place(anchor::Top, {}, {0, RowHeight});
    rect.SetAnchors(anchor::TopLeft, anchor::TopRight);
    Image& background = rect.Add<Image>(Fill);
    theme::ShapeAsPlate(background, RowRadius);
    // Reads the code at the press, not now, because scrolling gives the row other countries.
    rect.Add<Button>().OnClick.Subscribe(*this, [this, index] { Pick(_rows[index].code); });
    return {background, AddFlag(rect, "Flag", 10, {32, 23}),
            AddCountryName(rect, "Country", 15, {.left = 54, .right = 8, .top = 5, .bottom = 5}), ""};
}

void CountryPicker::ApplyStrings() {
    SetCountry(_code);
    if (!_popup) return;
    ProfileLocalization::Set(&_search->Placeholder(), ProfileLocalization::Get("profile_search", "search"));
    _empty->SetText(ProfileLocalization::Get("profile_no_countries", "No countries found"));
    // RefreshVisibleRows skips a row whose code is unchanged. Emptied codes make it write the
    // names again, in the current language.
    for (CountryRow& row : _rows) row.code = {};
    Filter(_search->Text());
}

void CountryPicker::Filter(std::string_view query) {
    _filtered.clear();
    for (const CountryCatalog::Country& country : CountryCatalog::All()) {
        if (Matches(country, Trim(query))) _filtered.push_back(country);
    }
    // The content is as high as all matches together, so 10 matches make 10 * 42 = 420 design
    // units, though only the pooled rows exist. It also goes back to the top.
    _scroll->Content()->SetSizeDelta({0, static_cast<float>(_filtered.size()) * RowHeight * K}).SetAnchoredPosition({});
    _scroll->StopMovement();
    _empty->SetActive(_filtered.empty());
    // Called by hand, since a new result at the same scroll position may raise no scroll event.
    RefreshVisibleRows();
}

void CountryPicker::RefreshVisibleRows() {
    const RectTransform& content = *_scroll->Content();
    const float maxScroll = std::max(0.f, content.Height() - ViewportHeight * K);
    // The first match in view: scrolled by 100 design units, 100 / 42 gives 2, and the pool shows
    // matches 2 to 8, counted from 0. The clamp keeps the index in range while the list is pulled
    // past either end.
    auto index = static_cast<std::size_t>(Clamp(content.AnchoredPosition().y, 0, maxScroll) / (RowHeight * K));
    for (CountryRow& row : _rows) {
        row.background->SetActive(index < _filtered.size());
        if (index >= _filtered.size()) continue;

        const CountryCatalog::Country& country = _filtered[index];
        row.background->Rt().SetAnchoredPosition({0, -static_cast<float>(index) * RowHeight * K});
        // Set before the skip below, as the selection can change while the row's country doesn't.
        row.background->SetColor(country.Code == _code ? SelectedFill : Fill);
        ++index;
        if (row.code == country.Code) continue;

        row.code = country.Code;
        row.background->Owner().SetName(std::string(country.Code));
        row.flag->SetSprite(CountryFlags::Get(country.Code));
        row.label->SetText(ProfileLocalization::CountryName(country));
    }
}

void CountryPicker::Pick(std::string_view code) {
    SetCountry(code);
    // Closed before OnChanged goes out, so listeners find the new country set and the menu gone.
    Close();
    OnChanged.Raise();
}

} // namespace tendrio::game
