/*
 * Draws the run's world one frame at a time out of pooled views. Begin sets the frame's time and
 * shake, the draw calls in between take a view from the pool of their kind and hand it its values,
 * and End closes the frame for every pool. The pools are opened from the assets on the first Begin
 * or Prewarm, and the draw calls use them unchecked, so one of these two must come first. A kind
 * without a template draws nothing, apart from those that fall back on another kind's art.
 */
#include "game/rendering/FenkSpriteWorld.h"

#include "game/core/sim/Player.h"
#include "game/rendering/Tints.h"
#include "game/rendering/ViewPool.h"
#include "game/rendering/views/AnchorView.h"
#include "game/rendering/views/BackgroundView.h"
#include "game/rendering/views/DangerView.h"
#include "game/rendering/views/GhostView.h"
#include "game/rendering/views/HazardViews.h"
#include "game/rendering/views/ParticleView.h"
#include "game/rendering/views/PlayerView.h"
#include "game/rendering/views/PowerupView.h"
#include "game/rendering/views/RivalLineView.h"
#include "game/rendering/views/RopeView.h"
#include "game/rendering/views/StarView.h"
#include "game/rendering/views/TintedSpriteView.h"
#include "platform/ui/ScreenRole.h"

namespace tendrio::game {
namespace {

constexpr int SquareDressing = 2;
constexpr int CrossDressing = 4;
constexpr Color SpeedLineColor = Color::Bytes(153, 235, 255);
/// An ellipse of three times the canvas covers its corners.
constexpr Vector2 WashSize = Vector2{Canvas::ViewW, Canvas::ViewH} * 3;

// Needs no prefab, so the pools for dots and the wash have a template whatever the assets hold.
// Their views are therefore used without a null test.
Template PlainSprite(std::string name) {
    return {std::move(name), [](GameObject& root) { root.AddComponent<TintedSpriteView>(); }};
}

/// Each copy says what it is to the player; a ghost's edge marker is read like a label.
Template WithRole(const Template& source, ScreenRole role) {
    // An empty template stays empty, so that a missing prefab is still recognised as missing by
    // its pool.
    if (!source) return {};
    // The build function is captured by value, since the pool goes on making copies after `source`
    // is gone.
    return {source.name, [build = source.build, role](GameObject& root) {
                build(root);
                ScreenRoleTag::Set(root, role);
                const GhostView* ghost = root.GetComponent<GhostView>();
                if (ghost && ghost->edgeRoot) ScreenRoleTag::Set(ghost->edgeRoot->Owner(), ScreenRole::WorldLabel);
            }};
}

/// The hero's template, lowered so that the player is drawn over any racer.
Template RacerFrom(const Template& hero) {
    constexpr int OrdersBelowHero = 5;
    if (!hero) return {};
    return {hero.name, [build = hero.build](GameObject& root) {
                build(root);
                // Inactive pieces are lowered too, as they may be shown later. Lowering them all
                // by the same amount keeps their order among themselves: a piece at -30 goes to
                // -35, which is still above the rope at -40.
                for (SpriteRenderer* piece : root.GetComponentsInChildren<SpriteRenderer>(Search::IncludeInactive)) {
                    piece->SetSortingOrder(piece->SortingOrder() - OrdersBelowHero);
                }
            }};
}

// The order of the tests sets the priority: a dead racer is shown dead even while stunned or
// attached, and a stunned one is shown stunned even while it hangs on a rope.
PlayerPose PoseOf(const Player& racer) {
    if (!racer.alive) return PlayerPose::Dead;
    if (racer.stunRemaining > 0) return PlayerPose::Stunned;
    return racer.attached ? PlayerPose::Attached : PlayerPose::Normal;
}

bool IsRaceSlot(int index) {
    return index >= 0 && index < FenkSpriteWorld::RaceSlots;
}

// Without a player template there is no view, and the call does nothing.
void DrawHero(ViewPool<PlayerView>& slot, SpriteFrameContext ctx, const PlayerView::State& state, TendrioColor color) {
    PlayerView* view = slot.Single();
    if (!view) return;
    view->SetColor(color);
    view->Apply(ctx, state);
}

// Takes one colour or a pair of core and halo, whichever SetColor accepts, so that both kinds of
// rope call share this path.
template <class... Colors>
void DrawRope(ViewPool<RopeView>& slot, Vector2 anchor, Vector2 hero, Colors... colors) {
    RopeView* view = slot.Single();
    if (!view) return;
    view->SetColor(colors...);
    view->Apply(anchor.x, anchor.y, hero.x, hero.y);
}

/// Hands the values to `view`, which is null when its kind has no template.
template <class View, class... Values>
void Draw(View* view, const Values&... values) {
    if (view) view->Apply(values...);
}

} // namespace

// The pools and the list of pointers to them. As `all` points at the members themselves, an
// instance must stay where it was built, which its owner ensures by holding it through a
// unique_ptr.
struct FenkSpriteWorld::Pools {
    // What one opponent needs: a ghost, or a racer with its rope.
    struct RaceSlot {
        ViewPool<GhostView> ghost;
        ViewPool<PlayerView> racer;
        ViewPool<RopeView> rope;
    };

