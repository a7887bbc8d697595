/*
 * Creates the rects, labels and rounded sprites of cards built in code, and converts between
 * design units, screen pixels and canvas units. Label settles a weight, gets its font from FontFor
 * and adds the component to a new rect. Loaded fonts and the two shared sprites are kept by
 * ProcessState. ScaleTree multiplies a finished tree by K in place, so it has to come after the
 * layout and run once.
 */
#include "game/ui/kit/UiKit.h"

#include <algorithm>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Shadow.h"

namespace tendrio::game::UiKit {
namespace {

const std::map<FontWeight, std::string_view> FontPaths{
    {FontWeight::Regular, "Fonts/NewFont/NunitoSans-Regular SDF"},
    {FontWeight::SemiBold, "Fonts/NewFont/NunitoSans-SemiBold SDF"},
    {FontWeight::Bold, "Fonts/NewFont/NunitoSans-Bold SDF"},
    {FontWeight::ExtraBold, "Fonts/NewFont/NunitoSans-ExtraBold SDF"},
    {FontWeight::Display, "Fonts/TendrioFont/Cinzel-VariableFont_wght SDF"},
    {FontWeight::DisplayBold, "Fonts/TendrioFont/cinzel.bold SDF"},
};

struct FontCache {
    std::map<FontWeight, Font*> fonts;
};

struct RoundedSprites {
    std::shared_ptr<Sprite> hud = MakeRoundedSprite(64, 18);
    std::shared_ptr<Sprite> button = MakeRoundedSprite(64, 19);
};

// Converts screen pixels by the ratio of the heights: 100 pixels on a screen 2400 high are 80
// units on a canvas 1920 high. A rect with a height of 1 or less counts as not laid out yet and is
// replaced by CanvasHeight, and a negative inset becomes 0.
float InsetInCanvas(const RectTransform* canvasRect, float pixels) {
    if (Screen::Height() <= 0) return 0;
    const float height = canvasRect && canvasRect->Height() > 1 ? canvasRect->Height() : CanvasHeight;
    return std::max(0.f, height * pixels / Screen::Size().y);
}

void ScaleType(tendrio::Label& label) {
    label.SetFontSize(label.FontSize() * K);
    label.SetCharacterSpacing(label.CharacterSpacing() * K);
    // The range has to grow with the size, or auto sizing would pull the text back to its design
    // size.
    if (const AutoSize range = label.GetAutoSize(); range.enabled) label.SetAutoSize(range.min * K, range.max * K);
}

} // namespace

float WidthFit(const RectTransform* canvasRect) {
    const float width = canvasRect ? canvasRect->Width() : 0;
    // A canvas 810 wide gives 0.75, one 1440 wide gives 1. A missing rect or one without a real
    // width also gives 1, which keeps later divisions by the fit away from 0.
    return width <= 1 ? 1 : std::min(1.f, width / CanvasWidth);
}

float SafeAreaTop(const RectTransform* canvasRect) {
    // The screen's y runs upwards, so the top inset is what remains above the safe area: 2400 -
    // 2300 = 100 pixels.
    return InsetInCanvas(canvasRect, Screen::Size().y - Screen::SafeArea().Max().y);
}

float SafeAreaBottom(const RectTransform* canvasRect) {
    return InsetInCanvas(canvasRect, Screen::SafeArea().y);
}

Font* FontFor(FontWeight weight) {
    // Throws for Auto, which has no path, so ResolveWeight must have replaced it before.
    const std::string_view path = FontPaths.at(weight);
    // The entry is made before the load and stays null if that fails, so a missing font is neither
    // loaded nor reported again.
    const auto [entry, isNew] = ProcessState<FontCache>().fonts.try_emplace(weight);
    if (isNew) {
        entry->second = Font::Load(path);
        if (!entry->second) Log::Warning("UiKit: font not found at Resources/{}; the default font is used.", path);
    }
    return entry->second;
}

Font* DisplayBoldFont() {
    return FontFor(FontWeight::DisplayBold);
}

// Italic is tested before bold, so bold italic text gets Regular. Bold alone gets Regular at size
// 10 and Bold at 11, and plain text gets SemiBold.
FontWeight ResolveWeight(FontWeight requested, FontStyle style, float size) {
    constexpr float TooSmallForBold = 10;
    if (requested != FontWeight::Auto) return requested;
    if (HasFlag(style, FontStyle::Italic)) return FontWeight::Regular;
    if (!HasFlag(style, FontStyle::Bold)) return FontWeight::SemiBold;
    return size <= TooSmallForBold ? FontWeight::Regular : FontWeight::Bold;
}

std::shared_ptr<Sprite> HudSprite() {
    return ProcessState<RoundedSprites>().hud;
}

std::shared_ptr<Sprite> ButtonSprite() {
    return ProcessState<RoundedSprites>().button;
}

std::shared_ptr<Sprite> MakeRoundedSprite(int size, int radius) {
    std::vector<Color32> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t alpha = InsideRounded(x, y, size, size, radius) ? 255 : 0;
            pixels.push_back({255, 255, 255, alpha});
        }
    }
    const auto texture = Texture::Create(size, size);
    texture->SetName("FenkRounded" + std::to_string(radius));
    texture->SetPixels(pixels);
    const auto border = static_cast<float>(radius);
    // The border equals the radius, so slicing leaves the corners unstretched. A size of 64 with a
    // radius of 18 keeps a middle of 28 pixels to stretch.
    return Sprite::Create(texture, {.border = {border, border, border, border}});
}

