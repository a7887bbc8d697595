#include "server/Core.h"
#include "server/documents/RemoteConfig.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

using testing::HasSubstr;

class Operator : public SocketFixture {
protected:
    std::string File(const std::string& name, std::string_view text) {
        WriteFileAtomically(folder.Path() / name, text);
        return folder.Path() / name;
    }

    std::string Run(std::vector<std::string> arguments, int expectedStatus = 0) {
        arguments.insert(arguments.begin(), ServerProcess::Program());
        if (std::ranges::count(arguments, "--database") == 0)
            arguments.insert(arguments.end(), {"--database", sqliteFile});
        ChildProcess program(arguments);
        EXPECT_EQ(program.Wait(), expectedStatus) << program.Output();
        return program.Output();
    }
};

TEST_F(Operator, ReplacesConfigurationUnderARunningServerAndReadsReports) {
    ServerProcess server(sqliteFile);
    const auto player = SignedIn(server.Url(), "ann");
    Value runtime;
    const auto gate =
        player->Documents().ListenToDocument("config/platform", [&](const auto& state) { runtime = state["Runtime"]; });
    Await(player->Documents().Commit(WriteBatch()
                                         .Set("feedback/f", {{"UserID", UidOf(*player)}, {"Description", "Too hard"}})
                                         .Set("logs/l/logs/0", {{"Message", "Oops"}})));

    Run({"config", "set", "platform", File("platform.json", R"({"Runtime": 808})")});
    RunUntil([&] { return runtime == 808; });
    Run({"remote-config", "set", File("remote.json", R"({"price": {"value": 5}})")});
    Await(player->RemoteConfig().Fetch({}));
    Await(player->RemoteConfig().Activate());
    EXPECT_EQ(player->RemoteConfig().Values().at("price"), R"({"group":"default","value":5})");

    EXPECT_EQ(protocol::FromJson(Run({"config", "get"}))["platform"]["Runtime"], 808);
    EXPECT_EQ(protocol::FromJson(Run({"remote-config", "get"}))["price"]["value"], 5);
    EXPECT_EQ(protocol::FromJson(Run({"feedback"}))["f"]["Description"], "Too hard");
    EXPECT_EQ(protocol::FromJson(Run({"logs", "l"}))["entries"]["0"]["Message"], "Oops");
}

TEST_F(Operator, GetsOneClearLineForEachMistake) {
    const std::string overfull = R"({"k": {"value": 0, "groups": [{"name": "A", "percent": 101, "value": 1}]}})";
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--listen", "0.0.0.0:0"}, "needs TLS"},
        {{"--listen", "8470"}, "HOST:PORT"},
        {{"--timeout-scale", "nan"}, "nan is no factor from 0.01 to 100"},
        {{"--timeout-scale", "0.000001"}, "from 0.01 to 100"},
        {{"--timeout-scale", "1e12"}, "from 0.01 to 100"},
        {{"--timeout-scale", "-inf"}, "from 0.01 to 100"},
        {{"--certificate", "none.pem", "--key", "none.key"}, "none.pem"},
        {{"--database", File("text", "This is no database at all.")}, "not a database"},
        {{"--database", "postgresql://me:hunter2@127.0.0.1/db"}, "PGPASSWORD"},
        {{"--database", "postgresql://me:hunter2%zz@127.0.0.1/db"}, "malformed"},
        {{"config", "get", "absent"}, "no config/absent"},
        {{"config", "set", "shop", File("list.json", "[]")}, "list.json"},
        {{"remote-config", "set", File("overfull.json", overfull)}, "percent"},
    };
    for (const auto& [arguments, hint] : cases) {
        const std::string output = Run(arguments, 1);
        EXPECT_THAT(output, testing::AllOf(HasSubstr(hint), testing::Not(HasSubstr("hunter2"))));
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
}

TEST_F(Operator, IsNeverOverwrittenBySeeding) {
    File("seed/config/shop.json", R"({"price": 1})");
    File("seed/remote_config.json", R"({"seeded": {"value": 1}})");
    const server::CoreOptions options{sqliteFile, folder.Path() / "seed", 0};
    server::Core(options).AsOperator().Set("config/shop", {{"price", 2}});

    File("seed/config/new.json", R"({"price": 3})");
    File("seed/remote_config.json", "{}");
    server::Core restarted(options);
    EXPECT_EQ(ToJson(restarted.AsOperator().List("config")), R"({"new":{"price":3},"shop":{"price":2}})");
    EXPECT_TRUE(restarted.AsOperator().RemoteConfig().Has("seeded"));
}

TEST(AbGroups, SplitPlayersByTheirPercentagesAndEachTestAnew) {
    const Value test = protocol::FromJson(
        R"({"value": 0, "groups": [{"name": "A", "percent": 20, "value": 1}, {"name": "B", "percent": 50, "value": 2}]})");
    std::map<std::string, int> counts;
    int alike = 0;
    for (int player = 0; player < 1000; ++player) {
        const Value values = server::RemoteValuesFor(Map{{"one", test}, {"two", test}}, std::to_string(player));
        ++counts[*values["one"].AsText()];
        alike += values["one"] == values["two"];
    }
    EXPECT_NEAR((counts[R"({"group":"A","value":1})"]), 200, 45);
    EXPECT_NEAR((counts[R"({"group":"B","value":2})"]), 500, 45);
    EXPECT_NEAR((counts[R"({"group":"default","value":0})"]), 300, 45);
    EXPECT_NEAR(alike, 380, 45);
}

} // namespace
} // namespace tendrio::cloud
