/*
 * Drives bloom, colours, vignette and chromatic aberration of a shared profile from one energy
 * value. The settings found on attaching are copied once, and each change is computed from those
 * copies, so repeated calls do not build on one another.
 */
#include "game/driver/setup/FenkPostFx.h"

#include "platform/graphics/PostProcessVolume.h"

namespace tendrio::game {
namespace {

constexpr float PrewarmChroma = 0.012f;
constexpr float PeakChroma = 0.4f;
constexpr Color PeakVignette{0.16f, 0.04f, 0, 1};

} // namespace

std::optional<FenkPostFx> FenkPostFx::Attach(const PostProcessVolume* volume) {
    if (!volume || !volume->Profile()) return std::nullopt;
    return FenkPostFx(volume->Profile());
}

FenkPostFx::FenkPostFx(std::shared_ptr<PostProfile> profile)
    : _profile(std::move(profile)),
      _bloom(_profile->bloom.value_or(Bloom{})),
      _color(_profile->colorAdjustments.value_or(ColorAdjustments{})),
      _vignette(_profile->vignette.value_or(Vignette{})) {
    // Gets past the test for an unchanged energy because `_applied` starts at -1, and so writes
    // the resting values at once, with a chromatic aberration of 0.012 instead of none.
    SetEnergy(0);
}

void FenkPostFx::SetEnergy(float energy) {
    // The energy rests through most frames, and the overrides are then left as they are.
    constexpr float Unchanged = 0.001f;
    energy = Clamp01(energy);
    // Compared with the last energy written, so a slow drift adds up until it is applied.
    if (std::abs(energy - _applied) < Unchanged) return;
    _applied = energy;

    const auto toward = [energy](auto& value, auto peak) { value = Lerp(value, peak, energy); };

    Bloom& bloom = _profile->bloom.emplace(_bloom);
    // A found intensity of 1.2 peaks at 2.78, so energy 0.5 gives 1.99.
    toward(bloom.intensity, bloom.intensity * 1.9f + 0.5f);
    toward(bloom.threshold, bloom.threshold * 0.78f);

    ColorAdjustments& color = _profile->colorAdjustments.emplace(_color);
    toward(color.saturation, color.saturation + 26);
    toward(color.postExposure, color.postExposure + 0.08f);

    Vignette& vignette = _profile->vignette.emplace(_vignette);
    toward(vignette.intensity, vignette.intensity + 0.3f);
    toward(vignette.color, PeakVignette);

    _profile->chromaticAberration = ChromaticAberration{Lerp(PrewarmChroma, PeakChroma, energy)};
}

} // namespace tendrio::game
