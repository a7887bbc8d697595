#pragma once

#include <memory>
#include <string>

#include "game/core/config/GameConfig.h"
#include "game/services/cloud/FirestoreGhostStore.h"
#include "game/services/cloud/FirestoreLeaderboardService.h"
#include "game/services/match/RealtimeMatchService.h"
#include "tests/support/Player.h"
#include "tests/support/cloud/TestCloud.h"

namespace tendrio {

/// Somebody else on the server: the game's online services on a device of their own, with no screens. Time passes on
/// the clock of `player`, whose engine must not restart meanwhile.
class OtherPlayer {
public:
    /// Signs in, and sets up the profile.
    OtherPlayer(Player& player, TestCloud& server, const std::string& name, std::string_view country = "GB");

    /// On the weekly and the all-time board, with no ghost.
    void PostScore(int score);
    void PostStars(int stars);
    /// Lets the autopilot play for at most that long, and posts the score with its ghost.
    game::GhostRun PostRun(const game::GameConfig& tuning, int seed, float seconds);

    void Join(std::string_view code);
    void PressReady() { match.SetReady(match.Round() + 1); }

private:
    /// Calls `operation` with a callback whose first argument tells success, and waits for that.
    void Await(const auto& operation);

    Player& _player;
    std::unique_ptr<cloud::Client> _client;
    std::shared_ptr<game::FenkBackend> _backend = std::make_shared<game::FenkBackend>(*_client);
    game::FirestoreLeaderboardService _boards{_backend};
    game::FirestoreGhostStore _ghosts{_backend};

public:
    game::RealtimeMatchService match{_backend};
};

} // namespace tendrio
