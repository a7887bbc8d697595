/*
 * Builds the buttons, tabs, sliders, switches, text fields and scroll lists that the screens are
 * put together from. The buttons here all pass through MakeButton, which turns an image into a
 * button with a large enough tap area, and the helpers differ in the face and the content they
 * add. CaptionOf and IconOf find that content again by child name, so the names used while
 * building are part of the contract. Slider and switch share one knob on a track.
 */
#include "scenes/widgets/Controls.h"

#include <algorithm>
#include <stdexcept>

#include "game/ui/kit/UiPressJuice.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;

constexpr float CornerButtonSize = 44;
constexpr float CornerButtonInset = 22;
/// Keeps a caption off the sides of a glossy face, and off the lip along its bottom.
const Box OnTheFace = at::Fill(14, 0, 14, 5);

Button& AddGlossy(RectTransform& parent, std::string name, const Box& box, Tone tone) {
    return MakeButton(AddRect(parent, std::move(name), box).Add<Image>(ButtonFace(tone)));
}

// Measures the finished button, so the rect must already have its height. That height is in canvas
// units and is divided by K: a button of 48 allows 48 * 0.35 = 16.8, and the standard size is the
// upper limit.
Type CaptionOn(const Button& button, Tone tone) {
    const float size = std::min(type::ButtonText.size, button.Rt().Height() / K * 0.35f);
    return type::ButtonText.Sized(size).In(tone == Tone::Indigo ? theme::Ink : theme::DarkInk);
}

// Looks for a direct child first and then inside "Content", where AddPriceButton puts its icon and
// label. A button without the part causes an exception, as when CaptionOf is given one from
// AddIconButton.
template <class T>
T& PartOf(const Button& button, const std::string& name) {
    for (const std::string& path : {name, "Content/" + name}) {
        if (const GameObject* part = button.Owner().Find(path)) return *part->GetComponent<T>();
    }
    throw std::invalid_argument("The button " + button.Name() + " has no " + name);
}

/// The fill runs from the track's start to the knob, and is a dot hidden under the knob at 0.
Slider& AddKnobOnTrack(RectTransform& parent, std::string name, const Box& box, const Box& trackBox,
                       float fillThickness) {
    constexpr float KnobSize = 36;
    RectTransform& root = AddRect(parent, std::move(name), box);
    root.Add<Image>(Color::Clear());
    // Taken from `sizeDelta`, so the track needs a fixed height, though its width may stretch.
    const float radius = trackBox.sizeDelta.y / 2;
    RectTransform& track = AddPlate(root, "Track", trackBox, theme::Raised.WithAlpha(0.7f), radius).Rt();

    // The knob's centre travels along this element, which stops one radius short of each end of
    // the track. For the switch, 68 by 36, that leaves 32 units of travel, and the knob of 36
    // comes exactly flush with the rounded ends.
    RectTransform& travel = AddRect(track, "Travel", at::Fill(radius, 0, radius, 0));
    Image& fill =
        AddPlate(travel, "Fill", at::Center(0, 0, fillThickness, fillThickness), theme::Cyan, fillThickness / 2);
    Image& knob = AddPicture(travel, "Handle", at::Center(0, 0, KnobSize, KnobSize), theme::Art("Surfaces/Knob"));

    Slider& slider = root.Add<Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(fill.Rt());
    slider.SetHandleRect(knob.Rt());
    return slider;
}

} // namespace

