#include "platform/base/Strings.h"
#include "server/Server.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

using protocol::Channel;

constexpr const char* Allowed = "OK";
constexpr const char* Denied = "PERMISSION_DENIED";
constexpr const char* Invalid = "INVALID_ARGUMENT";

/// In paths and values, ANN and BOB stand for the two players' IDs.
struct Case {
    const char* expected;
    const char* player;
    /// A request on documents, a kind of write, or "room" and a request on rooms.
    std::string request;
    std::string path;
    std::string value = "{}";
};

const std::string Ghost = R"({"endless":{"score":1,"updatedAt":{"$serverTime":true},"data":")";

// They run in order, on one server.
const Case Cases[] = {
    {Allowed, "ANN", "set", "usernames/ann", R"({"uid":"ANN","createdAt":{"$serverTime":true}})"},
    {Denied, "BOB", "set", "usernames/ann", R"({"uid":"BOB"})"},
    {Denied, "BOB", "set", "usernames/free", R"({"uid":"ANN"})"},
    {Denied, "BOB", "set", "usernames/Ann", R"({"uid":"BOB"})"},
    {Denied, "BOB", "delete", "usernames/ann"},
    {Denied, "ANN", "merge", "usernames/ann", R"({"uid":"BOB"})"},
    {Allowed, "BOB", "get", "usernames/ann"},
    {Denied, "BOB", "list", "usernames"},

    {Allowed, "ANN", "merge", "scores/ANN", R"({"displayName":"Ann","countryCode":"","endless":9})"},
    {Allowed, "ANN", "update", "scores/ANN", R"({"endless":1})"},
    {Allowed, "BOB", "merge", "scores/BOB", R"({"stars":3})"},
    {Denied, "BOB", "merge", "scores/BOB", R"({"displayName":"ANn"})"},
    {Denied, "BOB", "merge", "scores/BOB", R"({"displayName":"Unlocked"})"},
    {Denied, "BOB", "merge", "scores/ANN", R"({"endless":0})"},
    {Denied, "ANN", "merge", "scores/ANN", R"({"endless":-1})"},
    {Denied, "ANN", "merge", "scores/ANN", R"({"endless":4294967297})"},
    {Denied, "ANN", "merge", "scores/ANN", R"({"endless":1.0})"},
    {Denied, "ANN", "merge", "scores/ANN", R"({"admin":true})"},
    {Denied, "ANN", "merge", "scores/ANN", R"({"nameLower":"bob"})"},
    {Denied, "ANN", "delete", "scores/ANN"},
    {Allowed, "BOB", "get", "scores/ANN"},
    {Allowed, "BOB", "query", "scores"},
    {Denied, "BOB", "list", "scores"},
    {Denied, "BOB", "listen", "scores"},
    {Denied, "ANN", "delete", "usernames/ann"},

    {"NOT_FOUND", "BOB", "update", "leaderboards/7/scores/BOB", R"({"ghost_endless":true})"},
    {Allowed, "BOB", "merge", "leaderboards/7/scores/BOB", R"({"displayName":"Unlocked","endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/7/scores/BOB", R"({"displayName":"Bob","nameLower":"ann"})"},
    {Denied, "BOB", "merge", "leaderboards/7/scores/BOB", R"({"displayName":")" + std::string(65, 'n') + "\"}"},
    {Denied, "BOB", "merge", "leaderboards/7/scores/ANN"},
    {Denied, "BOB", "set", "leaderboards/7"},
    {Allowed, "ANN", "count", "leaderboards/7/scores"},

    {Allowed, "ANN", "merge", "ghosts/ANN", Ghost + std::string(92'868, 'A') + "\"}}"},
    {Denied, "ANN", "merge", "ghosts/ANN", Ghost + std::string(120'000, 'A') + "\"}}"},
    {Denied, "BOB", "merge", "ghosts/ANN"},
    {Allowed, "BOB", "get", "ghosts/ANN"},
    {Denied, "BOB", "query", "ghosts"},

    {Denied, "BOB", "set", "matches/ABCD/players/BOB", R"({"ready":0})"},
    {Denied, "ANN", "set", "matches/ABCD", R"({"hostUid":"BOB"})"},
    {Allowed, "ANN", "set", "matches/ABCD", R"({"hostUid":"ANN","seed":-5})"},
    {Denied, "ANN", "merge", "matches/ABCD", R"({"seed":6})"},
    {Allowed, "BOB", "set", "matches/ABCD/players/BOB", R"({"ready":0,"t":0})"},
    {Denied, "BOB", "set", "matches/ABCD/players/ANN"},
    {Allowed, "BOB", "get", "matches/ABCD"},
    {Allowed, "ANN", "listen", "matches/ABCD/players"},
    {Denied, "BOB", "list", "matches"},

    {Allowed, "ANN", "list", "config"},
    {Allowed, "ANN", "listen", "config/platform"},
    {Denied, "ANN", "set", "config/platform"},
    {Denied, "ANN", "get", "remoteConfig/current"},
    {Denied, "ANN", "set", "remoteConfig/current"},

    {Allowed, "ANN", "set", "users/ANN/global/shop", R"({"any":[{"thing":null}]})"},
    {Allowed, "ANN", "set", "users/ANN/x'); DROP TABLE documents;--/$1", R"({"';--":"\u0000"})"},
    {Allowed, "ANN", "list", "users/ANN/global"},
    {Denied, "BOB", "get", "users/ANN/global/shop"},
    {Denied, "BOB", "list", "users/ANN/global"},
    {Denied, "BOB", "listen", "users/ANN/global/shop"},
    {Denied, "BOB", "expect", "users/ANN/global/shop"},
    {Denied, "BOB", "update", "users/ANN/global/absent"},
    {Denied, "BOB", "get", "users/{me}/global/shop"},
    {Denied, "ANN", "set", "users/ANN"},
    {Denied, "ANN", "set", "users/ANN/a/b/c/d"},
    {Invalid, "BOB", "get", "users/BOB/../ANN"},
    {Invalid, "BOB", "set", "users/BOB//x"},
    {Invalid, "BOB", "set", "users/BOB/global/."},

    {Allowed, "ANN", "set", "logs/one/logs/0000000000"},
    {Denied, "BOB", "set", "logs/one"},
    {Denied, "BOB", "set", "logs/one/logs/0000000001"},
    {Denied, "BOB", "set", "logOwners/one", R"({"uid":"BOB"})"},
    {Allowed, "ANN", "set", "logs/one"},
    {Denied, "ANN", "get", "logs/one"},
    {Denied, "ANN", "set", "feedback/a", R"({"Description":"Hi"})"},
    {Denied, "ANN", "set", "feedback/a", R"({"AUserID":"ANN","UserID":"BOB"})"},
    {Allowed, "ANN", "set", "feedback/a", R"({"UserID":"ANN"})"},
    {Denied, "BOB", "set", "feedback/a", R"({"UserID":"BOB"})"},
    {Denied, "ANN", "get", "feedback/a"},
    {Denied, "ANN", "set", "elsewhere/ANN"},

    {Denied, "BOB", "room write", "matches/WXYZ/seats/BOB", R"({"ready":0})"},
    {Denied, "ANN", "room write", "matches/WXYZ/meta", R"({"hostUid":"BOB"})"},
    {Denied, "ANN", "room write", "matches/wxyz/meta", R"({"hostUid":"ANN"})"},
    {Allowed, "ANN", "room write", "matches/WXYZ/meta", R"({"hostUid":"ANN","createdAt":{"$serverTime":true}})"},
    {Denied, "ANN", "room write", "matches/WXYZ/meta/seed", "4"},
    {Denied, "ANN", "room write", "matches/WXYZ/meta", "null"},
    {Denied, "ANN", "room write", "matches/WXYZ", "null"},
    {Allowed, "BOB", "room get", "matches/WXYZ"},
    {Denied, "BOB", "room get", "matches"},
    {Denied, "BOB", "room listen", "matches"},
    {Allowed, "BOB", "room write", "matches/WXYZ/seats/BOB", R"({"name":"Any","joinedAt":{"$serverTime":true}})"},
    {Allowed, "BOB", "room write", "matches/WXYZ/seats/BOB/ready", "1"},
    {Denied, "BOB", "room write", "matches/WXYZ/seats/BOB/joinedAt", "1"},
    {Denied, "ANN", "room write", "matches/WXYZ/seats/BOB", "null"},
    {Denied, "ANN", "room write", "matches/WXYZ/seats", "null"},
    {Denied, "ANN", "room onDisconnect", "matches/WXYZ/seats/BOB", "null"},
    {Allowed, "ANN", "room write", "matches/WXYZ/live/ANN", R"({"t":0.5,"y":300,"fin":-1})"},
    {Denied, "ANN", "room write", "matches/WXYZ/live/ANN/x", R"({"$double":"nan"})"},
    {Denied, "ANN", "room write", "matches/WXYZ/live/ANN/s", R"("many")"},
    {Denied, "BOB", "room write", "matches/WXYZ/live/ANN/a", "false"},
};

struct Player {
    explicit Player(Transport& server) : documents(server), rooms(server, Channel::Rooms), account(documents.SignUp()) {
        rooms.Call(protocol::op::SignIn, {{"secret", account["secret"]}});
    }

    void Ask(const std::string& request, const std::string& path, const Value& value) {
        Map arguments = protocol::EncodeQuery({.collection = path, .field = "endless"});
        arguments["listener"] = 1;
        if (request.starts_with("room ")) {
            arguments["value"] = value;
            rooms.Call(request.substr(5), arguments);
        } else if (request == "expect") {
            documents.Call("commit", {{"writes", List{}}, {"expected", Map{{path, value}}}});
        } else if (request == "set" || request == "merge" || request == "update" || request == "delete") {
            documents.Call("commit", {{"writes", List(1, Map{{"kind", request}, {"path", path}, {"fields", value}})}});
        } else {
            documents.Call(request, arguments);
        }
    }

    RawConnection documents;
    RawConnection rooms;
    Value account;
};

class AccessRules : public SocketFixture {
protected:
    server::Server server{{.database = sqliteFile}, {}};
    std::shared_ptr<Transport> transport = MakeSocketTransport(server.Address());
    Player ann{*transport};
    Player bob{*transport};
};

TEST_F(AccessRules, AllowAndRefuseAsListed) {
    const auto withIds = [&](const std::string& text) {
        return ReplaceAll(ReplaceAll(text, "ANN", *ann.account["uid"].AsText()), "BOB", *bob.account["uid"].AsText());
    };
    for (const Case& each : Cases) {
        Player& player = std::string_view(each.player) == "ANN" ? ann : bob;
        const Value value = protocol::FromJson(withIds(each.value));
        EXPECT_EQ(OutcomeOf([&] { player.Ask(each.request, withIds(each.path), value); }), each.expected)
            << each.player << ' ' << each.request << ' ' << each.path << ' ' << each.value.substr(0, 80);
    }
}

/// A player's batch, and the name that each of the records shows afterwards; "" for none. In paths, ANN, BOB and CAT
/// stand for the three players' IDs, and {me} for the writer's.
struct NamedStep {
    const char* player;
    std::vector<std::pair<std::string, Map>> writes;
    std::vector<std::pair<std::string, std::string>> names;
};

std::pair<std::string, Map> Claim(const std::string& player, const std::string& name) {
    return {"set usernames/" + ToLower(name), {{"uid", player}}};
}

std::pair<std::string, Map> Profile(const std::string& name) {
    return {"merge scores/{me}", {{"displayName", name}, {"nameLower", ToLower(name)}}};
}

std::pair<std::string, Map> Row(const std::string& week, const std::string& name) {
    return {"merge leaderboards/" + week + "/scores/{me}",
            {{"displayName", name}, {"nameLower", ToLower(name)}, {"endless", 5}}};
}

std::pair<std::string, Map> GhostNamed(const std::string& name) {
    return {"merge ghosts/{me}", {{"displayName", name}}};
}

const NamedStep NamedSteps[] = {
    {"ANN", {Claim("ANN", "Ann"), Profile("Ann")}, {{"scores/ANN", "Ann"}}},
    // As the game does when every name that it tried was taken: it keeps the last on the device alone.
    {"BOB", {Row("7", "Ann"), GhostNamed("Ann")}, {{"leaderboards/7/scores/BOB", ""}, {"ghosts/BOB", ""}}},
    {"BOB", {Claim("BOB", "Bob"), Profile("Bob")}, {{"scores/BOB", "Bob"}}},
    // As a second device of the player's might, which has not heard of a rename.
    {"BOB", {Row("7", "Ann"), GhostNamed("aNn")}, {{"leaderboards/7/scores/BOB", "Bob"}, {"ghosts/BOB", "Bob"}}},
    {"BOB", {Row("8", "bOB")}, {{"leaderboards/8/scores/BOB", "bOB"}}},
    // A rename: the old name leaves every record of the player, this week's row and the earlier ones.
    {"BOB",
     {{"delete usernames/bob", {}}, Claim("BOB", "Rob"), Profile("Rob"), Row("9", "Rob")},
     {{"leaderboards/7/scores/BOB", "Rob"},
      {"leaderboards/8/scores/BOB", "Rob"},
      {"leaderboards/9/scores/BOB", "Rob"},
      {"ghosts/BOB", "Rob"}}},
    {"CAT", {Claim("CAT", "Bob"), Profile("Bob"), Row("7", "Bob")}, {{"leaderboards/7/scores/CAT", "Bob"}}},
};

TEST_F(AccessRules, ARecordShowsOnlyANameThatItsWriterHolds) {
    Player cat(*transport);
    const std::map<std::string, Player*> players = {{"ANN", &ann}, {"BOB", &bob}, {"CAT", &cat}};
    const auto withIds = [&](std::string text) {
        for (const auto& [name, player] : players) text = ReplaceAll(text, name, *player->account["uid"].AsText());
        return text;
    };
    for (const NamedStep& step : NamedSteps) {
        List writes;
        for (const auto& [request, fields] : step.writes) {
            const auto space = request.find(' ');
            writes.push_back(Map{{"kind", request.substr(0, space)},
                                 {"path", withIds(ReplaceAll(request.substr(space + 1), "{me}", step.player))},
                                 {"fields", protocol::FromJson(withIds(protocol::ToJson(fields)))}});
        }
        EXPECT_EQ(OutcomeOf([&] { players.at(step.player)->documents.Call("commit", {{"writes", writes}}); }), Allowed)
            << step.player << ' ' << step.writes.front().first;
        for (const auto& [path, name] : step.names) {
            const Value stored = ann.documents.Call("get", {{"path", withIds(path)}});
            EXPECT_EQ(stored["displayName"], name.empty() ? Value() : Value(name)) << path;
            if (!path.starts_with("ghosts/"))
                EXPECT_EQ(stored["nameLower"], name.empty() ? Value() : Value(ToLower(name))) << path;
        }
    }
    const List release = {Map{{"kind", "delete"}, {"path", "usernames/rob"}, {"fields", Map{}}}};
    EXPECT_EQ(OutcomeOf([&] { bob.documents.Call("commit", {{"writes", release}}); }), Denied)
        << "The profile still shows the name";
}

TEST_F(AccessRules, AForgedOrMissingSecretGetsNothing) {
    const Value secrets[] = {nullptr, "", ann.account["uid"], *ann.account["secret"].AsText() + "0", "' OR ''='"};
    for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
        for (const Value& secret : secrets) {
            RawConnection forger(*transport, channel);
            const Map claim = {{"secret", secret}, {"uid", ann.account["uid"]}, {"path", "matches/ABCD"}};
            EXPECT_NE(OutcomeOf([&] { forger.Call("signIn", claim); }), Allowed) << secret;
            EXPECT_EQ(OutcomeOf([&] { forger.Call("get", claim); }), "UNAUTHENTICATED") << secret;
        }
    }
    const std::string stored = *ReadFile(sqliteFile) + *ReadFile(sqliteFile + "-wal");
    EXPECT_TRUE(Contains(stored, *ann.account["uid"].AsText()));
    EXPECT_FALSE(Contains(stored, *ann.account["secret"].AsText()));
}

} // namespace
} // namespace tendrio::cloud
