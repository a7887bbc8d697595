/*
 * Turns simulation events into what the player sees, hears and feels, and counts some of them in
 * the run's tally. `HandleSimEvent` offers an event to one handler per theme; a handler passes
 * over kinds that are not its own, and no kind belongs to two. Bursts, popups, shake and pulses go
 * to `_effects`, sounds to the audio manager. Between events the code remembers the chain
 * counters, the star mode loop and whether it has pushed the rewind mix. The events that start a
 * bomb, an invincibility or a star mode zero their counters, so they must come before their
 * smashes.
 */
#include "game/driver/effects/EventFeedback.h"

#include "game/driver/GameContext.h"
#include "game/driver/effects/Curves.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

using namespace EffectColors;
using enum SimEventKind;

/// How far above its event a popup begins.
constexpr float SmashRise = 24;
constexpr float PickupRise = 26;
constexpr float HeroRise = 30;
constexpr float ComboRise = 34;
constexpr float RewindRise = 40;

constexpr int ComboSounds = 20;
// A popup comes at combos 5, 10, 15 and so on.
constexpr int CombosPerPopup = 5;
// Each hauled pickup keeps the haul alive for this long, so a gap shorter than this does not
// restart the rising pitch.
constexpr float HaulWindowSeconds = 0.5f;

/// A count as a factor, held to `most`.
float UpTo(int most, int count) {
    return static_cast<float>(std::min(count, most));
}

// A weaker event must not dim a wash that is still strong: a level of 0.9 raised to 0.5 stays 0.9.
void RaiseTo(float& level, float least) {
    level = std::max(level, least);
}

// The bounds belong to the louder step: a speed of 300 gives 0.65 and one of 400 gives full
// volume.
float WallBounceVocalVolume(float impactSpeed) {
    if (impactSpeed < 300) return 0.3f;
    return impactSpeed < 400 ? 0.65f : 1;
}

} // namespace

// Ends what would otherwise sound on into the next run, which may begin in the middle of a star
// mode or a rewind. The mix is popped only if it was pushed here, as an extra pop would take off a
// state that is not ours. The two flags for exposed variants are left alone, so each is reported
// once in the life of this object and not once a run.
void EventFeedback::Reset() {
    _chains = {};
    AudioManager::StopInstance(std::exchange(_dashModeLoopHandle, AudioManager::NoLoop));
    if (std::exchange(_rewindMixPushed, false)) AudioManager::PopMixState();
}

void EventFeedback::HandleSimEvent(const SimEvent& event) {
    HandleGrappleEvent(event);
    HandlePickupEvent(event);
    HandleVacuumEvent(event);
    HandleStarBombEvent(event);
    HandleShieldEvent(event);
    HandleStarModeEvent(event);
    HandleHazardEvent(event);
    HandleRunEvent(event);
}

// The rope

void EventFeedback::HandleGrappleEvent(const SimEvent& event) {
    switch (event.Kind) {
        case HookMissed:
            // A miss flashes its own pulse and puts out that of the combo, as do a wall bounce, a
            // stun and a rewind hit.
            _effects.pulses.missPulse = 1;
            _effects.pulses.comboPulse = 0;
            _effects.Raise({.shake = 3});
            _effects.Burst(event, 8, Rose, 90);
            _game.Cue("sfx_hook_miss", HapticEvent::HookMiss);
            break;
        case HookAttached:
            _effects.Raise({.shake = 2.5f});
            _effects.Burst(event, 12, Cyan, 125);
            // The pitch rises by 0.02 per combo step up to the cap: with a cap of 10, a combo of
            // 15 still sounds at 1.2.
            AudioManager::TriggerWithPitch("sfx_hook_attach", 1 + 0.02f * CappedCombo(event.IntValue));
            _game.Haptic(HapticEvent::HookAttach);
            break;
        case HookReleased:
            _effects.Burst(event, 7, Mist, 80);
            _game.Cue("sfx_hook_release", HapticEvent::HookRelease);
            break;
        case PerfectRelease:
            _effects.Raise({.flash = 0.12f, .freeze = 0.04f});
            _effects.Burst(event, 14, Frost, 150);
            _effects.SpawnPopup(event, HeroRise, Loc::Get("perfect"), Frost);
            _game.Cue(_game.sim.ShieldInvincible() ? "ui_notify_perfect_doubleshield" : "ui_notify_perfect",
                      HapticEvent::PerfectRelease);
            break;
        case Spin360:
            // In a challenger race a full spin gives no feedback whatever.
            if (_game.InChallengerRace()) break;
            _effects.Raise({.flash = 0.15f, .freeze = 0.05f});
            _effects.Burst(event, 16, Magenta, 160);
            _effects.SpawnPopup(event, HeroRise, Loc::Format("spin360", FormatValue(event.Amount, "0")), Magenta);
            _game.Cue("sfx_spin_360", HapticEvent::Spin360);
            break;
        case ComboStep: return OnComboStep(event);
        case WallBounce: return OnWallBounce(event);
        default: break;
    }
}

