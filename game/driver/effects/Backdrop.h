#pragma once

#include <array>

#include "game/core/sim/EffectRecords.h"

namespace tendrio::game {

class FenkSpriteWorld;
class GameContext;

/// What lies behind a run: the biome, which cross-fades into the next, and the motes that drift before it. A mote that
/// leaves the view comes back as one of the present biome.
class Backdrop {
public:
    explicit Backdrop(const GameContext& game) : _game(game) {}

    void Reset();
    void EnterTier(int tier);
    int Biome() const { return _biomeTo; }
    void Tick(float dt);
    void Draw(FenkSpriteWorld& world) const;

private:
    int DressingKind() const;
    Dressing NewDressing() const;

    const GameContext& _game;
    int _biomeFrom = 0;
    int _biomeTo = 0;
    /// From 1, at the change, to 0.
    float _biomeTransition = 0;
    std::array<Dressing, 26> _dressing;
};

} // namespace tendrio::game
