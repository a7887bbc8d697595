/*
 * Builds the images, cards, pills and small composites that screens are made of, each as a child
 * of the parent it is given. Plates, pictures and lights all go through `AddImage`, which lets
 * taps through; `AddScrim` and `AddCard` add their `Image` directly and so stay out of that rule.
 * Boxes and radii are in design units, while sizes read back from a `RectTransform` are in canvas
 * units, so they are divided by `K` before they go into another box. Three small components go on
 * working after the build: one turns its element, one scales it to the screen and one grows a card
 * with its text.
 */
#include "scenes/widgets/Surfaces.h"

#include <algorithm>
#include <array>

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/ui/kit/ScreenFitter.h"
#include "platform/async/Time.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/layout/LayoutElement.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;

/// Turns its element clockwise in real time.
class Spin final : public UiComponent {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

private:
    void OnFrame() override {
        // Subtracting makes a positive speed clockwise, and wrapping keeps the angle small, so a
        // long-lived spinner loses no float precision. From 0 at 12 degrees a second, half a
        // second gives -6, which wraps to 354.
        _angle = Repeat(_angle - _speed * Time::UnscaledDeltaTime(), 360);
        Rt().SetLocalAngle(_angle);
    }

    float _speed;
    float _angle = 0;
};

// Sits on a parent of the card and takes only the uniform scale from the frame.
class ScaleToFit final : public game::ScreenFitter {
    void Fit(const Frame& frame) override { Rt().SetLocalScale(frame.fit); }
};

std::shared_ptr<Sprite> Toned(std::string_view surface, Tone tone) {
    // Indexed by the value of `Tone`, so the order must match the enum and a new tone needs its
    // name here. "Button" with `Tone::Cyan`, which is 2, gives "Surfaces/ButtonCyan".
    constexpr std::array Names{"Gold", "Pink", "Cyan", "Indigo"};
    return theme::Art("Surfaces/" + std::string(surface) + Names[static_cast<std::size_t>(tone)]);
}

// The sprite may be null: plates and rims start without one and get their shape from the theme
// afterwards.
Image& AddImage(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> sprite,
                Color color = Color::White()) {
    Image& image = AddRect(parent, std::move(name), box).Add<Image>(std::move(sprite), color);
    image.SetRaycastTarget(false);
    return image;
}

Image& AddLight(RectTransform& parent, std::string name, const Box& box, std::string_view art, Color color) {
    // The centred pivot matters for the rays, which `Spin` turns about it.
    Image& light = AddImage(parent, std::move(name), box.Centered(), theme::Art(art), color);
    light.SetAdditive(true);
    return light;
}

/// A plate with round ends.
Image& AddPill(RectTransform& parent, std::string name, const Box& box, Color color) {
    Image& pill = AddPlate(parent, std::move(name), box, color);
    // Replaces the default radius that `AddPlate` has just set with half the height: 20 for a pill
    // 40 high. The height is read once, so a pill that is resized later must be shaped again.
    theme::ShapeAsPlate(pill, pill.Rt().Height() / K / 2);
    return pill;
}

/// Sits on the card; the text's row grows with it, so that what lies below the text keeps its place.
class GrowsWithText final : public UiComponent {
public:
    // `mostExtra` comes in design units and is kept in canvas units, like the heights it is
    // compared with. It must not be negative, since `std::clamp` needs its bounds in order.
    GrowsWithText(Label& text, float mostExtra) : _text(text), _mostExtra(mostExtra * K) {}

private:
    // Takes the heights to grow from, so the card and the text must have their built sizes by now.
    void OnCreate() override {
        _cardHeight = Rt().SizeDelta().y;
        _textHeight = _text->Rt().SizeDelta().y;
    }

    void OnLateFrame() override {
        // The label may be destroyed before the card is.
        if (!_text) return;
        // With a text row of 72 and a limit of 60, a preferred height of 100 gives 28 extra, and
        // one of 150 gives 60. A text shorter than its row gives 0, so the card never gets smaller
        // than it was built.
        const float extra = std::clamp(_text->PreferredHeight() - _textHeight, 0.f, _mostExtra);
        // Sizes are written only when the need changes, not on each frame.
        if (extra == _extra) return;
        _extra = extra;
        // Both heights are set from the saved ones, not added to the present ones, so repeated
        // changes do not pile up and a shorter text brings the card back.
        Rt().SetSizeDelta({Rt().SizeDelta().x, _cardHeight + extra});
        _text->Rt().SetSizeDelta({_text->Rt().SizeDelta().x, _textHeight + extra});
    }

