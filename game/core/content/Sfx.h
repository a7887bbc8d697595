#pragma once

namespace tendrio::game {

/// The effects of the game's own sound player; AudioBank says what each sounds like.
enum class Sfx {
    HookAttach,
    HookMiss,
    HookRelease,
    PerfectRelease,
    StarCollect,
    GemCollect,
    ShieldPickup,
    ShieldBreak,
    CloudStun,
    NearMiss,
    WallBounce,
    RivalPassed,
    Death,
    DeathMeteor,
    BiomeChange,
    NewBest,
    ButtonClick,
    GameStart,
    CountdownTick,
    CountdownGo,
    VersusChase,
    VersusDefeat,
    Spin360,
};

/// The shape of a synthesized tone.
enum class Wave { Sine, Square, Sawtooth, Triangle };

} // namespace tendrio::game
