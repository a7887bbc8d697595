/*
 * Draws one frame of the run as a fixed sequence of calls between the sprite world's `Begin` and
 * `End`. Level positions pass through `GameContext::InView` to become view positions, while the
 * simulation's own `InView` tells whether a height is near enough to the view to be drawn. Power
 * looks go through `PowerLooks` and the rivals' sprites through `ContestPresenter`. Rope and
 * anchors share `HeldAnchor()`, so the anchor marked as held is the one the rope reaches.
 */
#include "game/driver/presenting/WorldPresenter.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/level/hazards/ChronoHazard.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/driver/GameContext.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"
#include "game/driver/opening/TutorialCoach.h"
#include "game/driver/presenting/ContestPresenter.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

constexpr int PrewarmedDots = 640;
/// How far beyond the view's top and bottom a thing is still drawn.
constexpr float CloudMargin = 90;
constexpr float AnchorMargin = 80;
constexpr float SmallMargin = 30;
/// How far the rope and the trail take on the invincible shimmer.
constexpr float InvincibleShimmer = 0.7f;

} // namespace

WorldPresenter::WorldPresenter(const GameContext& game, FenkSpriteWorld& world, const RunEffects& effects,
                               const TutorialCoach& coach, ContestPresenter& contests)
    : _game(game),
      _world(world),
      _effects(effects),
      _coach(coach),
      _contests(contests),
      _dots(world),
      _powers(game, world, effects) {
    // The particle share of the prewarming follows the configured particle cap.
    world.Prewarm(game.cfg.maxParticles, PrewarmedDots);
}

void WorldPresenter::DrawSpriteWorld() {
    BeginFrame();
    _effects.backdrop.Draw(_world);
    DrawSpeedLines();
    _contests.DrawRivalMarkerSprites();
    DrawHazards();
    DrawStars();
    DrawPowerups();
    DrawAnchors();
    DrawCoachCue();
    _contests.DrawGhostSprites();
    _contests.DrawRaceSprites();
    DrawRope();
    DrawTrail();
    // The clock goes in before the hero and the overlays after the particles; moving a call in
    // this list changes what covers what.
    _powers.DrawInvincibilityClock();
    DrawHero();
    DrawParticles();
    if (_effects.DangerProximity() > 0) _world.Danger(_effects.DangerProximity());
    _powers.DrawOverlays();
    _world.End();
}

void WorldPresenter::BeginFrame() {
    constexpr float Still = 0.05f;
    // A pause holds the shake at its strength, and the picture behind the card would tremble on and on.
    const bool shakes = _effects.ScreenShake() > Still && _game.sim.State != GameState::Paused;
    const float shake = shakes ? _effects.ScreenShake() : 0;
    // Each axis gets its own random offset in every frame: a shake of 3 moves the picture by up to
    // 3 either way.
    _world.Begin(Random::Range(-shake, shake), Random::Range(-shake, shake), _game.sim.ambientTime);
}

void WorldPresenter::DrawSpeedLines() {
    // Lines fade in step with their life, from 0.36 down to 0.
    for (const SpeedLine& line : _effects.SpeedLines())
        _world.SpeedLine(line.x, _game.InView(line).y, line.length, line.width, 0.36f * line.life / line.maxLife);
}

void WorldPresenter::DrawHazards() {
    const FenkSim& sim = _game.sim;
    for (const auto& hazard : sim.hazards) {
        const auto [x, sy] = _game.InView(hazard->Center());
        // Each cast relies on `Type()` naming the hazard's real class, so a new hazard type needs
        // a matching case here.
        switch (hazard->Type()) {
            case HazardType::Cloud:
                if (const auto& cloud = static_cast<const CloudHazard&>(*hazard); sim.InView(cloud.y, CloudMargin))
                    _world.Cloud(x, sy, cloud.width, cloud.height, cloud.phase, cloud.hitFlash);
                break;
            case HazardType::Meteor:
                // Round hazards add their own radius to the margin, since `y` is their centre: a
                // radius of 40 is drawn up to 70 beyond the edge.
                if (const auto& rock = static_cast<const MeteorHazard&>(*hazard);
                    sim.InView(rock.y, rock.outerRadius + SmallMargin))
                    _world.Meteor(x, sy, rock.rotation, rock.outerRadius, rock.phase, rock.hitFlash);
                break;
            case HazardType::Chrono:
                if (const auto& glass = static_cast<const ChronoHazard&>(*hazard);
                    sim.InView(glass.y, glass.outerRadius + SmallMargin))
                    _world.ChronoHazard(x, sy, glass.rotation, glass.outerRadius, glass.phase, glass.hitFlash);
                break;
        }
    }
}