float EventFeedback::CappedCombo(int combo) const {
    return UpTo(_game.cfg.scoring.comboCap, combo);
}

// The combo as a share of the cap: with a cap of 20, a combo of 5 gives 0.25.
float EventFeedback::Combo01(int combo) const {
    return InverseLerp(0, static_cast<float>(_game.cfg.scoring.comboCap), static_cast<float>(combo));
}

void EventFeedback::OnComboStep(const SimEvent& event) {
    const int combo = event.IntValue;
    _effects.pulses.comboPulse = 1;
    // A first step pulses but is not yet a combo, so it has no sound and does not count towards
    // the best.
    if (combo < 2) return;
    _game.run.tally.maxCombo = std::max(_game.run.tally.maxCombo, combo);
    // The first audible step, at combo 2, is number 1 of the scale.
    AudioManager::TriggerStep("combo", combo - 1, ComboSounds);
    _game.Haptic(HapticEvent::ComboStep, 1 + 1.6f * Combo01(combo));
    // Zero is a multiple of five as well, but it has returned above.
    if (combo % CombosPerPopup == 0) _effects.SpawnPopup(event, ComboRise, Loc::Format("combopopup", combo), Cyan);
}

void EventFeedback::OnWallBounce(const SimEvent& event) {
    _effects.pulses.comboPulse = 0;
    // Star mode takes its shake from the configuration and throws more and faster sparks than a
    // plain bounce.
    if (_game.sim.StarModeActive()) {
        _effects.Raise({.shake = _game.cfg.starModeJuice.bounceShake});
        _effects.Burst(event, 14, Amber, 210);
    } else {
        _effects.Raise({.shake = 4});
        _effects.Burst(event, 6, Slate, 90);
    }

    const float volume = WallBounceVocalVolume(event.Amount);
    AudioManager::TriggerWithVolume("vo_bump", volume);
    // Invincibility is tested before the plain shield, so its sounds win if both hold. The bump
    // itself is heard in either case, and the shield's sounds are laid over it.
    if (_game.sim.ShieldInvincible()) {
        AudioManager::TriggerWithVolume("vo_bump_doubleshield", volume);
        AudioManager::Trigger("sfx_doubleshield_impact");
    } else if (_game.sim.hasShield) {
        AudioManager::Trigger("sfx_shield_impact");
    }
    _game.Haptic(HapticEvent::WallBounce);
}

// Pickups

void EventFeedback::HandlePickupEvent(const SimEvent& event) {
    switch (event.Kind) {
        case StarCollected: return OnStarCollected(event);
        case GemCollected: return OnGemCollected(event);
        case BottlePickup: return OnBottlePickup(event);
        case ShieldPickup:
            ++_game.run.tally.shieldsCollected;
            _effects.pulses.shieldPulse = 1;
            _effects.Burst(event, 20, Cyan, 150);
            _effects.SpawnPopup(event, PickupRise, Loc::Get("shield"), Cyan);
            _game.Cue("sfx_shield_pickup", HapticEvent::ShieldPickup);
            break;
        default: break;
    }
}

void EventFeedback::OnStarCollected(const SimEvent& event) {
    // The time pulse is for timed modes alone, and so is the slow motion of a rescue, which the
    // event's flag marks.
    if (GameModes::Timed(_game.sim.Mode)) {
        _effects.pulses.timeBonusPulse = 1;
        if (event.Flag) {
            _effects.Raise({.slowMo = 0.45f});
            _effects.SpawnPopup(event, PickupRise, Loc::Format("rescue", FormatValue(event.Amount, "0.#")), Gold);
        }
    }
    _effects.Raise({.flash = 0.16f});
    _effects.Burst(event, 18, Gold, 150);

    // Kept in a variable because `VacuumChainPitch` opens the haul window, after which
    // `VacuumHauling` would answer yes for this same star. The pitch call also counts the star, so
    // it must be made once per pickup.
    const bool hauled = VacuumHauling();
    const float pitch = hauled ? VacuumChainPitch() : 1 + 0.03f * CappedCombo(event.IntValue);
    AudioManager::TriggerWithPitch("sfx_star_collect", pitch);
    _game.Haptic(HapticEvent::StarCollect, hauled ? InverseLerp(1, 1.8f, pitch) : 1 + 0.7f * Combo01(event.IntValue));
}

