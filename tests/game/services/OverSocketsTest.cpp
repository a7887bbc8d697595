/*
 * Plays two rounds between two clients that reach an embedded server by its address over sockets,
 * both in the same room. RunUntil keeps things going until a condition holds, so each step waits
 * for its effect before the next begins.
 */
#include "game/services/match/RealtimeMatchService.h"
#include "server/Server.h"
#include "tests/game/services/OnlineFixture.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::game {
namespace {

using OverSockets = cloud::SocketFixture;

TEST_F(OverSockets, TwoPlayersMeetAndOneIsKilledInTheSecondRound) {
    const auto server = server::Server::Embedded(folder.Path());
    OnlinePlayer ada(NewClient(server->Address().Url(), "ada"));
    OnlinePlayer bob(NewClient(server->Address().Url(), "bob"));
    ada.boards.Initialize(nullptr);
    bob.boards.Initialize(nullptr);
    RunUntil([&] { return ada.boards.HasUsername() && bob.boards.HasUsername(); });

    RealtimeMatchService adas(ada.backend);
    RealtimeMatchService bobs(bob.backend);
    std::vector<std::pair<int, bool>> bobsEnds;
    adas.OnOpponentFinished.Subscribe([&](int score, bool dropped) { bobsEnds.emplace_back(score, dropped); });
    // Bob joins from inside the answer to Ada's request, as soon as the code is known.
    adas.CreateMatch(GameMode::Endless, [&](auto code, const ErrorText&) { bobs.JoinMatch(code.value(), nullptr); });
    RunUntil([&] { return adas.OpponentPresent() && bobs.OpponentPresent(); });
    EXPECT_EQ(adas.OpponentName(), bob.boards.Username());
    EXPECT_EQ(adas.Seed(), bobs.Seed());

    for (const int round : {1, 2}) {
        adas.SetReady(round);
        bobs.SetReady(round);
        RunUntil([&] { return adas.Round() == round && bobs.Round() == round; });
        if (round == 1) bobs.PublishFinal(850);
        if (round == 2) bob.client.reset();
        RunUntil([&] { return std::ssize(bobsEnds) == round; });
    }
    // Round 1 ends with Bob's final 850. In round 2 he is cut off before sending a score, so he
    // drops with 0, not with the 850 of the round before.
    EXPECT_THAT(bobsEnds, testing::ElementsAre(std::pair(850, false), std::pair(0, true)));
}

} // namespace
} // namespace tendrio::game