void WorldPresenter::DrawStars() {
    for (const Star& star : _game.sim.stars) {
        if (star.collected || !_game.sim.InView(star.y, SmallMargin)) continue;
        const Vector2 at = _game.InView(star);
        _powers.DrawPullGlow(star, at);
        // `DrawThrowTrail` itself tests only the speed. Without this check a moving star that is
        // no longer in flight would still send a tail of zero strength.
        if (star.flightRemaining > 0) _powers.DrawThrowTrail(star, at);
        _world.Star(at.x, at.y, star.phase);
        _powers.DrawPullTail(at, star.pullSpeed, star.fromBomb);
    }
}

void WorldPresenter::DrawPowerups() {
    for (const Powerup& item : _game.sim.powerups) {
        if (item.collected || !_game.sim.InView(item.y, SmallMargin)) continue;
        const Vector2 at = _game.InView(item);
        switch (item.kind) {
            case PowerupKind::Gem: _world.PowerupGem(at.x, at.y, item.radius, item.phase); break;
            case PowerupKind::Shield: _world.PowerupShield(at.x, at.y, item.radius, item.phase); break;
            case PowerupKind::Bottle: _world.PowerupBottle(at.x, at.y, item.radius, item.phase); break;
            case PowerupKind::StarBomb: _world.PowerupStarBomb(at.x, at.y, item.radius, item.phase); break;
            case PowerupKind::Vacuum:
                _world.PowerupVacuum(at.x, at.y, item.radius, item.phase);
                _powers.DrawMagnetSatellites(at, item.phase);
                break;
        }
        // Items pass `false` and so take the vacuum's hue; only stars can carry the bomb's.
        _powers.DrawPullTail(at, item.pullSpeed, false);
    }
}

// While the player is not attached, the anchor remembered in `pausedRopeAnchor` stands in, so rope
// and mark stay visible. The result is null when neither is set, and it owns nothing.
const Anchor* WorldPresenter::HeldAnchor() const {
    const auto& attached = _game.sim.player.attached;
    return (attached ? attached : _game.run.pausedRopeAnchor).get();
}

void WorldPresenter::DrawAnchors() {
    constexpr float HighlightBeforeReady = 0.45f;
    const FenkSim& sim = _game.sim;
    const bool canGrab = _game.IsPlaying() && sim.player.stunRemaining <= 0 && !sim.player.attached;
    // A null candidate matches no anchor, so no grab mark shows while the player is stunned,
    // already attached or not playing. A null coach target works the same way.
    const Anchor* candidate = canGrab ? sim.NearestAnchor() : nullptr;
    const Anchor* target = _coach.CoachTargetAnchor();

    for (const auto& anchor : sim.anchors) {
        if (!sim.InView(anchor->y, AnchorMargin)) continue;
        float highlight = 0;
        // The coached anchor is lit at 0.45 ahead of time and jumps to 1 once the cue is ready.
        if (anchor.get() == target) highlight = sim.CurrentCue().ready ? 1 : HighlightBeforeReady;
        _world.Anchor(anchor->x, _game.InView(*anchor).y, anchor->pulse, anchor->id, anchor.get() == HeldAnchor(),
                      anchor.get() == candidate, highlight);
    }
}

void WorldPresenter::DrawCoachCue() {
    if (!_game.run.tutorial || !_game.IsPlaying()) return;
    const Vector2 hero = _game.InView(_game.sim.player);
    // The ring widens and brightens with the assist: at 0.5 its radius is 32 and its alpha 0.45.
    if (const float assist = _coach.Assist01(); assist > 0)
        _dots.Ring(hero, Lerp(16, 48, assist), 10, 6, EffectColors::Gold.WithAlpha(0.9f * assist));
    if (_game.sim.CurrentCue().cue == CoachCue::Release) {
        // `Repeat` wraps the value to 0..1, so the release ring spreads from 17 to 42 while
        // fading, then starts over.
        const float pulse = Repeat(1.4f * _game.sim.ambientTime, 1);
        _dots.Ring(hero, Lerp(17, 42, pulse), 6, 4, EffectColors::White.WithAlpha(0.46f * (1 - pulse)));
    }
}