void EventFeedback::OnGemCollected(const SimEvent& event) {
    _effects.Raise({.flash = 0.14f});
    _effects.Burst(event, 20, Violet, 160);
    // A haul brings pickups in quick succession, so its gems have no popup. Their pitch goes on
    // from that of the stars, as both use one counter.
    if (VacuumHauling()) {
        AudioManager::TriggerWithPitch("sfx_gem_collect", VacuumChainPitch());
    } else {
        _effects.SpawnPopup(event, PickupRise, Format("+{0:0}", event.Amount), Lilac);
        AudioManager::Trigger("sfx_gem_collect");
    }
    _game.Haptic(HapticEvent::GemCollect);
}

void EventFeedback::OnBottlePickup(const SimEvent& event) {
    ++_game.run.tally.energyCollected;
    // The exchange yields the old value, so the exposure is reported at the first bottle only.
    if (!std::exchange(_energyVariantExposed, true)) _game.services.RemoteTuning->MarkEnergyVariantExposed();
    _game.ui.PulseStarMeter();
    // With the flag set, the larger burst stands alone. Otherwise the popup shows progress, such
    // as 2/3.
    if (event.Flag) {
        _effects.Burst(event, 30, Amber, 220);
    } else {
        _effects.Burst(event, 16, Amber, 140);
        _effects.SpawnPopup(event, PickupRise, Format("{0}/{1:0}", event.IntValue, event.Amount), Amber);
    }
    _game.Cue("sfx_shield_pickup", HapticEvent::ShieldPickup);
}

// The magnet

void EventFeedback::HandleVacuumEvent(const SimEvent& event) {
    Pulses& pulses = _effects.pulses;
    switch (event.Kind) {
        case VacuumStarted:
            // An event that carries no duration falls back on the configured one, so the total is
            // never taken from a zero amount.
            _effects.vacuum = {.total = event.Amount > 0 ? event.Amount : _game.cfg.vacuum.seconds};
            // Zero counts as a window long closed, so the next hauled pickup starts again at pitch
            // 1.
            _chains.haulEndsAt = 0;
            pulses.vacuumShock = pulses.vacuumPunch = 1;
            RaiseTo(pulses.vacuumWash, 0.5f);
            _effects.Raise({.shake = 7, .flash = 0.22f, .freeze = 0.02f});
            _effects.Burst(event, 24, _effects.VacuumHue(), 240);
            _effects.Burst(event, 12, White, 140);
            _game.Cue("sfx_powerup_dashmode_start", HapticEvent::ShieldPickup);
            break;
        case VacuumRibbonLaid: return LayRibbonMotes(event);
        case VacuumPulled:
            // The growth stops at 12 for the flash, which tops out at 0.184, and at 8 for the
            // pitch. That ends at 0.94, below the sound's normal height.
            _effects.Raise({.flash = 0.04f + 0.012f * UpTo(12, event.IntValue)});
            AudioManager::TriggerWithPitch("sfx_hook_release", 0.7f + 0.03f * UpTo(8, event.IntValue));
            break;
        case VacuumEnded:
            // Stars still in flight count as hauled after the end, but their pitch starts over.
            _chains.haulEndsAt = 0;
            _effects.Burst(event, 12, _effects.VacuumHue(), 100);
            _game.Cue("sfx_powerup_dashmode_end", HapticEvent::ShieldBreak);
            break;
        default: break;
    }
}

// A haul outlasts the magnet: it holds while pulled items are in flight, and for a short while
// after the last pickup.
bool EventFeedback::VacuumHauling() const {
    const FenkSim& sim = _game.sim;
    return sim.ambientTime < _chains.haulEndsAt || sim.VacuumActive() || sim.PulledInFlight() > 0;
}

