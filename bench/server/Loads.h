#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "protocol/ServerAddress.h"

/// Load for a server on loopback, each bounded in count. Every one prints its figures, and throws when the server
/// refuses or loses anything.
namespace tendrio::bench {

using Clock = std::chrono::steady_clock;

constexpr int BoardRows = 1'000'000;
/// Weekly rows of one player, from when the server took any week.
constexpr int RenamerRows = 5'000;

struct Renamer {
    std::string uid;
    std::string secret;
};

/// Gives the global board its rows, straight in the database.
void FillBoard(const std::string& database);
void MeasureBoards(const protocol::ServerAddress& server);
void MeasureWrites(const protocol::ServerAddress& server);
void MeasureRooms(const protocol::ServerAddress& server);
/// Plants a player of `RenamerRows` named rows, straight in the database.
Renamer PlantRenamer(const std::string& database);
/// Other players' writes while that player renames again and again.
void MeasureRenameStorm(const protocol::ServerAddress& server, const Renamer& renamer);
/// Another player's writes while many players rename as fast as the server lets them.
void MeasureRenameCrowd(const protocol::ServerAddress& server);

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Percentile(std::vector<double> samples, int percent) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * percent / 100);
}

} // namespace tendrio::bench