void WorldPresenter::DrawRope() {
    constexpr Color StarCore = Color::Rgb(0xffe155);
    constexpr Color StarHalo{1, 0.85f, 0.2f, 0.25f};
    const Anchor* anchor = HeldAnchor();
    if (!anchor) return;

    const TendrioSkinData& skin = TendrioSkinCatalog::GetSkin(_game.cfg.tendrio.color);
    const float swell = _game.sim.starModeSize01;
    // Two blends in turn: first from the skin to the star colour, then towards the shimmer. At an
    // invincible level of 0.5 the shimmer takes 35 percent, whatever the star swell.
    const Color core = Lerp(Lerp(skin.ropeColor, StarCore, swell), _effects.InvincibleHue(),
                            InvincibleShimmer * _effects.invincible.level);
    const Vector2 from = _game.InView(*anchor);
    const Vector2 to = _game.InView(_game.sim.player);
    _world.Rope(from.x, from.y, to.x, to.y, core, Lerp(skin.ropeHaloColor, StarHalo, swell));
}

void WorldPresenter::DrawTrail() {
    const Player& hero = _game.sim.player;
    const float swell = _game.sim.starModeSize01;
    const float shimmer = _effects.invincible.level;
    const Color base =
        Lerp(TendrioSkinCatalog::GetSkin(_game.cfg.tendrio.color).trailColor, EffectColors::Amber, swell);
    const float width = (1 + 0.35f * swell + 0.14f * shimmer) * 2 * hero.radius;
    const float brightness = 1 + 0.45f * swell + 0.35f * shimmer;

    // Runs from the last point to the first, so the strongest dot, at index 0, is drawn last. The
    // test comes before the decrement, so the unsigned index ends properly at 0, and an empty
    // trail never reaches the division by its size.
    for (std::size_t index = hero.trail.size(); index-- > 0;) {
        const TrailPoint& point = hero.trail[index];
        const auto age = static_cast<float>(index);
        // Strength falls with both life and index: the point at index 5 of 10 with full life gets
        // 0.17.
        const float strength = 0.34f * Clamp01(point.life) * (1 - age / static_cast<float>(hero.trail.size()));
        const Color color = Lerp(base, _effects.InvincibleHue(0.035f * age), InvincibleShimmer * shimmer);
        // The added 0.18 keeps a faded dot from shrinking to nothing; it thins out by alpha
        // instead.
        _dots.Dot(_game.InView(point), width * (strength + 0.18f), color.WithAlpha(brightness * strength));
    }
}

// The first match wins, so the order is the priority. A racer waiting to respawn looks normal even
// when not alive, and the hanging start shows the sleeping pose although the hero may be attached.
PlayerPose WorldPresenter::Pose() const {
    const Player& hero = _game.sim.player;
    if (const auto* racer = _contests.LocalRacer(); racer && racer->RespawnLeft > 0) return PlayerPose::Normal;
    if (!hero.alive) return PlayerPose::Dead;
    if (hero.stunRemaining > 0) return PlayerPose::Stunned;
    if (_game.sim.hangingStart) return PlayerPose::Sleeping;
    return hero.attached ? PlayerPose::Attached : PlayerPose::Normal;
}

void WorldPresenter::DrawHero() {
    // The racer may be null, so it is tested before use. A local racer who has finished is no
    // longer drawn, while the rest of the frame goes on.
    if (const auto* racer = _contests.LocalRacer(); racer && racer->Finished()) return;
    const FenkSim& sim = _game.sim;
    const auto [x, sy] = _game.InView(sim.player);
    _world.Player(x, sy, sim.player.spin, sim.player.radius, Pose(), sim.hasShield, sim.invulnTimer > 0,
                  _effects.pulses.shieldPulse, sim.starModeSize01, sim.shieldInvincibleRemaining,
                  _game.cfg.tendrio.color);
}

void WorldPresenter::DrawParticles() {
    for (const Particle& particle : _effects.Particles()) {
        // The last value is the share of life left, such as 0.25 for 0.3 out of 1.2.
        _world.Particle(particle.x, _game.InView(particle).y, particle.size, particle.color,
                        Clamp01(particle.life / particle.maxLife));
    }
}

} // namespace tendrio::game
