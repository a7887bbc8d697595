/*
 * Exercises nested memory budgets through shares that each stand for one connection. A draw counts
 * against the share's own group and the budgets around it. Where it would pass a bound, another
 * connection is told to end and its bytes come back before the draw is answered. The tests read
 * the outcome in two places: the names that the end callbacks write to a log, and the bytes left
 * at each level.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/socket/MemoryBudget.h"

namespace tendrio::protocol {
namespace {

/// A server's budget with two addresses in it, and connections that note the order in which they were told to end.
class MemoryBudgets : public testing::Test {
protected:
    // The first draw must succeed, if need be by ending others, or the test fails. The callback
    // writes to the fixture, which outlives the shares that a test holds.
    std::unique_ptr<MemoryShare> Connection(const std::shared_ptr<MemoryBudget>& address, std::string name,
                                            std::size_t bytes) {
        auto share = std::make_unique<MemoryShare>(address, [this, name] { ended.push_back(name); });
        EXPECT_TRUE(share->TryDraw(bytes)) << name;
        return share;
    }

    const std::shared_ptr<MemoryBudget> server = MemoryBudget::Make(100);
    const std::shared_ptr<MemoryBudget> crowd = server->Inside(60), lone = server->Inside(60);
    std::vector<std::string> ended;
};

TEST_F(MemoryBudgets, AtAnAddresssBoundItsHeaviestConnectionsEndAndTheNewcomerFits) {
    const auto big = Connection(crowd, "big", 30), bigger = Connection(crowd, "bigger", 25);
    const auto small = Connection(crowd, "small", 4);
    // 30 + 25 + 4 is 59, so two more would make 61 against a bound of 60. Ending the heaviest
    // leaves 25 + 6 = 31.
    EXPECT_TRUE(small->TryDraw(2));
    EXPECT_THAT(ended, testing::ElementsAre("big"));
    EXPECT_EQ(crowd->Bytes(), 31);
    EXPECT_EQ(big->Bytes(), 0) << "What it held is given back at once";
    big->Hold(20);
    EXPECT_EQ(crowd->Bytes(), 31) << "An ended connection holds nothing more";
    // 31 + 30 is 61 again, but now the one that asks is the heaviest, so it is refused and nobody
    // ends.
    EXPECT_FALSE(bigger->TryDraw(30)) << "The heaviest itself";
    EXPECT_FALSE(small->TryDraw(61)) << "What can never fit";
    EXPECT_THAT(ended, testing::ElementsAre("big"));
}

TEST_F(MemoryBudgets, AtTheServersBoundTheGroupThatHoldsTheMostForEachConnectionPays) {
    // Many players behind one address who hold more together than one connection elsewhere, but each far less.
    std::vector<std::unique_ptr<MemoryShare>> players;
    for (int made = 0; made < 6; ++made) players.push_back(Connection(crowd, "player" + std::to_string(made), 8));
    const auto heavy = Connection(lone, "heavy", 42);
    const auto light = Connection(lone, "light", 1);
    // The server holds 48 + 42 + 1 = 91, so ten more would pass its 100. The crowd holds more in
    // total, but about 8 for each connection against 43 / 2 = 21.5 in the other group, whose
    // heaviest ends: 91 - 42 + 10 = 59.
    players.push_back(Connection(crowd, "newcomer", 10));
    EXPECT_THAT(ended, testing::ElementsAre("heavy"));
    EXPECT_EQ(server->Bytes(), 59);
    EXPECT_EQ(lone->Bytes(), 1);
}

TEST(MemoryBudgetsOfCrowds, AGroupOfMoreConnectionsThanAreWeighedWeighsAFixedShareOfWhatItHolds) {
    constexpr std::size_t Crowd = 2 * MemoryBudget::MostConnectionsWeighed;
    const std::shared_ptr<MemoryBudget> server = MemoryBudget::Make(2 * Crowd + 3);
    const std::shared_ptr<MemoryBudget> spread = server->Inside(2 * Crowd), lone = server->Inside(10),
                                        other = server->Inside(10);
    std::vector<std::string> ended;
    std::vector<std::unique_ptr<MemoryShare>> shares;
    const auto draw = [&](const std::shared_ptr<MemoryBudget>& group, const std::string& name, std::size_t bytes) {
        auto& share =
            shares.emplace_back(std::make_unique<MemoryShare>(group, [&ended, name] { ended.push_back(name); }));
        return share->TryDraw(bytes);
    };
    // Two bytes each, as though among only half as many: four for each connection weighed, beside three alone.
    for (std::size_t made = 0; made < Crowd; ++made) ASSERT_TRUE(draw(spread, "spread", 2));
    ASSERT_TRUE(draw(lone, "lone", 3));
    // The server is exactly full, so a single byte forces an ending. Divided by its real number of
    // connections, the crowd would weigh 2 each and the lone 3 would have to go.
    EXPECT_TRUE(draw(other, "newcomer", 1));
    EXPECT_THAT(ended, testing::ElementsAre("spread"));
    EXPECT_EQ(lone->Bytes(), 3);
}

TEST_F(MemoryBudgets, EndedConnectionsGoFirstAndMovesAreNotBounded) {
    const auto lingering = Connection(crowd, "lingering", 10), live = Connection(crowd, "live", 30);
    lingering->SetEnded();
    // Hold sets the whole amount and may pass the bound: 10 + 55 = 65 of 60. The next draw has to
    // make room, and takes the ended 10 although 55 is heavier: 65 - 10 + 5 = 60.
    live->Hold(55);
    EXPECT_EQ(crowd->Bytes(), 65);
    const auto newcomer = Connection(crowd, "newcomer", 5);
    EXPECT_THAT(ended, testing::ElementsAre("lingering"));
    const std::shared_ptr<MemoryBudget> network = server->Inside(20), address = network->Inside(15);
    {
        const auto gone = Connection(address, "gone", 12);
        EXPECT_EQ(network->Bytes(), 12);
    }
    EXPECT_EQ(network->Bytes(), 0) << "A connection that is destroyed gives back what it held";
    EXPECT_EQ(server->Bytes(), 60);
}

} // namespace
} // namespace tendrio::protocol
