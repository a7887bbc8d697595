/*
 * Gives graphics tests a small world, a camera over it and ways to compare pixels with colours.
 * Stage starts a host, builds a root object with a camera and lets tests add components, whose
 * look is read back through screenshots. Shows() matches a pixel against a colour, and the texture
 * helpers supply plain or patterned images.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"

namespace tendrio {

inline constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

// googletest finds this by name when a check fails; the unary plus prints the bytes as numbers and
// not as characters.
inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

MATCHER_P(Shows, expected, "is about " + testing::PrintToString(Color32::From(expected))) {
    const Color32 wanted = Color32::From(expected);
    // Allows 3 steps of 255 for rounding and leaves alpha out.
    return std::abs(arg.r - wanted.r) <= 3 && std::abs(arg.g - wanted.g) <= 3 && std::abs(arg.b - wanted.b) <= 3;
}

/// `paint` gives the colour of each texel.
template <class Painter>
std::shared_ptr<Texture> MakeTexture(int width, int height, Painter paint) {
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(Color32::From(paint(x, y)));
    }
    auto texture = Texture::Create(width, height);
    texture->SetPixels(pixels);
    return texture;
}

inline std::shared_ptr<Texture> PlainTexture(Color color = Color::White()) {
    return MakeTexture(1, 1, [&](int, int) { return color; });
}

/// A black world under a camera for which a unit is a pixel of the default screen.
class Stage : public testing::Test {
protected:
    Stage() {
        // Half the height of the view: 844 units on 844 pixels. Centred at (195, 422), the view
        // starts with world (0, 0) in its corner.
        camera.SetOrthographicSize(422);
        camera.GetTransform().SetLocalPosition({195, 422});
    }

    template <class T>
    T& Add(Vector2 position) {
        T& component = root.AddChildWith<T>("Thing");
        component.GetTransform().SetLocalPosition(position);
        return component;
    }

    SpriteRenderer& AddSquare(Vector2 centre, float side, Color color) {
        auto& square = Add<SpriteRenderer>(centre);
        square.SetSprite(unitSquare);
        square.SetColor(color);
        square.GetTransform().SetLocalScale(side);
        return square;
    }

    PostProfile& EnablePostPass() {
        auto& volume = Add<PostProcessVolume>({});
        volume.SetProfile(std::make_shared<PostProfile>());
        camera.SetRenderPostProcessing(true);
        return *volume.Profile();
    }

    static Color32 PixelAt(int x, int y) { return Screenshot::Take().Pixel(x, y); }

    HeadlessHost host;
    // Members are built in this order: camera needs root, and the host stands before both.
    GameObject& root = GameObject::Create("Root");
    Camera& camera = root.AddChildWith<Camera>("Camera");
    std::shared_ptr<Sprite> unitSquare = Sprite::Create(PlainTexture(), {.pixelsPerUnit = 1});
};

} // namespace tendrio
