#pragma once

#include "kit/audio/AudioManager.h"
#include "platform/base/Color.h"

namespace tendrio::game {

class GameContext;
class RunEffects;
struct SimEvent;

/// What each event of the simulation looks, sounds and feels like. It also keeps the run's tally of them.
class EventFeedback {
public:
    EventFeedback(GameContext& game, RunEffects& effects) : _game(game), _effects(effects) {}

    void Reset();
    void HandleSimEvent(const SimEvent& event);

private:
    /// Like things in a row, whose sounds climb.
    struct Chains {
        int starSmashes = 0;
        int invincibleSmashes = 0;
        int bombSmashes = 0;
        int hauled = 0;
        /// In ambient time.
        float haulEndsAt = 0;
    };

    // Each of these takes the kinds that are its own and passes over the rest.
    void HandleGrappleEvent(const SimEvent& event);
    void HandlePickupEvent(const SimEvent& event);
    void HandleVacuumEvent(const SimEvent& event);
    void HandleStarBombEvent(const SimEvent& event);
    void HandleShieldEvent(const SimEvent& event);
    void HandleStarModeEvent(const SimEvent& event);
    void HandleHazardEvent(const SimEvent& event);
    void HandleRunEvent(const SimEvent& event);

    /// The combo's share of its cap.
    float Combo01(int combo) const;
    float CappedCombo(int combo) const;
    void OnComboStep(const SimEvent& event);
    void OnWallBounce(const SimEvent& event);

    void OnStarCollected(const SimEvent& event);
    void OnGemCollected(const SimEvent& event);
    void OnBottlePickup(const SimEvent& event);
    bool VacuumHauling() const;
    float VacuumChainPitch();
    void LayRibbonMotes(const SimEvent& event);
    void ScatterBombSparks(const SimEvent& event);

    void OnShieldBroke(const SimEvent& event, Color color);
    void OnInvincibleStarted(const SimEvent& event);
    void Smash(const SimEvent& event, int chain, Color color);
    void ShowPoints(const SimEvent& event, Color color);
    void IgniteStarMode(const SimEvent& event, float shake, float wash);
    void EndStarModeAmbience();
    void OnRunEnded(const SimEvent& event);

    GameContext& _game;
    RunEffects& _effects;
    Chains _chains;
    int _dashModeLoopHandle = AudioManager::NoLoop;
    bool _rewindMixPushed = false;
    bool _energyVariantExposed = false;
    bool _shieldInvincibleVariantExposed = false;
};

} // namespace tendrio::game
