#pragma once

#include "game/driver/presenting/PowerLooks.h"

namespace tendrio::game {

class ContestPresenter;
class TutorialCoach;
struct Anchor;

/// Hands all that can be seen of the run to the sprite world, afresh in every frame. It only reads the others.
class WorldPresenter {
public:
    WorldPresenter(const GameContext& game, FenkSpriteWorld& world, const RunEffects& effects,
                   const TutorialCoach& coach, ContestPresenter& contests);

    void DrawSpriteWorld();

private:
    void BeginFrame();
    void DrawSpeedLines();
    void DrawHazards();
    void DrawStars();
    void DrawPowerups();
    void DrawAnchors();
    void DrawCoachCue();
    void DrawRope();
    void DrawTrail();
    void DrawHero();
    void DrawParticles();

    /// The one that the rope is drawn to, if any.
    const Anchor* HeldAnchor() const;
    PlayerPose Pose() const;

    const GameContext& _game;
    FenkSpriteWorld& _world;
    const RunEffects& _effects;
    const TutorialCoach& _coach;
    ContestPresenter& _contests;
    DotPainter _dots;
    PowerLooks _powers;
};

} // namespace tendrio::game
