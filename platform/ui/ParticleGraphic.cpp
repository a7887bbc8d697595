/*
 * Pairs the element with a particle system on attaching, turns off that system's drawing by the
 * camera, and draws its particles through the UI painter instead.
 */
#include "platform/ui/ParticleGraphic.h"

#include "platform/ui/Painter.h"

namespace tendrio {

void ParticleGraphic::OnAttach() {
    Graphic::OnAttach();
    SetRaycastTarget(false);
    _particles = Owner().GetOrAddComponent<ParticleSystem>();
    _particles->SetDrawnByCamera(false);
}

void ParticleGraphic::Draw(Painter& painter, const Rect&) {
    if (_particles) _particles->DrawParticles(painter.List(), painter.Shade(GetColor()));
}

} // namespace tendrio
