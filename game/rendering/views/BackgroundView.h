#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// The shaft: a gradient in the biome's colours, and over it three layers of its art that scroll at their own speeds.
/// While the biome changes, the art of both is drawn and cross-faded.
class BackgroundView : public Component {
public:
    /// Each piece tiles vertically; the two far ones alternate.
    struct BiomeArt {
        SharedSprite farA, farB, wallLeft, wallRight, decorLeft, decorRight;
    };

    /// By biome index. A biome without a far piece shows only the gradient.
    std::vector<BiomeArt> art;
    float farAlpha = 0.78f;
    float wallAlpha = 0.46f;
    float decorAlpha = 0.28f;

    /// `blend` runs from 0 to 1 over a change of biome; `cameraY` grows with depth.
    void Apply(Color top, Color mid, Color bottom, int biomeFrom, int biomeTo, float blend, float cameraY);

private:
    struct LayerGroup {
        Handle<GameObject> root;
        std::array<SpritePiece, 3> far, wallL, wallR;
        std::array<SpritePiece, 4> decorL, decorR;
    };

    void OnCreate() override;
    LayerGroup BuildGroup(std::string name, int orderBase);
    void PaintGradient(Color top, Color mid, Color bottom);
    /// Null for a biome that has none.
    const BiomeArt* ArtOf(int biome) const;
    /// Hides the group when there is no art.
    void ApplyGroup(const LayerGroup& group, const BiomeArt* pieces, float alpha, float cameraY) const;

    SpritePiece _gradient;
    std::optional<std::array<Color, 3>> _painted;
    LayerGroup _from, _to;
};

} // namespace tendrio::game
