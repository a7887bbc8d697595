#pragma once

#include <memory>

#include "game/rendering/Canvas.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

/// What the views do to the pieces of their templates. Sizes are in canvas units, never in pixels. A template may lack
/// any piece, so each of these does nothing to one that is missing.
namespace tendrio::game {

using SpritePiece = Handle<SpriteRenderer>;
using LinePiece = Handle<LineRenderer>;
using SharedSprite = std::shared_ptr<Sprite>;

/// Stretches the piece to `size` and tints it.
void Fit(const SpritePiece& piece, Vector2 size, Color color);
void Fit(const SpritePiece& piece, float diameter, Color color);
/// The same, keeping the sprite's shape: its longer side becomes `diameter`.
void FitUniform(const SpritePiece& piece, float diameter, Color color);

/// In the piece's parent, with y up and counter-clockwise degrees.
void Place(const SpritePiece& piece, Vector3 position, float degrees = 0);
void Show(const SpritePiece& piece, bool shown);
/// An empty sprite leaves the present one.
void SwapSprite(const SpritePiece& piece, const SharedSprite& sprite);
void Turn(const Handle<Transform>& group, float canvasRadians);
void SetEnds(const LinePiece& line, Vector3 from, Vector3 to);

/// A new child of `parent` that draws `sprite`.
SpriteRenderer& AddSpritePiece(GameObject& parent, std::string name, int order, SharedSprite sprite = nullptr);
/// A sprite one texel wide and `rows` high, to be filled with a vertical gradient.
SharedSprite MakeGradientSprite(int rows);

} // namespace tendrio::game
