#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/text/Label.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

/// Four cuts of the text face and two of the display face. `Auto` picks a cut from the style and the size.
enum class FontWeight { Auto, Regular, SemiBold, Bold, ExtraBold, Display, DisplayBold };

/// The toolkit of the cards that are built in code. A piece is laid out in design units, those of a phone 844 high,
/// and converted to canvas units once with `ScaleTree`.
namespace UiKit {

inline constexpr float RefHeight = 844;
inline constexpr float CanvasHeight = 1920;
inline constexpr float CanvasWidth = 1080;
/// Canvas units per design unit.
inline constexpr float K = CanvasHeight / RefHeight;

/// The scale at which content designed `CanvasWidth` wide fits the canvas. It never grows.
float WidthFit(const RectTransform* canvasRect);
/// In canvas units. Without a rect the canvas is taken to be `CanvasHeight` high.
float SafeAreaTop(const RectTransform* canvasRect);
float SafeAreaBottom(const RectTransform* canvasRect);

/// For any weight but `Auto`. None, with one warning, when the font is missing.
Font* FontFor(FontWeight weight);
Font* DisplayBoldFont();
FontWeight ResolveWeight(FontWeight requested, FontStyle style, float size);

/// White rounded squares, to be drawn sliced and tinted.
std::shared_ptr<Sprite> HudSprite();
std::shared_ptr<Sprite> ButtonSprite();
std::shared_ptr<Sprite> MakeRoundedSprite(int size, int radius);
bool InsideRounded(int x, int y, int w, int h, int r);

RectTransform& NewRect(std::string name, Transform& parent);
/// A new label that wraps and lets taps through. Every label can show right-to-left text.
tendrio::Label& Label(Transform& parent, std::string name, std::string_view text, float size, Color color,
                      FontStyle style = FontStyle::Normal, TextAlignment align = TextAlignment::Center,
                      FontWeight weight = FontWeight::Auto);

void Stretch(RectTransform& rt, float padX = 0, float padY = 0);
void TopAnchor(RectTransform& rt, float top, float h, float w);
void CenterAnchor(RectTransform& rt, float w, float h);
void CenterText(RectTransform& rt, float yOffset, float h, float w);

/// Converts the positions, sizes, type and outlines of `root` and all below it from design units to canvas units.
void ScaleTree(RectTransform& root);

} // namespace UiKit
} // namespace tendrio::game
