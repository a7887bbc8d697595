#pragma once

#include <string>

namespace tendrio::game {

/// Everything a run reports. An event is at the hero unless its comment names another place, and the fields
/// that the comment leaves out are zero.
enum class SimEventKind {
    HookMissed,
    HookAttached, ///< At the anchor. IntValue: the combo after the grab.
    HookReleased,
    PerfectRelease,          ///< Amount: points.
    ComboStep,               ///< IntValue: the new combo.
    Spin360,                 ///< Amount: points.
    WallBounce,              ///< Amount: sideways speed before the bounce.
    StarCollected,           ///< At the star. Amount: seconds added. IntValue: combo. Flag: the clock was almost out.
    GemCollected,            ///< At the gem. Amount: points.
    ShieldPickup,            ///< At the shield.
    ShieldAbsorbedLethal,    ///< At the hazard.
    ShieldBrokeOnCloud,      ///< At the hazard.
    ShieldBrokeOnChrono,     ///< At the hazard.
    ChronoHit,               ///< Amount: points lost.
    ShieldInvincibleStarted, ///< At the shield. Amount: seconds.
    ShieldInvincibleSmash,   ///< At the hazard. Amount: points.
    ShieldInvincibleEnded,
    Stunned,
    NearMiss,          ///< Amount: points.
    CountdownTick,     ///< No place.
    CountdownGo,       ///< No place.
    StartDetach,       ///< No place.
    CountdownFinished, ///< No place.
    BiomeChanged,      ///< No place. IntValue: the new tier.
    RunEnded,          ///< IntValue: the score, rounded down. Reason: a `RunEndReason`.
    ReviveStarted,     ///< IntValue: the target anchor's id.
    ReviveFinished,    ///< IntValue: the target anchor's id.
    HazardSwept,       ///< At the hazard.
    BottlePickup,      ///< At the bottle. Amount: set size. IntValue: bottles banked. Flag: the set is complete.
    StarModeStarted,   ///< Amount: seconds.
    StarModeExtended,  ///< At the bottle. Amount: seconds added.
    StarModeSmash,     ///< At the hazard. Amount: points.
    StarModeEnded,
    VacuumStarted,    ///< At the magnet. Amount: seconds now left.
    VacuumRibbonLaid, ///< Below the hero, where the ribbon starts. Amount: its length. IntValue: stars laid.
    VacuumPulled,     ///< IntValue: items woken.
    VacuumEnded,
    StarBombDetonated,  ///< At the blast. Amount: its radius. IntValue: hazards caught.
    StarBombScatter,    ///< At the blast. Amount: throw speed. IntValue: stars thrown.
    StarBombSmash,      ///< At the hazard. Amount: points.
    StarBombFinished,   ///< At the blast. IntValue: hazards caught.
    CoachBeat,          ///< Amount: seconds to show it. IntValue: beat index. Flag: it opened a gate.
    CoachBeatSatisfied, ///< IntValue: beat index. Flag: the action was done, not given up on.
    CoachBeatRetry,     ///< IntValue: beat index.
    RewindStarted,      ///< Flag: a chrono hazard caused it.
    RewindFinished,
    CoachAssisted,           ///< At the anchor.
    SafetyNetCatch,          ///< IntValue: rescues so far.
    SafetyNetAbsorbedLethal, ///< IntValue: rescues so far.
    AuthoredPrefixCleared,   ///< IntValue: rescues so far. Flag: the player grappled at least once.
};

/// Why a run ended, in the words that analytics reports.
namespace RunEndReason {
inline constexpr char Fall[] = "fall";
inline constexpr char Meteor[] = "meteor";
inline constexpr char Timeout[] = "timeout";
inline constexpr char Versus[] = "versus";
} // namespace RunEndReason

/// One thing that happened in a run. The simulation appends; the driver turns them into feedback and clears the list.
struct SimEvent {
    SimEventKind Kind{};
    float X = 0;
    float Y = 0;
    float Amount = 0;
    int IntValue = 0;
    bool Flag = false;
    std::string Reason{};
};

} // namespace tendrio::game
