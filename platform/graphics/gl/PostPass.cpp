/*
 * Turns a rendered scene into the finished picture. BeginScene directs drawing into the scene
 * texture, PrepareGlow takes its bright parts into a small texture and blurs them there, and
 * Composite combines both with the colour adjustments. They must run in that order, and BeginScene
 * also compiles the programs that the others use. PrepareGlow leaves a small target and its
 * viewport bound, so the caller has to bind the destination before Composite.
 */
#include "platform/graphics/gl/PostPass.h"

#include <algorithm>
#include <cmath>

namespace tendrio::gl {
namespace {

/// A quarter of the picture on a plain display. It is fixed so that the glow looks the same at any resolution.
constexpr int GlowHeight = 211;
// Scaling light by k is scaling display values by k to the power 1 / 2.2; the vignette, its colour
// and the exposure are all converted this way, since the composite works on display values.
constexpr float DisplayGamma = 2.2f;

// With a threshold of 0.5 the knee is about 0.25: brightness up to 0.25 gives nothing, 0.5 gives
// about 0.06, and from 0.75 on the result is simply brightness minus threshold. Dividing by the
// brightness keeps the hue, and the small constant keeps black from dividing by zero.
constexpr std::string_view HighlightsShader = R"(
uniform sampler2D source;
uniform vec2 reach;
uniform float threshold;
in vec2 uv;
out vec4 pixel;

// The light above the threshold, eased in over a knee. Squaring stands in for the display's gamma.
vec3 Highlight(float x, float y) {
    vec3 color = texture(source, uv + reach * vec2(x, y)).rgb;
    vec3 light = color * color;
    float brightness = max(light.r, max(light.g, light.b));
    float knee = threshold * 0.5 + 1e-4;
    float eased = clamp(brightness - threshold + knee, 0.0, 2.0 * knee);
    return light * max(brightness - threshold, eased * eased / (4.0 * knee)) / (brightness + 1e-4);
}

void main() {
    vec3 sum = Highlight(-1.0, -1.0) + Highlight(1.0, -1.0) + Highlight(-1.0, 1.0) + Highlight(1.0, 1.0);
    pixel = vec4(sum * 0.5, 1.0);
})";

// The weights add up to 1 (0.28 + 2 * 0.36), so blurring neither brightens nor dims. The vignette
// is computed from the position and not sampled, so the second pass writes it afresh instead of
// blurring it.
constexpr std::string_view BlurShader = R"(
uniform sampler2D source;
uniform vec2 stride;
uniform vec2 vignette;
in vec2 uv;
out vec4 pixel;

vec3 Pair(float strides) {
    return texture(source, uv - stride * strides).rgb + texture(source, uv + stride * strides).rgb;
}

void main() {
    vec3 glow = texture(source, uv).rgb * 0.28 + Pair(1.0) * 0.21 + Pair(2.0) * 0.11 + Pair(3.0) * 0.04;
    vec2 fromCentre = (uv - 0.5) * vignette.x;
    pixel = vec4(glow, pow(max(1.0 - dot(fromCentre, fromCentre), 1e-4), vignette.y));
})";

// The colour is capped at 1 before the S-curve, which turns downwards again beyond that. The curve
// takes 0.25 to about 0.16 and leaves 0, 0.5 and 1 in place. The fringe shift is zero at the
// centre and grows with the cube of the distance; green stays where it is, while red and blue move
// apart.
constexpr std::string_view CompositeShader = R"(
uniform sampler2D source;
uniform sampler2D glowAndVignette;
uniform sampler2D over;
uniform vec3 glowTint;
uniform vec3 vignetteColor;
uniform float exposure, contrast, saturation, fringe;
in vec2 uv;
out vec4 pixel;

void main() {
    vec3 color = texelFetch(source, ivec2(uv * vec2(textureSize(source, 0))), 0).rgb;
#ifdef FRINGES
    vec2 fromCentre = uv * 2.0 - 1.0;
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * fringe;
    color.r = texture(source, uv + shift).r;
    color.b = texture(source, uv - shift).b;
#endif
    vec4 soft = texture(glowAndVignette, uv);
    color = min((color + soft.rgb * glowTint) * mix(vignetteColor, vec3(1.0), soft.a) * exposure, 1.0);
    // An S-curve, where a straight line would crush the cave's dark tones to black.
    color = mix(color, color * color * (3.0 - 2.0 * color), contrast);
    color = mix(vec3(dot(color, vec3(0.2126, 0.7152, 0.0722))), color, saturation);
#ifdef OVER
    // Saturation can push a channel past either end, which a framebuffer would clip before blending.
    vec4 above = texelFetch(over, ivec2(uv * vec2(textureSize(over, 0))), 0);
    color = above.rgb + clamp(color, 0.0, 1.0) * (1.0 - above.a);
#endif
    pixel = vec4(color, 1.0);
})";

void SetColor(GLint uniform, Color color, float gain = 1) {
    glUniform3f(uniform, color.r * gain, color.g * gain, color.b * gain);
}

/// What to multiply display values by, to dim light by `share`.
Color AsFilter(Color share) {
    // A share of 0.5 becomes about 0.73.
    const auto encode = [](float channel) { return std::pow(channel, 1 / DisplayGamma); };
    return {encode(share.r), encode(share.g), encode(share.b)};
}

