/*
 * Plays one game from the first launch through the tutorial, every biome and the power-ups to the
 * hero's death. Each part goes on with the run that the part before it left, so their order
 * matters. The simulation's fields are set directly to keep the hero alive and to bring about what
 * a picture needs, and the shots wait for a state of the hero and not for a fixed time.
 */
#include "game/core/level/Placement.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

void ShootFirstLaunch(Gallery& gallery) {
    gallery.LaunchFromTheStart();
    gallery.Shot("splash");
    gallery.WaitUntilShowing("Fenk Intro Overlay");
    gallery.Shot("intro", 4.4f);
    gallery.WaitUntilHidden("Fenk Intro Overlay");
    gallery.Shot("asleep", 0.6f);
    gallery.Shot("tap-to-drop");
    gallery.Drop();
    gallery.WaitUntilShowing("Hint");
    gallery.Shot("tutorial", 0.3f);
    gallery.Press(Gallery::ThumbRest());
    // The finger is still down here, which keeps the hero on the rope for the picture.
    gallery.Shot("tutorial-on-the-rope", 0.4f);
    gallery.Release();
}

/// The autopilot is blind to hazards, so the hero is kept from harm and in view. `then` runs with the finger still
/// down.
void FlyUntil(Gallery& gallery, const std::function<bool()>& arrived, const std::function<void()>& then) {
    constexpr float LowestShare = 0.9f;
    FenkSim& sim = gallery.Sim();
    gallery.PlayUntil([&] {
        // Two frames' worth, renewed on each call, so it does not run out in between.
        sim.invulnTimer = 2 * HeadlessHost::FrameSeconds;
        // Moves the camera down only, so that the hero is at most nine tenths down the view: in
        // one 844 high, a hero at 1000 needs the camera at 240.4 or more.
        sim.cameraY = std::max(sim.cameraY, sim.player.y - LowestShare * sim.viewH);
        if (!arrived()) return false;
        // Ended before the picture, so that the hero is not shown under this protection.
        sim.invulnTimer = 0;
        then();
        return true;
    });
}

void ShootBiomes(Gallery& gallery) {
    constexpr float ScoreIntoBiome = 350;
    FenkSim& sim = gallery.Sim();
    for (int biome = 0; biome < gallery.Game().biomes.Count(); ++biome) {
        const float score = static_cast<float>(biome) * sim.Config().biomes.distance + ScoreIntoBiome;
        const auto swingsThere = [&] {
            // Star mode would carry the hero through a whole biome without a rope.
            sim.bottlesHeld = std::min(sim.bottlesHeld, sim.BottlesNeeded() - 2);
            return sim.score > score && sim.player.ropeLength > 110 && sim.player.attached;
        };
        FlyUntil(gallery, swingsThere,
                 [&] { gallery.Shot("biome-" + std::to_string(biome), HeadlessHost::FrameSeconds); });
    }
}

void ShootPower(Gallery& gallery, const std::string& name, PowerupKind kind, int pickups, float afterSeconds) {
    FenkSim& sim = gallery.Sim();
    FlyUntil(
        gallery, [&] { return sim.player.attached && sim.player.stunRemaining <= 0; },
        [&] {
            // Placed on the hero, who picks them up without having to steer there.
            for (int i = 0; i < pickups; ++i) PlacePowerup(sim, {sim.player.x, sim.player.y}, kind, 0);
            gallery.Shot(name, afterSeconds);
        });
}

} // namespace

void ShootGame(Gallery& gallery) {
    ShootFirstLaunch(gallery);
    ShootBiomes(gallery);
    ShootPower(gallery, "magnet", PowerupKind::Vacuum, 1, 0.7f);
    ShootPower(gallery, "star-bomb", PowerupKind::StarBomb, 1, 0.45f);
    ShootPower(gallery, "invincible", PowerupKind::Shield, 2, 0.6f);
    // One short, so that the single bottle placed next starts star mode.
    gallery.Sim().bottlesHeld = gallery.Sim().BottlesNeeded() - 1;
    ShootPower(gallery, "star-mode", PowerupKind::Bottle, 1, 1);
    gallery.Die();
    gallery.Shot("over");
}

} // namespace tendrio::gallery
