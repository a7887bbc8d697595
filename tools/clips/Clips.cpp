/*
 * Paints two clips, an intro and a looping duel, each as a function of the time alone. The paint
 * functions turn time into progress, counted in swings, and pass that on to the drawing of course
 * and heroes. They draw from back to front, and a LookAt holds for the draws after it until the
 * next one, so the order of calls decides both what covers what and which camera applies.
 */
#include "tools/clips/Clips.h"

#include <array>

#include "tools/clips/Course.h"

namespace tendrio::clips {
namespace {

const Skin Player{"blue", Color::Rgb(0x6e82ff), Color::Rgb(0x70f7ff)};
const Skin Rival{"pink", Color::Rgb(0xff5096), Color::Rgb(0xff59b3)};
constexpr Vector2 ScreenCentre{ShaftWidth / 2, ShaftHeight / 2};
constexpr Color SkyTop = Color::Rgb(0x0d0f26);
constexpr Color SkyBottom = Color::Rgb(0x040510);

/// Eases from 0 to 1 between two moments.
float Between(float start, float end, float time) {
    return SmoothStep(0, 1, InverseLerp(start, end, time));
}

// The intro: the hero wakes, dives through three biomes and comes to rest above the title.
constexpr float IntroSeconds = 5.4f;
constexpr float Wakes = 0.8f;
constexpr float Dives = 1.0f;
constexpr float Rests = 4.0f;
// A whole number, so that the hero ends up hanging straight below a crystal.
constexpr float IntroSwings = 3;

void DrawIntroBiomes(Stage& stage, float progress) {
    constexpr std::array Biomes{"midnight", "ember", "verdant", "midnight"};
    const float depth = progress * CrystalSpacing;
    const Scroll scroll{depth * 0.15f, depth * 0.5f, depth * 0.7f};
    // Capped at 2 so that leaving + 1 stays a valid index when progress reaches 3. At progress
    // 1.425, ember and verdant are both drawn at half strength.
    const auto leaving = std::min(static_cast<std::size_t>(progress), Biomes.size() - 2);
    const float change = Between(0.25f, 0.6f, progress - static_cast<float>(leaving));
    DrawBiome(stage, Biomes[leaving], scroll, 1 - change);
    DrawBiome(stage, Biomes[leaving + 1], scroll, change);
}

void DrawSnores(Stage& stage, Vector2 hero, float time) {
    for (const float offset : {0.0f, 0.33f, 0.66f}) {
        // A mark lives 1 / 0.6 = 1.67 seconds; the sine is 0 at both ends, which hides the jump
        // back to its start.
        const float age = Repeat(time * 0.6f + offset, 1);
        const float alpha = std::sin(Pi * age) * (1 - Between(Wakes - 0.1f, Wakes + 0.1f, time));
        stage.Draw("World/Effects/sleep-mark",
                   {hero + Vector2{20 + 14 * age, -14 - 36 * age}, Vector2::Splat(8 + 10 * age), 0.2f},
                   Color::Rgb(0xc9fbff, alpha));
    }
}

void DrawTitle(Stage& stage, float shown) {
    const Vector2 centre{ScreenCentre.x, 610 - 20 * shown};
    stage.LookAt(ScreenCentre, 1);
    stage.Draw("World/Effects/glow", {centre, {460, 190}}, Color::Rgb(0x3b6fff, 0.3f * shown));
    stage.Draw("Clips/title", {centre, Vector2{340, 85} * (1.15f - 0.15f * shown)}, Color::Rgb(0x8ff6ff, shown));
}

void PaintIntro(Stage& stage, float time) {
    const float progress = IntroSwings * Between(Dives, Rests, time);
    const float opening = 1 - Between(Wakes, Dives + 0.7f, time);
    const float closing = Between(Rests - 0.7f, Rests + 0.2f, time);
    // The opening fades between 0.8 and 1.7 seconds and the closing grows between 3.3 and 4.2, so
    // they do not overlap and the sum stays within 0 to 1.
    const float closeUp = opening + closing;
    const float zoom = 1.1f + opening * (2.1f - 0.3f * time) + closing * (0.5f + 0.08f * time);
    const Vector2 hero = HeroAt(progress);
    const Vector2 following{ScreenCentre.x, progress * CrystalSpacing + 150};

    stage.Fill(SkyTop, SkyBottom);
    stage.LookAt(ScreenCentre, 1 + 0.04f * closeUp);
    DrawIntroBiomes(stage, progress);
    stage.LookAt(Lerp(following, hero - Vector2{0, 35 * opening + 20 * closing}, closeUp), zoom);
    DrawCourse(stage, progress, Between(0, 1, 1 - closeUp));
    const float sway = 0.03f * std::sin(4 * time) * closeUp;
    // The empty pose lets DrawHero choose one and add the trail, so the trail shows only during
    // the dive.
    DrawHero(stage, Player, progress + sway,
             time < Wakes   ? "sleeping"
             : time < Dives ? "normal"
             : time > Rests ? "icon"
                            : "");
    DrawSnores(stage, hero, time);
    DrawTitle(stage, Between(Rests - 0.2f, Rests + 0.4f, time));

    const Color night = Color::Black().WithAlpha(1 - Between(0, 0.35f, time));
    if (night.a > 0) stage.Fill(night, night);
}

// The duel: two heroes trade the lead. Every layer moves by whole periods, so the clip loops.
constexpr float DuelSeconds = 4.4f;
constexpr float DuelSwings = 4;

void PaintDuel(Stage& stage, float time) {
    const float lap = time / DuelSeconds;
    // Runs from 4 to 8. Starting above 0 gives DrawCourse its full three crystals above the
    // nearest one, and an even number of swings brings the crystals back to the same sides at the
    // loop.
    const float pace = DuelSwings * (1 + lap);
    const float lead = 0.24f * std::cos(2 * Pi * lap);

    stage.Fill(SkyTop, SkyBottom);
    stage.LookAt({ScreenCentre.x, 260}, 1);
    DrawBiome(stage, "midnight", {0, lap * ShaftHeight, lap * 2 * DecorHeight}, 1);
    stage.LookAt({ScreenCentre.x, pace * CrystalSpacing + 70}, 1);
    // The course follows whichever hero leads, so a star bursts for the first to reach it.
    DrawCourse(stage, pace + std::abs(lead), 1);
    DrawHero(stage, Rival, pace - lead);
    DrawHero(stage, Player, pace + lead);
}

constexpr std::array All{
    Clip{"Intro", {ShaftWidth, ShaftHeight}, IntroSeconds, PaintIntro},
    Clip{"ChallengerPreview", {ShaftWidth, ShaftWidth}, DuelSeconds, PaintDuel},
};

} // namespace

std::span<const Clip> Clips() {
    return All;
}

} // namespace tendrio::clips
