#pragma once

#include <string>

#include "game/core/tutorial/LevelDefinition.h"

namespace tendrio::game {

class GameContext;
class RunEffects;
struct Anchor;
struct SimEvent;

/// The voice of the tutorial. The simulation decides when a lesson begins, fails or is learnt; this turns that into a
/// line for the HUD, slow motion, praise, and the funnel that analytics keeps of the first grapple.
class TutorialCoach {
public:
    TutorialCoach(GameContext& game, RunEffects& effects, const LevelDefinition& level);

    /// Before the run's reset: decides whether it is a tutorial run.
    void BeginRun();
    /// Ignores events that are not the coach's.
    void HandleCoachEvent(const SimEvent& event);
    void Tick(float dt);
    /// The factor on this frame's time. Each line may slow the game for a few real seconds.
    float CoachTimeScale(float realDt);

    bool HasLine() const;
    /// While a lesson waits, what the player should do right now takes the line's place.
    const std::string& CoachHintText() const;
    /// From 1, at a new line, to 0.
    float Pulse() const { return _run.pulse; }
    /// From 1, when the coach has just grabbed for the player, to 0.
    float Assist01() const;
    /// The anchor that the player is asked to take, if any.
    const Anchor* CoachTargetAnchor() const;

private:
    struct Progress {
        std::string line;
        /// Seconds left of a line that is not sticky; a sticky one stays until its lesson is learnt.
        float timer = 0;
        bool sticky = false;
        float pulse = 0;
        float scale = 1;
        float slowTo = 0;
        float slowLeft = 0;
        float assistShow = 0;
        int wins = 0;
        int ftueStep = 0;
        bool ftueClosed = false;
    };

    void OnBeat(const SimEvent& event);
    void OnSatisfied(const SimEvent& event);
    void OnRetry(const SimEvent& event);
    void Say(const LevelDefinition::Beat& beat, float seconds);
    void Praise(const SimEvent& event);
    bool IsFunnelOpenFor(const LevelDefinition::Beat& beat) const;
    void IntroduceNextStep();
    bool WantsSlowMotion() const;

    GameContext& _game;
    RunEffects& _effects;
    const LevelDefinition& _level;
    Progress _run;
    std::string _holdText;
    std::string _releaseText;
};

} // namespace tendrio::game
