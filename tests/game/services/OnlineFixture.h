#pragma once

#include <tuple>

#include <gmock/gmock.h>

#include "game/services/cloud/FirestoreGhostStore.h"
#include "game/services/cloud/FirestoreLeaderboardService.h"
#include "platform/host/HeadlessHost.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/cloud/TestCloud.h"

namespace tendrio::game {

/// One launch of the game on a device.
struct OnlinePlayer {
    explicit OnlinePlayer(std::unique_ptr<cloud::Client> cloudClient) : client(std::move(cloudClient)) {}

    std::unique_ptr<cloud::Client> client;
    std::shared_ptr<FenkBackend> backend = std::make_shared<FenkBackend>(*client);
    FirestoreLeaderboardService boards{backend};
    FirestoreGhostStore ghosts{backend};
};

/// Players on the real server.
class OnlineFixture : public testing::Test {
protected:
    /// Calls `operation` with a callback as its last argument, and gives what that is answered. A second answer fails
    /// the test.
    template <class... Results>
    std::tuple<Results...> Ask(auto operation) {
        const auto answer = std::make_shared<std::optional<std::tuple<Results...>>>();
        operation([answer](Results... results) {
            EXPECT_FALSE(answer->has_value()) << "Answered twice";
            answer->emplace(std::move(results)...);
        });
        if (!host.RunUntil([&] { return answer->has_value(); }, 60)) throw std::runtime_error("No answer came");
        return **answer;
    }

    bool Succeeds(auto operation) { return std::get<bool>(Ask<bool>(operation)); }

    /// Whether it is ready, and whether it has a name.
    std::tuple<bool, bool> Start(ILeaderboardService& boards) {
        return Ask<bool, bool>([&](auto done) { boards.Initialize(done); });
    }

    std::unique_ptr<OnlinePlayer> Launch(const std::string& device) {
        auto player = std::make_unique<OnlinePlayer>(server.NewClient(device));
        EXPECT_EQ(Start(player->boards), std::tuple(true, true));
        return player;
    }

    ErrorText Finalize(OnlinePlayer& player, std::string_view name, std::string_view country = "GB") {
        const auto [ok, error] =
            Ask<bool, ErrorText>([&](auto done) { player.boards.FinalizeProfile(name, country, done); });
        EXPECT_EQ(ok, !error);
        return error;
    }

    /// On a device of the same name.
    std::unique_ptr<OnlinePlayer> LaunchAs(const std::string& name) {
        auto player = Launch(name);
        EXPECT_EQ(Finalize(*player, name), std::nullopt);
        return player;
    }

    cloud::Value Stored(const std::string& path) { return server.Operator().Get(path); }
    /// Long enough for whatever is under way to be answered.
    void Settle() { host.Step(30); }

    TestCloud server{""};
    HeadlessHost host;
};

} // namespace tendrio::game