    Handle<Label> _text;
    float _mostExtra;
    float _cardHeight = 0, _textHeight = 0, _extra = 0;
};

} // namespace

void GrowWithText(RectTransform& card, Label& text, float mostExtra) {
    card.Add<GrowsWithText>(text, mostExtra);
}

std::shared_ptr<Sprite> ButtonFace(Tone tone) {
    return Toned("Button", tone);
}

std::shared_ptr<Sprite> TileFace(Tone tone) {
    return Toned("Tile", tone);
}

Image& AddScrim(RectTransform& parent, std::string name, Color color) {
    // In design units, and large enough to spare for a scaled parent: at a scale of 0.5 it still
    // spans 2000.
    constexpr float BeyondAnyScreen = 4000;
    return AddRect(parent, std::move(name), at::Center(0, 0, BeyondAnyScreen, BeyondAnyScreen)).Add<Image>(color);
}

Image& AddCard(RectTransform& parent, std::string name, const Box& box) {
    return AddRect(parent, std::move(name), box).Add<Image>(theme::Art("Surfaces/Card"));
}

RectTransform& AddFitted(RectTransform& parent) {
    RectTransform& fitted = AddRect(parent, "Fit");
    fitted.Add<ScaleToFit>();
    return fitted;
}

// The card's parent is the "Fit" element, not `parent`, so whoever removes or looks up the popup
// has to count that level in.
Image& AddPopupCard(RectTransform& parent, std::string name, float height) {
    return AddCard(AddFitted(parent), std::move(name), at::Center(0, 0, metric::CardWidth, height));
}

Image& AddPlate(RectTransform& parent, std::string name, const Box& box, Color color, float radius) {
    Image& plate = AddImage(parent, std::move(name), box, nullptr, color);
    theme::ShapeAsPlate(plate, radius);
    return plate;
}

// The radius has to be the plate's own for the outline to follow its corners. The defaults of the
// two agree, but a well, at 22, needs it passed.
Image& AddRim(RectTransform& plate, Color color, float radius) {
    Image& rim = AddImage(plate, "Rim", at::Fill(), nullptr, color);
    theme::ShapeAsRim(rim, radius);
    return rim;
}

Image& AddWell(RectTransform& parent, std::string name, const Box& box) {
    return AddPlate(parent, std::move(name), box, theme::Well, 22);
}

Image& AddListRow(RectTransform& parent, std::string name, const Box& box, bool own) {
    constexpr float Radius = 14;
    Image& row = AddPlate(parent, std::move(name), box, own ? theme::OwnRow : theme::Row, Radius);
    if (own) AddRim(row.Rt(), theme::Gold, Radius);
    return row;
}

Image& AddTile(RectTransform& parent, std::string name, const Box& box, Tone tone) {
    return AddImage(parent, std::move(name), box, TileFace(tone));
}

Image& AddDivider(RectTransform& parent, float y) {
    return AddImage(parent, "Divider", at::Row(y, 1.5f), theme::Art("Surfaces/Divider"), theme::Rim);
}

Image& AddPicture(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> sprite,
                  Color color) {
    // The layout width below is read once, in canvas units, so resizing the picture later does not
    // change it.
    Image& picture = AddImage(parent, std::move(name), box.Centered(), std::move(sprite), color);
    picture.SetPreserveAspect(true);
    // In a line-up it keeps the width of its box, whatever its sprite's.
    picture.Rt().Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = picture.Rt().Width()});
    return picture;
}

Image& AddIcon(RectTransform& parent, std::string name, const Box& box, std::string_view icon, Color color) {
    return AddPicture(parent, std::move(name), box, theme::Icon(icon), color);
}

Image& AddGlow(RectTransform& parent, std::string name, const Box& box, Color color) {
    return AddLight(parent, std::move(name), box, "Light/Glow", color);
}

Image& AddRays(RectTransform& parent, std::string name, const Box& box, Color color) {
    Image& rays = AddLight(parent, std::move(name), box, "Light/Rays", color);
    // One turn in 30 seconds.
    rays.Rt().Add<Spin>(12.f);
    return rays;
}