    Pools(const Assets& assets, GameObject& world);

    ViewPool<AnchorView> anchors;
    ViewPool<StarView> stars;
    ViewPool<CloudView> clouds;
    ViewPool<MeteorView> meteors;
    ViewPool<ChronoHazardView> chronoHazards;
    ViewPool<PowerupView> gems, shields, bottles, vacuums, starBombs;
    ViewPool<ParticleView> particles;
    ViewPool<TintedSpriteView> dots, wash;
    ViewPool<PlayerView> player;
    ViewPool<GhostView> ghost;
    ViewPool<RopeView> rope;
    ViewPool<BackgroundView> background;
    ViewPool<DangerView> danger;
    ViewPool<RivalLineView> rivalLine;
    std::array<RaceSlot, RaceSlots> race;
    std::vector<ObjectPool*> all;
};

FenkSpriteWorld::Pools::Pools(const Assets& assets, GameObject& world) {
    // Pools are opened through this helper so that they also land in `all`. One opened directly
    // would be left out when End closes the frame.
    const auto open = [&](ObjectPool& pool, const Template& source) {
        pool.Open(source, world);
        all.push_back(&pool);
    };
    // For things that matter to the player in the world. Effects, ropes and backdrops are opened
    // without a role.
    const auto openThing = [&](ObjectPool& pool, const Template& source) {
        open(pool, WithRole(source, ScreenRole::WorldThing));
    };
    openThing(anchors, assets.anchorPrefab);
    openThing(stars, assets.starPrefab);
    openThing(clouds, assets.cloudPrefab);
    openThing(meteors, assets.meteorPrefab);
    openThing(chronoHazards, assets.chronoHazardPrefab);
    openThing(gems, assets.gemPrefab);
    openThing(shields, assets.shieldPrefab);
    openThing(bottles, assets.bottlePrefab);
    // Without art of their own, vacuums and star bombs borrow the shield's, and their draw calls
    // then tint it to tell them apart.
    openThing(vacuums, assets.vacuumPrefab ? assets.vacuumPrefab : assets.shieldPrefab);
    openThing(starBombs, assets.starBombPrefab ? assets.starBombPrefab : assets.shieldPrefab);
    open(particles, assets.particlePrefab);
    open(dots, PlainSprite("PooledSprite"));
    open(wash, PlainSprite("Wash"));
    open(player, WithRole(assets.playerPrefab, ScreenRole::Hero));
    openThing(ghost, assets.ghostPrefab);
    open(rope, assets.ropePrefab);
    open(background, assets.backgroundPrefab);
    open(danger, assets.dangerPrefab);
    open(rivalLine, assets.rivalLinePrefab);
    for (RaceSlot& slot : race) {
        openThing(slot.ghost, assets.ghostPrefab);
        // The role is put on after the lowering, so both changes are made to each copy as it is
        // built.
        openThing(slot.racer, RacerFrom(assets.playerPrefab));
        open(slot.rope, assets.ropePrefab);
    }
}

FenkSpriteWorld::FenkSpriteWorld() = default;
// Defined here because destroying the unique_ptr needs the complete Pools type.
FenkSpriteWorld::~FenkSpriteWorld() = default;

Color FenkSpriteWorld::InvincibleTint(float ambientTime, float offset) {
    return Tints::Invincible(ambientTime, offset);
}

Color FenkSpriteWorld::VacuumTint(float ambientTime, float offset, float alpha) {
    return Tints::Vacuum(ambientTime, offset, alpha);
}

Color FenkSpriteWorld::StarBombTint(float ambientTime, float offset, float alpha) {
    return Tints::StarBomb(ambientTime, offset, alpha);
}

// The templates are read from the assets once, so prefabs have to be assigned before the first
// call. One that is set later does not reach its pool.
void FenkSpriteWorld::EnsurePools() {
    if (!_pools) _pools = std::make_unique<Pools>(assets, Owner());
}

// Fills just the two pools named. The count for dots has to cover dressing, speed lines and trails
// together, since they draw from the same pool.
void FenkSpriteWorld::Prewarm(int particles, int dots) {
    EnsurePools();
    _pools->particles.Prewarm(particles);
    _pools->dots.Prewarm(dots);
}

void FenkSpriteWorld::Begin(float shakeX, float shakeY, float ambientTime) {
    EnsurePools();
    _ctx.ambientTime = ambientTime;
    // The shake moves the world's root and with it the views below it. Its y is negated because
    // the canvas counts downward and the engine upward.
    GetTransform().SetPosition({shakeX, -shakeY});
}

void FenkSpriteWorld::End() {
    // Before the pools exist there is no frame to close.
    if (!_pools) return;
    for (ObjectPool* pool : _pools->all) pool->EndFrame();
}

void FenkSpriteWorld::Background(Color top, Color mid, Color bottom, int biomeFrom, int biomeTo, float blend,
                                 float cameraY) {
    Draw(_pools->background.Single(), top, mid, bottom, biomeFrom, biomeTo, blend, cameraY);
}

// A square is drawn twice as wide as high and is the one shape that turns: size 6 gives 12 by 6.
// Crosses and circles are 12 by 12 and ignore the rotation, and an unknown kind is drawn as a
// circle.
void FenkSpriteWorld::Dressing(int kind, float x, float y, float rotRad, float size, Color color, float alpha) {
    TintedSpriteView& dot = *_pools->dots.Next();
    if (kind == SquareDressing) {
        dot.Apply(assets.squareSprite, W(x, y), Rot(rotRad), {2 * size, size}, color.Faded(alpha), Layers::Dressing);
    } else {
        const SharedSprite& sprite = kind == CrossDressing ? assets.crossSprite : assets.circleSprite;
        dot.Apply(sprite, W(x, y), 0, Vector2::Splat(2 * size), color.Faded(alpha), Layers::Dressing);
    }
}

void FenkSpriteWorld::SpeedLine(float x, float syTop, float length, float width, float alpha) {
    // The capsule reaches beyond the line's top by 0.4 of its length. For a top of 200 and a
    // length of 100 it is centred at 230 and is 140 high, and so covers 160 to 300.
    _pools->dots.Next()->Apply(assets.capsuleSprite, W(x, syTop + 0.3f * length), 0, {width, 1.4f * length},
                               SpeedLineColor.WithAlpha(alpha), Layers::SpeedLines);
}

// Draws the line alone; the values for the pill are accepted but not used.
void FenkSpriteWorld::RivalLine(float sy, float lineAlpha, float /*pillAlpha*/, float /*pillX*/, float /*pillY*/,
                                float /*pillW*/, float /*pillH*/) {
    Draw(_pools->rivalLine.Single(), sy, lineAlpha);
}

void FenkSpriteWorld::Cloud(float x, float sy, float width, float height, float phase, float hitFlash) {
    Draw(_pools->clouds.Next(), _ctx, x, sy, width, height, phase, hitFlash);
}

void FenkSpriteWorld::Meteor(float x, float sy, float rotationRad, float outerRadius, float phase, float hitFlash) {
    Draw(_pools->meteors.Next(), _ctx, x, sy, rotationRad, outerRadius, phase, hitFlash);
}

void FenkSpriteWorld::ChronoHazard(float x, float sy, float rotationRad, float outerRadius, float phase,
                                   float hitFlash) {
    // Without a template for this hazard it is drawn as a meteor of the same place, size and
    // phase, so that what can hit the player is still seen.
    if (ChronoHazardView* view = _pools->chronoHazards.Next()) {
        view->Apply(_ctx, x, sy, rotationRad, outerRadius, phase, hitFlash);
    } else {
        Meteor(x, sy, rotationRad, outerRadius, phase, hitFlash);
    }
}

void FenkSpriteWorld::Star(float x, float sy, float phase) {
    Draw(_pools->stars.Next(), _ctx, x, sy, phase);
}

void FenkSpriteWorld::PowerupGem(float x, float sy, float radius, float phase) {
    Draw(_pools->gems.Next(), _ctx, x, sy, radius, phase);
}

void FenkSpriteWorld::PowerupShield(float x, float sy, float radius, float phase) {
    Draw(_pools->shields.Next(), _ctx, x, sy, radius, phase);
}

void FenkSpriteWorld::PowerupBottle(float x, float sy, float radius, float phase) {
    Draw(_pools->bottles.Next(), _ctx, x, sy, radius, phase);
}

void FenkSpriteWorld::PowerupVacuum(float x, float sy, float radius, float phase) {
    // White leaves the vacuum's own art as it is. The borrowed shield art gets a tint that changes
    // with time, shifted by the phase so that several on screen do not pulse alike.
    const Color tint = assets.vacuumPrefab ? Color::White() : VacuumTint(_ctx.ambientTime, phase, 1);
    Draw(_pools->vacuums.Next(), _ctx, x, sy, radius, phase, tint);
}

void FenkSpriteWorld::PowerupStarBomb(float x, float sy, float radius, float phase) {
    // The same choice as for the vacuum: its own art stays untinted and the borrowed shield is
    // coloured.
    const Color tint = assets.starBombPrefab ? Color::White() : StarBombTint(_ctx.ambientTime, phase, 1);
    Draw(_pools->starBombs.Next(), _ctx, x, sy, radius, phase, tint);
}

void FenkSpriteWorld::Anchor(float x, float sy, float pulse, int id, bool attached, bool candidate, float highlight) {
    Draw(_pools->anchors.Next(), _ctx, x, sy, pulse, id, attached, candidate, highlight);
}

// The hero's rope, in separate colours for core and halo. The opponents' ropes come from their
// race slots, so they do not compete for this view.
void FenkSpriteWorld::Rope(float ax, float asy, float px, float psy, Color coreColor, Color haloColor) {
    DrawRope(_pools->rope, {ax, asy}, {px, psy}, coreColor, haloColor);
}

void FenkSpriteWorld::Rope(float ax, float asy, float px, float psy, TendrioColor color) {
    DrawRope(_pools->rope, {ax, asy}, {px, psy}, color);
}

// The values are passed by position, so their order has to match the fields of PlayerView::State.
void FenkSpriteWorld::Player(float x, float sy, float spinRad, float radius, PlayerPose pose, bool hasShield,
                             bool invulnerable, float shieldPulse, float starMode01, float shieldInvincibleRemaining,
                             TendrioColor color) {
    DrawHero(
        _pools->player, _ctx,
        {x, sy, spinRad, radius, pose, hasShield, invulnerable, shieldPulse, starMode01, shieldInvincibleRemaining},
        color);
}

void FenkSpriteWorld::TrailDot(float x, float sy, float diameter, Color color, bool ghost) {
    // Takes a diameter, unlike the calls that take a radius. A ghost's trail lies just below the
    // ghost, and the player's just below the player.
    _pools->dots.Next()->Apply(assets.circleSprite, W(x, sy), 0, Vector2::Splat(diameter), color,
                               ghost ? Layers::GhostTrail : Layers::PlayerTrail);
}

void FenkSpriteWorld::Ghost(const GhostView::State& state) {
    Draw(_pools->ghost.Single(), _ctx, state);
}

void FenkSpriteWorld::RaceGhost(int index, const GhostView::State& state) {
    // An index outside the slots is ignored, which keeps the array access within bounds.
    if (IsRaceSlot(index)) Draw(_pools->race[index].ghost.Single(), _ctx, state);
}

void FenkSpriteWorld::RaceRacer(int index, const game::Player& racer, float cameraY, TendrioColor color) {
    if (!IsRaceSlot(index)) return;
    Pools::RaceSlot& slot = _pools->race[index];
    // The simulation's y is turned into a place on the canvas here: a racer at 1200 with the
    // camera at 900 is drawn at 300. The anchor below is shifted in the same way, so that the rope
    // meets both ends.
    const Vector2 at{racer.x, racer.y - cameraY};
    // The fields not named here, such as shield and star mode, keep their defaults, so an opponent
    // is shown without those effects.
    DrawHero(slot.racer, _ctx, {at.x, at.y, racer.spin, racer.radius, PoseOf(racer)}, color);
    // A dead racer gets no rope, even if it is still attached.
    if (racer.attached && racer.alive) DrawRope(slot.rope, {racer.attached->x, racer.attached->y - cameraY}, at, color);
}

void FenkSpriteWorld::Particle(float x, float sy, float size, Color color, float alpha) {
    Draw(_pools->particles.Next(), x, sy, size, color, alpha);
}

void FenkSpriteWorld::Danger(float proximity) {
    Draw(_pools->danger.Single(), _ctx, proximity);
}

void FenkSpriteWorld::Wash(Color color) {
    // The centre needs no conversion with W, because it is the one height that stays the same when
    // y is flipped: 844 - 422 is 422.
    _pools->wash.Single()->Apply(assets.circleSprite, Canvas::Centre, 0, WashSize, color, Layers::Wash);
}

} // namespace tendrio::game
