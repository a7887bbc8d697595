/*
 * Small operations set the scale, place, colour or visibility of a piece, and do so only if its
 * handle is filled. The sizing ones end in the `Fit` that takes a `Vector2`, which divides the
 * wanted size by the sprite's own to get a scale. A sprite must therefore be in place before its
 * piece is sized.
 */
#include "game/rendering/views/Pieces.h"

#include <algorithm>

namespace tendrio::game {
namespace {

float ScaleFor(float wanted, float natural) {
    // A sprite without extent keeps scale 1, which avoids a division by zero; 32 wanted from 64
    // gives 0.5.
    return natural > 0 ? wanted / natural : 1;
}

} // namespace

void Fit(const SpritePiece& piece, Vector2 size, Color color) {
    if (!piece || !piece->GetSprite()) return;
    const Vector2 natural = piece->GetSprite()->Size();
    piece->GetTransform().SetLocalScale({ScaleFor(size.x, natural.x), ScaleFor(size.y, natural.y), 1});
    piece->SetColor(color);
}

void Fit(const SpritePiece& piece, float diameter, Color color) {
    Fit(piece, Vector2::Splat(diameter), color);
}

void FitUniform(const SpritePiece& piece, float diameter, Color color) {
    if (!piece || !piece->GetSprite()) return;
    const Vector2 natural = piece->GetSprite()->Size();
    // One factor from the longer side serves both axes: 40 by 80 fitted to 40 becomes 20 by 40.
    Fit(piece, natural * ScaleFor(diameter, std::max(natural.x, natural.y)), color);
}

void Place(const SpritePiece& piece, Vector3 position, float degrees) {
    if (!piece) return;
    piece->GetTransform().SetLocalPosition(position);
    piece->GetTransform().SetLocalAngle(degrees);
}

void Show(const SpritePiece& piece, bool shown) {
    if (piece) piece->SetEnabled(shown);
}

void SwapSprite(const SpritePiece& piece, const SharedSprite& sprite) {
    // Sprites are compared by pointer, so asking for the present one every frame sets nothing.
    if (piece && sprite && piece->GetSprite() != sprite) piece->SetSprite(sprite);
}

void Turn(const Handle<Transform>& group, float canvasRadians) {
    if (group) group->SetLocalAngle(Canvas::Rot(canvasRadians));
}

void SetEnds(const LinePiece& line, Vector3 from, Vector3 to) {
    if (line) line->SetPositions(from.XY(), to.XY());
}

SpriteRenderer& AddSpritePiece(GameObject& parent, std::string name, int order, SharedSprite sprite) {
    auto& renderer = parent.AddChildWith<SpriteRenderer>(std::move(name));
    renderer.SetSortingOrder(order);
    renderer.SetSprite(std::move(sprite));
    return renderer;
}

SharedSprite MakeGradientSprite(int rows) {
    return Sprite::Create(Texture::Create(1, rows), {.pixelsPerUnit = 1});
}

} // namespace tendrio::game