Vector2 TexelSize(const RenderTarget& target) {
    return {1 / static_cast<float>(target.Width()), 1 / static_cast<float>(target.Height())};
}

} // namespace

// The order has to match the indices used in Composite: first fringes, then a picture on top.
// Program cannot be copied, so the array is built in place.
PostPass::Programs::Programs()
    : highlights(ViewportTriangle, HighlightsShader),
      blur(ViewportTriangle, BlurShader),
      composite{
          {{Program(ViewportTriangle, CompositeShader), Program(ViewportTriangle, CompositeShader, "#define OVER\n")},
           {Program(ViewportTriangle, CompositeShader, "#define FRINGES\n"),
            Program(ViewportTriangle, CompositeShader, "#define FRINGES\n#define OVER\n")}}} {}

void PostPass::BeginScene(int width, int height) {
    if (!_programs) _programs.emplace();
    _scene.Begin(width, height);
}

void PostPass::PrepareGlow(const PostProfile& profile) {
    const Bloom bloom = profile.bloom.value_or(Bloom{});
    const Vignette vignette = profile.vignette.value_or(Vignette{});
    // This also gives the glow texture its size, which TexelSize divides by below.
    ExtractHighlights(bloom);
    // A scatter of 0 samples every texel and 1 every second one, so the blur reaches 3 to 6 texels
    // to each side.
    const Vector2 stride = TexelSize(_glow) * std::lerp(1.0f, 2.0f, bloom.scatter);
    // A horizontal and a vertical pass of 7 samples each do the work of 49. The second texture is
    // needed because a texture cannot be read while it is drawn into.
    Blur(_glow, _halfBlurred, {stride.x, 0}, vignette);
    Blur(_halfBlurred, _glow, {0, stride.y}, vignette);
}

void PostPass::ExtractHighlights(const Bloom& bloom) {
    // The width follows the scene's shape: 1920 by 1080 gives 375 by 211. A very narrow scene
    // still gets one column.
    _glow.Begin(std::max(1, GlowHeight * _scene.Width() / _scene.Height()), GlowHeight);
    const Program& program = _programs->highlights;
    program.Use();
    BindTexture(0, _scene.Texels());
    // For a scene four times the glow's size this is one scene texel, so the four bilinear samples
    // together average a block of 4 by 4.
    const Vector2 reach = TexelSize(_glow) / 4;
    glUniform2f(program.Uniform("reach"), reach.x, reach.y);
    // Squared because the shader compares it with squared colours: 0.9 becomes 0.81.
    glUniform1f(program.Uniform("threshold"), bloom.threshold * bloom.threshold);
    FillViewport();
}

void PostPass::Blur(const RenderTarget& from, RenderTarget& to, Vector2 stride, const Vignette& vignette) {
    constexpr float FullVignetteReach = 2.4f;
    constexpr float FullVignetteFalloff = 5;
    to.Begin(from.Width(), from.Height());
    const Program& program = _programs->blur;
    program.Use();
    BindTexture(0, from.Texels());
    glUniform2f(program.Uniform("stride"), stride.x, stride.y);
    // At an intensity of 0 the distance from the centre counts as 0 everywhere, the alpha is 1 and
    // nothing darkens.
    glUniform2f(program.Uniform("vignette"), vignette.intensity * FullVignetteReach,
                vignette.smoothness * FullVignetteFalloff / DisplayGamma);
    FillViewport();
}

void PostPass::Composite(const PostProfile& profile, const TextureObject* over) {
    constexpr float GlowGain = 0.75f;
    constexpr float FullFringe = 0.012f;
    // Below this the fringes are a fraction of a pixel wide and not worth two more samples.
    constexpr float FaintestAberration = 0.03f;
    const Bloom bloom = profile.bloom.value_or(Bloom{});
    const ColorAdjustments adjustments = profile.colorAdjustments.value_or(ColorAdjustments{});
    const float aberration = profile.chromaticAberration.value_or(ChromaticAberration{}).intensity;

    // The two conditions convert to 0 or 1 and pick the variant.
    const Program& program = _programs->composite[aberration >= FaintestAberration][over != nullptr];
    program.Use();
    // A sampler uniform starts at 0 after linking, so "source" needs no setting in any of the
    // programs.
    BindTexture(0, _scene.Texels());
    BindTexture(1, _glow.Texels());
    glUniform1i(program.Uniform("glowAndVignette"), 1);
    if (over) {
        BindTexture(2, *over);
        glUniform1i(program.Uniform("over"), 2);
    }
    SetColor(program.Uniform("glowTint"), bloom.tint, bloom.intensity * GlowGain);
    SetColor(program.Uniform("vignetteColor"), AsFilter(profile.vignette.value_or(Vignette{}).color));
    // One stop doubles the light, which multiplies display values by about 1.37.
    glUniform1f(program.Uniform("exposure"), std::exp2(adjustments.postExposure / DisplayGamma));
    // A contrast of 100 applies the full S-curve, and a saturation of -100 leaves only grey.
    glUniform1f(program.Uniform("contrast"), adjustments.contrast / 100);
    glUniform1f(program.Uniform("saturation"), 1 + adjustments.saturation / 100);
    glUniform1f(program.Uniform("fringe"), aberration * FullFringe);
    FillViewport();
}

void PostPass::FillViewport() {
    gl::FillViewport(_noVertices, _counters);
}

} // namespace tendrio::gl