Button& MakeButton(Image& face) {
    RectTransform& rect = face.Rt();
    // Moves the pivot to the middle without moving the face, so that scaling works about its
    // centre. It is the sum of Box::Centered, but on values already in canvas units.
    const Vector2 position = rect.AnchoredPosition() + (anchor::Center - rect.Pivot()) * rect.SizeDelta();
    rect.SetPivot(anchor::Center).SetAnchoredPosition(position);

    // Half of what is missing on each axis, as the margin applies to both sides: a button of 44
    // gets (54 - 44) / 2 = 5. Larger faces give a negative number, which is raised to 0 below.
    const Vector2 missing = (Vector2::Splat(metric::TouchTarget * K) - rect.Size()) / 2;
    face.SetRaycastTarget(true);
    // A face that has no size yet, such as one whose width a layout sets later, would otherwise
    // get a margin of 27 units on that axis.
    if (rect.Width() > 0 && rect.Height() > 0)
        face.SetRaycastMargin({std::max(missing.x, 0.f), std::max(missing.y, 0.f)});

    Button& button = rect.Add<Button>();
    button.SetColors({.pressed = Color::Rgb(0xd8d8e0), .disabled = Color::Rgb(0xc4c8ff, 0.5f)});
    rect.Add<game::UiPressJuice>();
    return button;
}

Button& AddButton(RectTransform& parent, std::string name, const Box& box, Tone tone, const Words& words,
                  std::string_view icon) {
    if (!icon.empty()) {
        Button& button = AddPriceButton(parent, std::move(name), box, tone, words, theme::Icon(icon));
        // The symbol takes the caption's colour, while AddPriceButton leaves its picture in its
        // own colours. With an icon the label lies inside "Content", and without one directly on
        // the button.
        IconOf(button).SetColor(CaptionOf(button).GetColor());
        return button;
    }
    Button& button = AddGlossy(parent, std::move(name), box, tone);
    AddText(button.Rt(), "Label", OnTheFace, words, CaptionOn(button, tone));
    return button;
}

Button& AddPriceButton(RectTransform& parent, std::string name, const Box& box, Tone tone, const Words& words,
                       std::shared_ptr<Sprite> picture) {
    Button& button = AddGlossy(parent, std::move(name), box, tone);
    AddIconText(button.Rt(), "Content", OnTheFace, std::move(picture), words, CaptionOn(button, tone));
    return button;
}

Button& AddNavButton(RectTransform& parent, std::string name, const Box& box, std::string_view icon,
                     const Words& words) {
    Button& button = AddGlossy(parent, std::move(name), box, Tone::Indigo);
    // In a button 68 high the icon spans 8 to 36 from the top and the label 37 to 55, so the two
    // just clear each other.
    AddIcon(button.Rt(), "Icon", at::Center(0, -12, 28, 28), icon);
    AddText(button.Rt(), "Label", at::BottomRow(13, 18, 8), words, type::ButtonText.Sized(12.5f).In(theme::Soft));
    return button;
}

Button& AddIconButton(RectTransform& parent, std::string name, const Box& box, std::string_view icon, Color face) {
    Button& button = MakeButton(AddPicture(parent, std::move(name), box, theme::Art("Surfaces/Round"), face));
    // The inset follows the finished height, so the symbol keeps its proportion at any size: 44
    // gives an inset of 10.56 and an icon of about 22.9.
    AddIcon(button.Rt(), "Icon", at::Fill(button.Rt().Height() / K * 0.24f), icon);
    return button;
}

Button& AddTextButton(RectTransform& parent, std::string name, const Box& box, const Words& words) {
    Button& button = MakeButton(AddRect(parent, std::move(name), box).Add<Image>(Color::Clear()));
    // The clear face only catches taps, and a tint on it would not show, so the label becomes the
    // graphic that changes with the button's state.
    button.SetTargetGraphic(&AddText(button.Rt(), "Label", at::Fill(), words, type::Value.Sized(18).In(theme::Dim)));
    return button;
}

Button& AddCloseButton(RectTransform& card, std::string name) {
    const Box corner = at::TopRight(CornerButtonInset, CornerButtonInset, CornerButtonSize, CornerButtonSize);
    return AddIconButton(card, std::move(name), corner, "Close");
}

Button& AddBackButton(RectTransform& card, std::string name) {
    const Box corner = at::TopLeft(CornerButtonInset, CornerButtonInset, CornerButtonSize, CornerButtonSize);
    return AddIconButton(card, std::move(name), corner, "Back");
}

