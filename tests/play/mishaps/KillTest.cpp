#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "server/Core.h"
#include "tests/play/Setting.h"
#include "tests/play/mishaps/Collector.h"
#include "tests/support/cloud/ServerProcess.h"

namespace tendrio {
namespace {

/// For a longer or another hunt, set TENDRIO_KILLS and TENDRIO_KILL_SEED.
class Killing : public testing::Test {
protected:
    /// The game runs on meanwhile, so a signal after this meets it anywhere in its work.
    void ReadSomeLines(Collector& game, unsigned most) {
        for (auto lines = _dice() % most; lines > 0; --lines) game.AwaitLine("");
    }

    /// A launch that was killed early has found nothing yet, and promised nothing either.
    void CheckNothingLost(const Collector& game) {
        EXPECT_GE(game.Last("found stars").value_or(_kept), _kept) << game.Output();
        EXPECT_GE(game.Last("found runs").value_or(_kept), _kept) << game.Output();
        EXPECT_THAT(game.Output(), testing::Not(testing::ContainsRegex("damaged|exception: ")));
        _kept = game.Last("kept").value_or(_kept);
    }

    void CheckNextLaunch(Collector::Plan plan) {
        plan.gains = 0;
        Collector game(plan);
        EXPECT_EQ(game.Wait(), EXIT_SUCCESS) << game.Output();
        EXPECT_GT(_kept, 0);
        CheckNothingLost(game);
    }

    const int kills = Setting("TENDRIO_KILLS", 2);
    const TemporaryFolder folder;

private:
    std::mt19937 _dice = std::mt19937(Setting("TENDRIO_KILL_SEED", 1));
    int _kept = 0;
};

int StarsInDatabase(const std::string& database, const std::string& user) {
    server::Core core({.database = database});
    const protocol::Value inventory = core.AsOperator().Get("users/" + user + "/global/global_inventory");
    for (const protocol::Value& entry : inventory["Collection"].Items()) {
        if (entry["ItemID"] == "star") return static_cast<int>(entry["Value"].AsInteger().value());
    }
    return 0;
}

TEST_F(Killing, TheGameLosesNothingThatWasQueued) {
    constexpr unsigned LinesOfStartUp = 25;
    const Collector::Plan plan{.dataFolder = folder.Path()};
    for (int kill = 0; kill < kills; ++kill) {
        Collector game(plan);
        const bool inStartUp = kill % 3 == 0;
        if (!inStartUp) game.AwaitLine("kept ");
        ReadSomeLines(game, LinesOfStartUp);
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL) << game.Output();
        CheckNothingLost(game);
    }
    CheckNextLaunch(plan);
}

TEST_F(Killing, TheServerLosesNothingThatItAcknowledged) {
    const std::string database = folder.Path() / "server.sqlite";
    ServerProcess server(database);
    const Collector::Plan plan{.dataFolder = folder.Path() / "game", .serverUrl = server.Url()};
    Collector game(plan);
    const std::string introduction = game.AwaitLine("Cloud User ID: ");
    const std::string user = introduction.substr(introduction.rfind(' ') + 1);

    for (int kill = 0; kill < kills; ++kill) {
        game.AwaitLine("acknowledged ");
        ReadSomeLines(game, 10);
        server.Stop(SIGKILL);
        ReadSomeLines(game, 10);
        EXPECT_GE(StarsInDatabase(database, user), game.Last("acknowledged"));
        server.Start();
    }

    server.Stop(SIGKILL);
    game.AwaitLine("kept ");
    game.Stop(SIGKILL);
    CheckNothingLost(game);
    server.Start();
    CheckNextLaunch(plan);
}

/// Every launch's wallet, against what it owns: a skin costs 500 stars, and the no-ads pack 200 gems for 1,000 stars.
struct Ledger {
    std::int64_t stars, gems;

    static Ledger Of(const Collector& game) {
        const int skins = game.Last("found skins").value(), packs = game.Last("found packs").value();
        return {.stars = *game.Last("found stars") + 500 * skins - 1000 * packs,
                .gems = *game.Last("found gems") + 200 * packs};
    }
};

TEST_F(Killing, APurchaseIsNeverPaidWithoutItsGoodsNorItsGoodsLost) {
    Collector::Plan plan{.dataFolder = folder.Path(), .gains = 0, .shopping = Collector::Shopping::Funded};
    Collector funding(plan);
    ASSERT_EQ(funding.Wait(), EXIT_SUCCESS) << funding.Output();
    const Ledger start = Ledger::Of(funding);

    plan.shopping = Collector::Shopping::Spending;
    int acknowledgedSkins = 0, acknowledgedPacks = 0, unpaid = 0;
    const auto check = [&](Collector& game) {
        SCOPED_TRACE(game.Output());
        const Ledger found = Ledger::Of(game);
        EXPECT_EQ(found.gems, start.gems);
        // A skin is on the device as soon as it is bought, and its price reaches the server a frame later.
        EXPECT_GE(found.stars, start.stars);
        unpaid += found.stars > start.stars;
        EXPECT_GE(game.Last("found skins"), acknowledgedSkins);
        EXPECT_GE(game.Last("found packs"), acknowledgedPacks);
        EXPECT_GE(game.Last("found tokens"), game.Last("found packs") > 0 ? 1 : 0);
        acknowledgedSkins = game.Last("acknowledged skins").value_or(acknowledgedSkins);
        acknowledgedPacks = game.Last("acknowledged packs").value_or(acknowledgedPacks);
    };
    for (int kill = 0; kill < kills; ++kill) {
        plan.gains = std::nullopt;
        Collector game(plan);
        game.AwaitLine("bought ");
        ReadSomeLines(game, 40);
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL) << game.Output();
        check(game);
    }
    plan.gains = 0;
    Collector last(plan);
    EXPECT_EQ(last.Wait(), EXIT_SUCCESS) << last.Output();
    check(last);
    fmt::print("{} kills: {} skins and {} packs acknowledged; {} launches found a skin whose price had not yet left\n",
               kills, acknowledgedSkins, acknowledgedPacks, unpaid);
}

} // namespace
} // namespace tendrio