// Reads the pitch and counts the pickup in one go. The increment comes after the read, so the
// first is heard at 1, the second at 1.035, and from the 27th on it stays at 1.91. A pickup after
// the window has closed starts from 1 again.
float EventFeedback::VacuumChainPitch() {
    const float now = _game.sim.ambientTime;
    if (now >= _chains.haulEndsAt) _chains.hauled = 0;
    _chains.haulEndsAt = now + HaulWindowSeconds;
    return 1 + 0.035f * UpTo(26, _chains.hauled++);
}

void EventFeedback::LayRibbonMotes(const SimEvent& event) {
    constexpr int Steps = 25;
    constexpr float Life = 0.7f;
    constexpr float TurnPerStar = 0.55f;
    // The winding in radians over the whole ribbon: 10 stars give 5.5, not quite a full wave.
    // Without the lower bound, a count of zero would lay the motes in a straight line.
    const float turn = static_cast<float>(std::max(1, event.IntValue)) * TurnPerStar;
    // Both ends are included, so 26 motes run from the event's height to the far end of `Amount`.
    for (int i = 0; i <= Steps; ++i) {
        const float along = static_cast<float>(i) / Steps;
        _effects.Emit({ViewW / 2 + std::sin(along * turn) * _game.cfg.vacuum.ribbonWeave,
                       event.Y + along * event.Amount, Random::Range(-18.0f, 18.0f), Random::Range(-40.0f, 40.0f), Life,
                       Life, Random::Range(2.2f, 4.6f), _effects.VacuumHue(0.9f, Random::Value())});
    }
}

// The star bomb

void EventFeedback::HandleStarBombEvent(const SimEvent& event) {
    Pulses& pulses = _effects.pulses;
    switch (event.Kind) {
        case StarBombDetonated: {
            // The blast grows with the catch up to 8. At that point the shake is 28.6, the wash
            // 0.95 and the freeze 0.156 seconds; beyond it, a larger catch changes nothing.
            const float caught = UpTo(8, event.IntValue);
            ++_game.run.tally.starBombCollected;
            // The smashes that follow count from here, so each bomb begins its own chain.
            _chains.bombSmashes = 0;
            pulses.bombPunch = pulses.bombAfterglow = 1;
            RaiseTo(pulses.bombWash, 0.55f + 0.05f * caught);
            _effects.Raise(
                {.shake = 11 + 2.2f * caught, .flash = 0.34f, .freeze = 0.06f + 0.012f * caught, .slowMo = 0.18f});
            _effects.Burst(event, 30 + 4 * std::min(event.IntValue, 8), _effects.BombHue(), 320);
            _effects.Burst(event, 16, White, 200);
            _game.Cue("sfx_powerup_starbomb_activate", HapticEvent::NewBest);
            break;
        }
        case StarBombScatter: return ScatterBombSparks(event);
        case StarBombSmash: {
            // Counted before use, so the first smash is 1. The pitch takes one off again and
            // climbs from 0.92 to 1.47 at the 11th.
            const int chain = ++_chains.bombSmashes;
            _effects.Raise({.shake = 7 + 1.4f * UpTo(6, chain), .flash = 0.15f, .freeze = 0.035f});
            _effects.Burst(event, 16 + 3 * std::min(chain, 8), _effects.BombHue(), 240);
            _effects.Burst(event, 8, White, 130);
            ShowPoints(event, _effects.BombHue());
            AudioManager::TriggerWithPitch("sfx_hazard_destroy", 0.92f + 0.055f * UpTo(10, chain - 1));
            _game.Haptic(HapticEvent::NearMiss);
            break;
        }
        case StarBombFinished:
            // A bomb that smashed nothing ends without a sound.
            if (event.IntValue < 1) break;
            AudioManager::TriggerWithPitch("sfx_doubleshield_end", 1 + 0.04f * UpTo(6, event.IntValue));
            _game.Haptic(HapticEvent::ShieldBreak);
            break;
        default: break;
    }
}

