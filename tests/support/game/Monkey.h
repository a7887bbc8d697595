#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "tests/support/game/GamePlayer.h"

namespace tendrio {

/// Taps, holds, types, presses Escape and looks away at random, in a game that is already launched. One seed always
/// gives the same moves.
class Monkey {
public:
    Monkey(GamePlayer& player, std::uint32_t seed) : _player(player), _dice(seed) {}

    /// In game time. Throws `PlayError` when it finds itself on a screen with no way out.
    void Play(float seconds, const std::function<void()>& betweenMoves = [] {});

private:
    void Move();
    void TapSomeButton();
    void HoldAnywhere();
    void LookAway();
    /// In long frames, which cover more game in less time.
    void Idle(float mostSeconds);
    float Roll(float most = 1);

    GamePlayer& _player;
    std::mt19937 _dice;
};

} // namespace tendrio