Image& AddSpinner(RectTransform& parent, std::string name, const Box& box, Color color) {
    Image& spinner = AddPicture(parent, std::move(name), box, theme::Art("Surfaces/Spinner"), color);
    // One turn a second.
    spinner.Rt().Add<Spin>(360.f);
    return spinner;
}

std::shared_ptr<Sprite> StarSprite() {
    return Resources::Load<Sprite>("World/Pickups/star");
}

std::shared_ptr<Sprite> GemSprite() {
    return Resources::Load<Sprite>("World/Pickups/gem");
}

std::shared_ptr<Sprite> HeroPortrait(std::string_view pose) {
    return Resources::Load<Sprite>(game::TendrioSkinCatalog::SkinPathPrefix + ("blue-" + std::string(pose)));
}

IconAndText AddCurrencyPill(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> icon,
                            std::string iconName) {
    RectTransform& pill = AddPill(parent, std::move(name), box.Centered(), theme::Well).Rt();
    // Everything inside is a share of the height. At 40 the icon is 26.4 wide and starts at 8, so
    // it ends at 34.4, and the text starts clear of it at 40 and stops 12 short of the right end.
    const float height = pill.Height() / K;
    const float iconSize = height * 0.66f;
    Image& picture =
        AddPicture(pill, std::move(iconName), at::Left(height * 0.2f, 0, iconSize, iconSize), std::move(icon));
    return {pill, picture, AddText(pill, "Count", at::Fill(height, 0, height * 0.3f, 0), "0", type::Value)};
}

IconAndText AddIconText(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> icon,
                        const Words& words, const Type& type) {
    // The icon is as tall as one line of the text, and the gap follows the type too: 7.6 at a size
    // of 19.
    const float height = type.size * TextLayout::LineHeight;
    RectTransform& line = AddLineUp(parent, std::move(name), box, type.size * 0.4f);
    Image& picture = AddPicture(line, "Icon", at::Center(0, 0, height, height), std::move(icon));
    return {line, picture, AddText(line, "Label", at::Center(0, 0, line.Width() / K, height), words, type)};
}

IconAndText AddNotice(RectTransform& parent, std::string name, std::string_view icon, const Words& words) {
    RectTransform& notice = AddRect(parent, std::move(name), at::Center(0, 0, 300, 120));
    // The icon ends at 60 and the text starts at 70, which leaves it the last 50 of the notice's
    // 120.
    Image& picture = AddIcon(notice, "Icon", at::Top(0, 8, 52, 52), icon, theme::Rim.WithAlpha(1));
    return {notice, picture,
            AddText(notice, "Label", at::Row(70, 50, 0), words, type::Body.In(theme::Dim).Aligned(TextAlignment::Top))};
}

Label& AddChip(RectTransform& parent, std::string name, const Box& box, const Words& words, Color color) {
    constexpr Type ChipText{game::FontWeight::ExtraBold, 14, theme::DarkInk, 0.08f};
    return AddText(AddPill(parent, std::move(name), box.Centered(), color).Rt(), "Label", at::Fill(10, 0, 10, 0), words,
                   ChipText);
}

Image& AddProgressBar(RectTransform& parent, std::string name, const Box& box, Color color) {
    RectTransform& track = AddPill(parent, std::move(name), box, theme::Well).Rt();
    // Inset by 2, so that an edge of the dark track shows around a full bar. The fill amount is
    // left for the view to set.
    Image& fill = AddImage(track, "Fill", at::Fill(2), theme::Art("Surfaces/Bar"), color);
    fill.SetFillMethod(FillMethod::Horizontal);
    return fill;
}

Image& AddProgressRing(RectTransform& parent, std::string name, const Box& box, Color color) {
    // Track and fill share one sprite and one rect, so the coloured part lies exactly over the
    // faint one.
    const auto ring = theme::Art("Surfaces/Ring");
    RectTransform& track = AddPicture(parent, std::move(name), box, ring, theme::Ink.WithAlpha(0.14f)).Rt();
    Image& fill = AddPicture(track, "Fill", at::Fill(), ring, color);
    fill.SetFillMethod(FillMethod::Radial);
    return fill;
}

} // namespace tendrio::scenes