bool InsideRounded(int x, int y, int w, int h, int r) {
    // Tells how far a pixel's centre lies inside the corner band at either end, and 0 between
    // them. For a length of 64 and a radius of 18, pixels 0 and 63 both give 17.5 and pixel 30
    // gives 0. The corner pixel is then outside, as 17.5² + 17.5² = 612.5 exceeds 18² = 324.
    const auto intoCorner = [r](int pixel, int length) {
        const double center = pixel + 0.5;
        return center < r ? r - center : std::max(0.0, center - (length - r));
    };
    const double dx = intoCorner(x, w);
    const double dy = intoCorner(y, h);
    return dx * dx + dy * dy <= r * r;
}

RectTransform& NewRect(std::string name, Transform& parent) {
    return RectTransform::Create(std::move(name), parent);
}

tendrio::Label& Label(Transform& parent, std::string name, std::string_view text, float size, Color color,
                      FontStyle style, TextAlignment align, FontWeight weight) {
    Font* font = FontFor(ResolveWeight(weight, style, size));
    // The chosen cut already carries the weight, so the flag would embolden it again. Without a
    // font the flag stays, and the default font can still show bold.
    if (font) style = Without(style, FontStyle::Bold);
    auto& label =
        NewRect(std::move(name), parent)
            .Add<tendrio::Label>(text, TextStyle{.font = font, .size = size, .style = style, .alignment = align});
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

void Stretch(RectTransform& rt, float padX, float padY) {
    rt.Stretch(Padding::Symmetric(padX, padY));
}

void TopAnchor(RectTransform& rt, float top, float h, float w) {
    rt.Place(anchor::Top, {0, -top}, {w, h});
}

void CenterAnchor(RectTransform& rt, float w, float h) {
    // CenterText takes the height before the width, the reverse of this function.
    CenterText(rt, 0, h, w);
}

void CenterText(RectTransform& rt, float yOffset, float h, float w) {
    rt.Place(anchor::Center, {0, yOffset}, {w, h});
}

void ScaleTree(RectTransform& root) {
    root.SetAnchoredPosition(root.AnchoredPosition() * K).SetSizeDelta(root.SizeDelta() * K);
    if (auto* label = root.GetComponent<tendrio::Label>()) ScaleType(*label);
    if (auto* outline = root.GetComponent<Outline>()) outline->SetEffectDistance(outline->EffectDistance() * K);
    // Reaches all descendants, so a separate call on a child would convert it twice.
    for (const GameObject* child : root.Owner().Children()) ScaleTree(RectTransform::Of(*child));
}

} // namespace tendrio::game::UiKit
