#pragma once

#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace tendrio {

/// Shows the `ParticleSystem` of its element, which it adds if need be, as part of the UI: in the element's place in
/// the tree, faded and clipped with it, around its pivot and in canvas units. It catches no taps.
class ParticleGraphic final : public Graphic {
public:
    ParticleSystem& Particles() const { return *_particles; }

    void Draw(Painter& painter, const Rect& rect) override;

private:
    void OnAttach() override;

    Handle<ParticleSystem> _particles;
};

} // namespace tendrio
