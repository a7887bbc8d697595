/*
 * Polls the hazards against the hero and applies what the first touched hazard of each kind does.
 * Effects land in the shared run state, while a trip back up the shaft is handed to the rewind
 * replay. Invincibility is settled first, then meteor, chrono hazard and cloud in that order. The
 * outcome tells the caller whether the hero flies on, was sent back by the safety net or was
 * killed.
 */
#include "game/core/sim/setbacks/HazardContacts.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/sim/setbacks/RewindReplay.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {

HazardContacts::Outcome HazardContacts::UpdateHazardCollisions() {
    const Touched touched = PollAll();
    if (_run.ShieldImmune()) {
        for (const Hazard& hazard : {touched.lethal, touched.stun, touched.rewind}) {
            if (hazard) SmashWhileInvincible(hazard);
        }
        return Outcome::FliesOn;
    }

    if (touched.lethal && _run.invulnTimer <= 0) {
        // A meteor absorbed by the shield or dismissed under the safety net sets invulnTimer, so a
        // chrono hazard touched in the same step is then ignored.
        if (const Outcome outcome = HitMeteor(touched.lethal); outcome != Outcome::FliesOn) return outcome;
    }
    if (touched.rewind && _run.invulnTimer <= 0) {
        if (!_run.hasShield) {
            TriggerChronoHit(touched.rewind);
            return Outcome::FliesOn;
        }
        BreakShieldOn(touched.rewind, SimEventKind::ShieldBrokeOnChrono);
    }
    return touched.stun ? HitCloud(touched.stun) : Outcome::FliesOn;
}

// Copies the shared pointers out of the list, so a touched hazard stays alive and can still be
// read after a handler has erased it.
HazardContacts::Touched HazardContacts::PollAll() {
    Touched touched;
    for (const Hazard& hazard : _run.hazards) {
        const HazardContact contact = hazard->Poll(_run.player);
        if (contact == HazardContact::Lethal && !touched.lethal) touched.lethal = hazard;
        if (contact == HazardContact::Stun && !touched.stun) touched.stun = hazard;
        if (contact == HazardContact::Rewind && !touched.rewind) touched.rewind = hazard;
    }
    return touched;
}

void HazardContacts::SmashWhileInvincible(const Hazard& hazard) {
    std::erase(_run.hazards, hazard);
    _scoring.AwardSmash(SimEventKind::ShieldInvincibleSmash, *hazard, _run.Config().starMode.smashScore);
}

HazardContacts::Outcome HazardContacts::HitMeteor(const Hazard& meteor) {
    meteor->Flash();
    if (_run.hasShield) {
        KnockClearOf(meteor);
        BreakShieldOn(meteor, SimEventKind::ShieldAbsorbedLethal);
        return Outcome::FliesOn;
    }
    if (!_gates.SafetyNetActive()) return Outcome::Killed;

    _gates.CountRescue(SimEventKind::SafetyNetAbsorbedLethal);
    // The first two hits on the same meteor send the hero back; the third falls through, and the
    // meteor is removed so that it cannot block the way again.
    if (RetryHazard(meteor)) return Outcome::SentBack;
    KnockClearOf(meteor);
    Dismiss(meteor);
    return Outcome::FliesOn;
}

HazardContacts::Outcome HazardContacts::HitCloud(const Hazard& cloud) {
    constexpr float SidewaysKept = 0.55f;
    constexpr float SlowestFall = 160;

    if (_run.hasShield) {
        BreakShieldOn(cloud, SimEventKind::ShieldBrokeOnCloud);
        return Outcome::FliesOn;
    }
    Player& player = _run.player;
    if (RetryHazard(cloud)) {
        _run.Emit(SimEventKind::Stunned, player);
        return Outcome::SentBack;
    }

    player.stunRemaining = _tuned.CloudStunDuration();
    _grapple.ReleaseHook(false);
    player.vx *= SidewaysKept;
    player.vy = std::max(player.vy, SlowestFall);
    cloud->Flash();
    _run.combo = 0;
    _run.Emit(SimEventKind::Stunned, player);
    return Outcome::FliesOn;
}

void HazardContacts::TriggerChronoHit(const Hazard& chrono) {
    const HazardConfig& config = _run.Config().hazards;
    // The hazard goes first, and the score and the ChronoHit event follow before the rewind
    // begins, so listeners get ChronoHit ahead of RewindStarted.
    std::erase(_run.hazards, chrono);
    _run.scorePenalty += config.chronoScorePenalty;
    _scoring.UpdateRunScore();
    _run.Emit(SimEventKind::ChronoHit, _run.player, {.amount = config.chronoScorePenalty});
    _rewind.RewindTime(config.chronoRewindSeconds);
}

void HazardContacts::BreakShieldOn(const Hazard& hazard, SimEventKind report) {
    _run.hasShield = false;
    Dismiss(hazard);
    _run.Emit(report, hazard->Center());
}

// Throws the hero straight away from the meteor's centre, with an extra kick upward; y grows
// downward. A hero right above gets vy = -200 - 120 = -320, one level with it on the right gets vx
// = 260 and vy = -120, and a faster climb is kept.
void HazardContacts::KnockClearOf(const Hazard& meteor) {
    constexpr Vector2 KnockSpeed{260, 200};
    constexpr float UpwardKick = 120;

    Player& player = _run.player;
    _grapple.ReleaseHook(false);
    const Vector2 offset = Vector2{player.x, player.y} - meteor->Center();
    // The floor of 1 avoids a division by zero when both centres coincide.
    const Vector2 away = offset / std::max(offset.Magnitude(), 1.0f);
    player.vx = KnockSpeed.x * away.x;
    player.vy = std::min(player.vy, KnockSpeed.y * away.y - UpwardKick);
}

void HazardContacts::Dismiss(const Hazard& hazard) {
    constexpr float ProtectionSeconds = 0.7f;

    _run.invulnTimer = ProtectionSeconds;
    std::erase(_run.hazards, hazard);
}

// Retries are counted per hazard object, and the map shares ownership, so a count outlives the
// hazard's removal from the run.
bool HazardContacts::RetryHazard(const Hazard& hazard) {
    constexpr int MaxHazardRetries = 2;

    if (!_gates.SafetyNetActive() || _retries[hazard] >= MaxHazardRetries) return false;
    ++_retries[hazard];
    _rewind.RewindToBeat(hazard->Y());
    return true;
}

} // namespace tendrio::game