void EventFeedback::ScatterBombSparks(const SimEvent& event) {
    constexpr float Life = 0.5f;
    // Its multiples spread evenly, so neighbouring sparks never share a speed.
    constexpr float GoldenFraction = 0.618034f;
    // Two sparks for each one counted, but never fewer than 8 nor more than 64: a count of 0 still
    // throws 8, and 40 throws 64.
    const int count = Clamp(2 * event.IntValue, 8, 64);
    for (int i = 0; i < count; ++i) {
        // Stops short of 1, which would be the same direction as 0.
        const float turn = static_cast<float>(i) / static_cast<float>(count);
        // The factor lies between 0.55 and 1.2. Spark 1 gets about 0.95 and spark 2, whose
        // multiple 1.236 wraps to 0.236, about 0.70.
        const float speed = event.Amount * (0.55f + 0.65f * Repeat(static_cast<float>(i) * GoldenFraction, 1));
        // The bias is added before scaling, so it bends fast and slow sparks by the same angle for
        // a given direction.
        const Vector2 velocity = (UnitVector(TwoPi * turn) + Vector2{0, _game.cfg.starBomb.throwDownBias}) * speed;
        _effects.Emit({event.X, event.Y, velocity.x, velocity.y, Life, Life, Random::Range(2.2f, 5.2f),
                       _effects.BombHue(0.95f, turn)});
    }
}

// Shields

void EventFeedback::HandleShieldEvent(const SimEvent& event) {
    switch (event.Kind) {
        case ShieldAbsorbedLethal:
            _effects.Raise({.shake = 9, .flash = 0.3f, .freeze = 0.07f});
            _effects.Burst(event, 26, Cyan, 200);
            return OnShieldBroke(event, Cyan);
        case ShieldBrokeOnCloud:
            _effects.Raise({.shake = 8, .flash = 0.24f, .freeze = 0.06f});
            _effects.Burst(event, 26, Cyan, 200);
            return OnShieldBroke(event, Cyan);
        case ShieldBrokeOnChrono:
            _effects.Raise({.shake = 14, .flash = 0.35f, .freeze = 0.08f});
            _effects.Burst(event, 32, Chrono, 240);
            _effects.Burst(event, 16, White, 160);
            return OnShieldBroke(event, Chrono);
        case ShieldInvincibleStarted: return OnInvincibleStarted(event);
        case ShieldInvincibleSmash:
            // `Smash` brings the shake, the coloured burst and the rising pitch. The flash, the
            // freeze and the white sparks are added here.
            Smash(event, ++_chains.invincibleSmashes, _effects.InvincibleHue());
            _effects.Raise({.flash = 0.18f, .freeze = 0.03f});
            _effects.Burst(event, 10, White, 120);
            ShowPoints(event, Cyan);
            AudioManager::Trigger("sfx_doubleshield_impact");
            break;
        case ShieldInvincibleEnded:
            _effects.Burst(event, 14, _effects.InvincibleHue(), 110);
            _game.Cue("sfx_doubleshield_end", HapticEvent::ShieldBreak);
            break;
        default: break;
    }
}

// The part that the three ways of breaking a shield have in common. Their shake and bursts differ,
// so the callers do those first. A saved hit still counts as a hazard hit in the tally.
void EventFeedback::OnShieldBroke(const SimEvent& event, Color color) {
    ++_game.run.tally.hazardHits;
    _effects.pulses.shieldPulse = 1;
    _effects.SpawnPopup(event, HeroRise, Loc::Get("shieldbroke"), color);
    AudioManager::Trigger("sfx_shield_break");
    _game.Cue("sfx_hazard_destroy", HapticEvent::ShieldBreak);
    _effects.SpawnHitElectricOnBall();
}

void EventFeedback::OnInvincibleStarted(const SimEvent& event) {
    const ShieldLookConfig& look = _game.cfg.shieldLook;
    Pulses& pulses = _effects.pulses;
    if (!std::exchange(_shieldInvincibleVariantExposed, true))
        _game.services.RemoteTuning->MarkShieldInvincibleVariantExposed();
    // Invincibility counts both as a shield collected and as an invincibility used.
    ++_game.run.tally.shieldsCollected;
    ++_game.run.tally.invincibilityUsed;
    _chains.invincibleSmashes = 0;

    // The simulation's own length stands in when the event carries none.
    _effects.invincible = {.total = event.Amount > 0 ? event.Amount : _game.sim.ShieldInvincibleSeconds()};
    pulses.shieldPulse = pulses.invincibleShock = pulses.invinciblePunch = 1;
    RaiseTo(pulses.invincibleWash, look.wash);
    _effects.Raise({.shake = 10, .flash = 0.3f, .freeze = 0.02f, .slowMo = look.igniteSlowMo});
    _effects.Burst(event, 26, _effects.InvincibleHue(), 270);
    _effects.Burst(event, 14, White, 150);
    _game.Cue("sfx_double_shield_pickup", HapticEvent::NewBest);
}

