#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Graphic.h"

namespace tendrio {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

/// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

struct Gradient {
    Color top;
    Color bottom;
};

/// A sprite in the element's rect, tinted by the colour; with no sprite, a plain rectangle.
class Image final : public Graphic {
public:
    Image() = default;
    explicit Image(Color color);
    /// A sprite with a border starts out sliced.
    explicit Image(std::shared_ptr<Sprite> sprite, Color color = {});

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }

    /// For simple and filled images: the largest undistorted picture that fits the rect, lined up on the pivot.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    /// For sliced and tiled images. A pixel of a sprite with 100 pixels a unit is one canvas unit; 2 halves that.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    /// Also makes the image a filled one. `reversed` fills from the other side, or counter-clockwise.
    void SetFillMethod(FillMethod method, bool reversed = false);
    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    /// Multiplies the colour from the rect's top to its bottom.
    const std::optional<Gradient>& GetGradient() const { return _gradient; }
    void SetGradient(std::optional<Gradient> gradient) { _gradient = gradient; }

    /// Adds light instead of covering, for glows.
    void SetAdditive(bool additive) { _additive = additive; }

    /// Takes over everything that decides how `source` looks.
    void CopyLookOf(const Image& source);

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void Draw(Painter& painter, const Rect& rect) override;

private:
    float SpritePixelSize() const;
    Vector2 NaturalSize() const;
    Rect PictureRect(const Rect& rect) const;

    std::shared_ptr<Sprite> _sprite;
    std::optional<Gradient> _gradient;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    float _pixelsPerUnitMultiplier = 1;
    bool _fillReversed = false;
    bool _preserveAspect = false;
    bool _additive = false;
};

} // namespace tendrio
