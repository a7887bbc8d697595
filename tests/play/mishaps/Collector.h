#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {

/// The whole app in a process of its own, put together as the program does it, on real files and sockets. Once the
/// game is up it gains a star and a run over and over, and a gem too when it plays alone: stars and gems are the
/// server's to keep, and runs the device's.
///
/// Between the lines of its log it says "found stars N", "found gems N" and "found runs N" at the start, "kept N" when
/// both counts are on the disk, and "acknowledged N" when the server has confirmed them. A collector that quits in
/// order waits for the server to have all first.
class Collector : public ChildProcess {
public:
    struct Plan {
        std::filesystem::path dataFolder;
        /// None for the built-in server.
        std::optional<std::string> serverUrl;
        /// After that many it quits in order.
        std::optional<int> gains;
        /// Gains only once this file is there: the account is loaded first, as on a device that plays on later.
        std::optional<std::filesystem::path> gainOnceThere;
        /// In place of gaining, buys over and over: see `Shop` in the source.
        enum class Shopping { No, Funded, Spending } shopping = Shopping::No;
        /// As the program plays when the account cannot be used: the game alone, without a server, its wallet holding
        /// what it gains for the account. A best of `AloneBest` is made at the start.
        bool alone = false;
        /// The player takes a name at the start, so that bests go to the boards.
        bool named = false;
        /// In place of gaining, plays one run that collects `FirstRunStars` and scores `FirstRunScore`, says "stored"
        /// once the run is booked, and plays on.
        bool firstRun = false;
        /// In place of gaining, takes a name, makes a versus room, says "room CODE" and waits for a rival; then plays
        /// one round that picks up `FirstRunStars` and a gem and ends by a fall at once, says "watching" while the
        /// rival plays on and "decided" once the round is, and plays on.
        bool versus = false;
        /// Quits only once the all-time board has at least this endless best of the player's.
        std::optional<int> boardBest;
        /// Killed the moment the game reaches this step of its bookkeeping (`FaultPoint`), after saying
        /// "killed at STEP".
        std::optional<std::string> killAt;
    };

    using Shopping = Plan::Shopping;
    /// The stars and gems that a funded shopper begins with.
    static constexpr int Funds = 100'000;
    static constexpr int AloneBest = 376, FirstRunStars = 7, FirstRunScore = 212;

    explicit Collector(const Plan& plan);

    /// The number in the last line so far that begins with these words.
    std::optional<int> Last(std::string_view words) const;
};

} // namespace tendrio