// Shared by invincibility and star mode, each of which passes its own counter, already raised for
// this smash. The first smash has a pitch of 1. The shake stops growing at the 6th, at 10.8, the
// sparks at the 8th, with 42, and the pitch at the 13th.
void EventFeedback::Smash(const SimEvent& event, int chain, Color color) {
    _effects.Raise({.shake = 6 + 0.8f * UpTo(6, chain)});
    _effects.Burst(event, 18 + 3 * std::min(chain, 8), color, 200);
    AudioManager::TriggerWithPitch("sfx_hazard_destroy",
                                   1 + _game.cfg.starModeJuice.smashPitchStep * UpTo(12, chain - 1));
    _game.Haptic(HapticEvent::NearMiss);
}

void EventFeedback::ShowPoints(const SimEvent& event, Color color) {
    // A smash that earned nothing shows no popup.
    if (event.Amount > 0) _effects.SpawnPopup(event, SmashRise, Format("+{0:0}", event.Amount), color);
}

// Star mode

void EventFeedback::HandleStarModeEvent(const SimEvent& event) {
    const StarModeJuiceConfig& juice = _game.cfg.starModeJuice;
    switch (event.Kind) {
        case StarModeStarted:
            _chains.starSmashes = 0;
            IgniteStarMode(event, 14, juice.igniteWash);
            _effects.Raise({.freeze = juice.igniteFreeze, .slowMo = juice.igniteSlowMo});
            AudioManager::SetMixState(MixState::GameBoostMode);
            AudioManager::Trigger("sfx_powerup_dashmode_start");
            // A second start without an end in between would overwrite the handle, and the first
            // loop could no longer be stopped.
            AudioManager::StopInstance(_dashModeLoopHandle);
            _dashModeLoopHandle = AudioManager::PlayLoop("amb_powerup_dashmode_loop");
            break;
        // The loop and the mix are already on and the smash chain goes on, so an extension repeats
        // just the ignition, and more weakly.
        case StarModeExtended:
            IgniteStarMode(event, 10, 0.7f * juice.igniteWash);
            _effects.SpawnPopup(event, PickupRise, Format("+{0:0}s", event.Amount), Gold);
            break;
        case StarModeSmash:
            Smash(event, ++_chains.starSmashes, Gold);
            // Under a cap the points are taken back again, so showing them would mislead.
            if (_game.cfg.starMode.scoreCap < 0) ShowPoints(event, Gold);
            break;
        case StarModeEnded:
            _effects.Burst(event, 16, Gold, 120);
            AudioManager::Trigger("sfx_powerup_dashmode_end");
            EndStarModeAmbience();
            break;
        default: break;
    }
}

void EventFeedback::IgniteStarMode(const SimEvent& event, float shake, float wash) {
    // Extensions pass through here too, so each of them counts as energy used.
    ++_game.run.tally.energyUsed;
    _effects.pulses.starShock = _effects.pulses.starPunch = 1;
    RaiseTo(_effects.pulses.starWash, wash);
    _effects.Raise({.shake = shake, .flash = _game.cfg.starModeJuice.igniteFlash});
    _effects.Burst(event, 30, Gold, 320);
    _effects.Burst(event, 14, Amber, 150);
    _game.Cue("sfx_spin_360", HapticEvent::NewBest);
}

void EventFeedback::EndStarModeAmbience() {
    AudioManager::SetMixState(MixState::Game);
    AudioManager::Trigger("amb_powerup_dashmode_end");
    // The handle is emptied as it is stopped. `OnRunEnded` reads it to tell whether the star mode
    // still has to be ended.
    AudioManager::StopInstance(std::exchange(_dashModeLoopHandle, AudioManager::NoLoop));
}

// Setbacks