Button& AddPauseButton(RectTransform& hud, const Box& box) {
    Button& button = AddIconButton(hud, "PauseButton", box, "Pause", theme::Glass);
    AddPicture(button.Rt(), "Rim", at::Fill(), theme::Art("Surfaces/Ring"), theme::Rim.Faded(0.4f));
    return button;
}

Label& CaptionOf(const Button& button) {
    return PartOf<Label>(button, "Label");
}

Image& FaceOf(const Button& button) {
    return *button.GetComponent<Image>();
}

Image& IconOf(const Button& button) {
    return PartOf<Image>(button, "Icon");
}

// The buttons come back in the order of `tabs`, with the first one drawn as chosen. Later changes
// of the choice are up to the caller.
std::vector<Button*> AddTabs(RectTransform& parent, std::string name, const Box& box, const std::vector<Tab>& tabs) {
    constexpr float Inset = 4;
    const float radius = box.sizeDelta.y / 2;
    RectTransform& strip = AddPlate(parent, std::move(name), box, theme::Well, radius).Rt();
    std::vector<Button*> buttons;
    for (const Tab& tab : tabs) {
        // The list built so far doubles as the counter: it is empty for the first tab, and its
        // size is the column of the next.
        const bool chosen = buttons.empty();
        const Box cell =
            at::Fill(Inset).Column(static_cast<int>(buttons.size()), static_cast<int>(tabs.size()), 1, Inset);
        // The strip's radius less the inset keeps the inner curve parallel to the outer one.
        Image& face = AddPlate(strip, tab.name, cell, chosen ? theme::Raised : Color::Clear(), radius - Inset);
        AddText(face.Rt(), "Label", at::Fill(8, 0, 8, 0), tab.words,
                type::ButtonText.Sized(15).In(chosen ? theme::Ink : theme::Dim));
        buttons.push_back(&MakeButton(face));
    }
    return buttons;
}

Slider& AddSlider(RectTransform& parent, std::string name, const Box& box) {
    constexpr float Thickness = 12;
    // Stretches across the box less 8 on each side. The knob's centre stops 8 + 6 = 14 from the
    // box's edge, so at either end the knob of 36 reaches 4 units past it.
    const Box track{anchor::Left, anchor::Right, anchor::Center, {}, {-16, Thickness}};
    return AddKnobOnTrack(parent, std::move(name), box, track, Thickness);
}

game::SliderToggleHelper& AddSwitch(RectTransform& parent, std::string name, const Box& box) {
    // The fill is 27 thick in a track of 36, which leaves a border of 4.5 above and below it.
    Slider& slider = AddKnobOnTrack(parent, std::move(name), box, at::Center(0, 0, 68, 36), 27);
    return slider.Rt().Add<game::SliderToggleHelper>();
}

InputField& AddTextField(RectTransform& parent, std::string name, const Box& box, const Words& placeholder,
                         const Type& type, std::string_view icon) {
    constexpr float Margin = 18, IconSize = 22;
    Image& well = AddPlate(parent, std::move(name), box, theme::Well);
    well.SetRaycastTarget(true);
    AddRim(well.Rt());
    if (!icon.empty()) AddIcon(well.Rt(), "Icon", at::Left(Margin, 0, IconSize, IconSize), icon, theme::Dim);

    // Padding goes straight to the field in canvas units, so it is scaled here. Wrapping text gets
    // 14 above and below instead of 4, and an icon moves the start of the text to 18 + 22 + 10 =
    // 50.
    Padding padding = Padding::Symmetric(Margin * K, (type.wraps ? 14 : 4) * K);
    if (!icon.empty()) padding.left += (IconSize + 10) * K;
    InputField& field = InputField::AddTo(well.Rt(), type.Fixed().ToTextStyle(), padding);
    field.TextLabel().SetColor(type.color);
    field.Placeholder().SetColor(theme::Dim.WithAlpha(0.7f));
    SetWords(field.Placeholder(), placeholder);
    return field;
}

ScrollRect& AddScrollList(RectTransform& parent, std::string name, const Box& box) {
    return ScrollRect::AddTo(AddRect(parent, std::move(name), box));
}

} // namespace tendrio::scenes