void EventFeedback::HandleHazardEvent(const SimEvent& event) {
    switch (event.Kind) {
        case Stunned:
            ++_game.run.tally.hazardHits;
            _effects.pulses.comboPulse = 0;
            _effects.Raise({.shake = 8, .flash = 0.09f, .freeze = 0.05f});
            _effects.Burst(event, 22, Orchid, 175);
            _game.Cue("sfx_cloud_stun", HapticEvent::Stun);
            _effects.SpawnHitElectricOnBall();
            break;
        case NearMiss:
            _effects.Raise({.flash = 0.1f, .slowMo = 0.32f});
            _effects.SpawnPopup(event, HeroRise, Loc::Get("nearmiss"), Peach);
            _game.Cue("sfx_near_miss", HapticEvent::NearMiss);
            break;
        case ChronoHit:
            ++_game.run.tally.hazardHits;
            ++_game.run.tally.rewindTrapUsed;
            _effects.pulses.comboPulse = 0;
            _effects.Raise({.shake = 18, .flash = 0.45f, .freeze = 0.12f});
            _effects.Burst(event, 40, Chrono, 260);
            _effects.Burst(event, 20, Fuchsia, 180);
            _effects.SpawnPopup(event, RewindRise, Format("-{0:0} TIME REWIND", event.Amount), Chrono);
            AudioManager::Trigger("sfx_death_meteor");
            _game.Cue("sfx_cloud_stun", HapticEvent::ShieldBreak);
            break;
        case RewindStarted:
            // Pushed once, even if a second rewind starts before the first has finished. Push and
            // pop must stay paired, and the flag is what pairs them, here, at the finish and in
            // `Reset`.
            if (!std::exchange(_rewindMixPushed, true)) AudioManager::PushMixState(MixState::Rewind);
            AudioManager::Trigger("sfx_game_start_rewind");
            if (event.Flag) AudioManager::Trigger("sfx_rewind");
            break;
        case RewindFinished:
            _effects.Burst(event, 8, Frost, 90);
            if (std::exchange(_rewindMixPushed, false)) AudioManager::PopMixState();
            _game.Cue("sfx_game_start", HapticEvent::GameStart);
            break;
        case HazardSwept: return _effects.Burst(event, 14, Cyan, 190);
        default: break;
    }
}

// The course of the run

void EventFeedback::HandleRunEvent(const SimEvent& event) {
    switch (event.Kind) {
        case CountdownTick: return _game.Cue("sfx_countdown_tick", HapticEvent::CountdownTick);
        case CountdownGo: return _game.Cue("sfx_countdown_go", HapticEvent::CountdownGo);
        case StartDetach: return _game.Cue("sfx_start_detatch", HapticEvent::CountdownGo);
        case CountdownFinished: return _game.ui.HideOverlay();
        case BiomeChanged:
            // The backdrop goes first, as it wraps the tier to a biome and `Biome` then names the
            // new one. Asked earlier, it would give the music of the biome being left.
            _effects.backdrop.EnterTier(event.IntValue);
            _game.services.Audio->SetBiomeMusic(_effects.backdrop.Biome());
            _game.Cue("sfx_biome_change", HapticEvent::BiomeChange);
            break;
        case RunEnded: return OnRunEnded(event);
        case ReviveStarted:
            _effects.Raise({.flash = 0.3f});
            _effects.Burst(event, 26, Cyan, 220);
            AudioManager::Trigger("sfx_revive");
            break;
        case ReviveFinished:
            _effects.Raise({.shake = 5});
            _effects.Burst(event, 22, Cyan, 170);
            _game.Cue("sfx_hook_attach", HapticEvent::HookAttach);
            break;
        default: break;
    }
}

void EventFeedback::OnRunEnded(const SimEvent& event) {
    AudioManager::Trigger("sfx_death");
    // In a race the end of a run is kept small: a light tap and one burst, with no shake, flash or
    // hazard count.
    if (_game.InChallengerRace()) {
        _game.Haptic(HapticEvent::UiTap);
        _effects.Burst(event, 24, Pink, 180);
        return;
    }

    _effects.SetShakeAndFlash(12, 0.45f);
    // A meteor is the one ending that counts as a hazard hit. The others differ in colour alone:
    // gold when time ran out, rose for the rest.
    if (event.Reason == RunEndReason::Meteor) {
        ++_game.run.tally.hazardHits;
        _effects.Raise({.freeze = 0.1f});
        _effects.Burst(event, 34, Ember, 230);
        _effects.SpawnHitElectricOnBall();
        AudioManager::Trigger("sfx_death_meteor");
    } else {
        _effects.Burst(event, 34, event.Reason == RunEndReason::Timeout ? Gold : Rose, 230);
    }
    // A run can end in the middle of a star mode, whose loop and mix would then go on. If the mode
    // has already ended, the handle is empty and its closing sound is not played twice.
    if (_dashModeLoopHandle != AudioManager::NoLoop) EndStarModeAmbience();
}

} // namespace tendrio::game
