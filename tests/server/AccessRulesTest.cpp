/*
 * Starts a real server on a socket and has several signed-up players ask it for things, to check
 * who may read and write what, and which names others get to see. Two tables drive most of it: one
 * of single requests with their outcomes, and one of batches with the names that their records
 * show afterwards. Both are played in order on one server, so later entries build on what earlier
 * ones stored. The remaining tests cover renames, records that the server alone writes, writes
 * left for a disconnect, and sign-in with a wrong secret.
 */
#include "game/core/services/FenkWeek.h"
#include "platform/base/Strings.h"
#include "server/Server.h"
#include "tests/server/SocketFixture.h"

namespace tendrio::cloud {
namespace {

using protocol::Channel;
using protocol::EncodeWrites;

// Outcomes are compared as text: "OK" for a call that went through, or else the name of its error.
// A row may also expect another name, as the one with "NOT_FOUND" does.
constexpr const char* Allowed = "OK";
constexpr const char* Denied = "PERMISSION_DENIED";
constexpr const char* Invalid = "INVALID_ARGUMENT";

/// In paths and values, ANN and BOB stand for the two players' IDs.
struct Case {
    const char* expected;
    const char* player;
    /// A request on documents, a kind of write, or "room" and a request on rooms.
    std::string request;
    // WEEK, with or without an offset such as WEEK-1, stands for a week's number, which WithWeeks
    // puts in just before the request is sent.
    std::string path;
    // JSON, parsed only after the IDs are put in. Of the requests on documents, the reads leave it
    // out; for "expect" it is the content that the document is said to have.
    std::string value = "{}";
};

// The JSON breaks off inside the string `data`, so that a row can add data of the length it needs
// and then close the string and both braces. The rows take 92,868 characters as allowed and
// 120,000 as too many.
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

    {"NOT_FOUND", "BOB", "update", "leaderboards/WEEK/scores/BOB", R"({"ghost_endless":true})"},
    {Allowed, "BOB", "merge", "leaderboards/WEEK/scores/BOB", R"({"displayName":"Unlocked","endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/WEEK/scores/BOB", R"({"displayName":"Bob","nameLower":"ann"})"},
    {Denied, "BOB", "merge", "leaderboards/WEEK/scores/BOB", R"({"displayName":")" + std::string(65, 'n') + "\"}"},
    {Denied, "BOB", "merge", "leaderboards/WEEK/scores/ANN"},
    {Denied, "BOB", "set", "leaderboards/WEEK"},
    {Allowed, "ANN", "count", "leaderboards/WEEK/scores"},
    // A phone's clock may be a little off, and a week may turn while a submit is on its way.
    {Allowed, "BOB", "merge", "leaderboards/WEEK-1/scores/BOB", R"({"endless":5})"},
    {Allowed, "BOB", "merge", "leaderboards/WEEK+1/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/WEEK-2/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/WEEK+2/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/7/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/0WEEK/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/+WEEK/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/WEEK.0/scores/BOB", R"({"endless":5})"},
    {Denied, "BOB", "merge", "leaderboards/)" + std::string(300, '7') + "/scores/BOB", R"({"endless":5})"},
    // Only the boards that a rename reaches can be read.
    {Allowed, "ANN", "get", "leaderboards/WEEK-104/scores/BOB"},
    {Allowed, "ANN", "query", "leaderboards/WEEK+1/scores"},
    {Denied, "ANN", "get", "leaderboards/WEEK-105/scores/BOB"},
    {Denied, "ANN", "count", "leaderboards/WEEK+2/scores"},
    {Denied, "ANN", "query", "leaderboards/0WEEK/scores"},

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
    {Denied, "ANN", "room write", "matches/WXYZ/live/ANN", R"({"t":0.5})"},
    {Allowed, "ANN", "room write", "matches/WXYZ/live/ANN", "null"},
    {Allowed, "ANN", "room write", "matches/WXYZ/seats/ANN", R"({"ready":0})"},
    {Allowed, "ANN", "room write", "matches/WXYZ/live/ANN", R"({"t":0.5,"y":300,"fin":-1})"},
    {Denied, "ANN", "room write", "matches/WXYZ/live/ANN/x", R"({"$double":"nan"})"},
    {Denied, "ANN", "room write", "matches/WXYZ/live/ANN/s", R"("many")"},
    {Denied, "BOB", "room write", "matches/WXYZ/live/ANN/a", "false"},
};

// One account on two connections, since documents and rooms are separate channels and each has to
// be signed in by itself.
struct Player {
    explicit Player(Transport& server) : documents(server), rooms(server, Channel::Rooms), account(documents.SignUp()) {
        // The account was made on the documents' connection, so this one has to prove itself with
        // the secret.
        rooms.Call(protocol::op::SignIn, {{"secret", account["secret"]}});
    }

    void Ask(const std::string& request, const std::string& path, const Value& value) {
        // One set of arguments goes with all the plain reads, so that a row needs no more than a
        // request and a path.
        Map arguments = protocol::EncodeQuery({.collection = path, .field = "endless"});
        arguments["listener"] = 1;
        if (request.starts_with("room ")) {
            // Goes along with the room reads as well, which have no use for a value.
            arguments["value"] = value;
            rooms.Call(request.substr(5), arguments);
        } else if (request == "expect") {
            // A commit without writes that only states what a document holds. It has to be refused
            // for another player's document, or its outcome could tell whether a guess at the
            // content was right.
            documents.Call("commit", {{"writes", List{}}, {"expected", Map{{path, value}}}});
        } else if (request == "set" || request == "merge" || request == "update" || request == "delete") {
            documents.Call("commit", {{"writes", List(1, Map{{"kind", request}, {"path", path}, {"fields", value}})}});
        } else {
            // What is left are the reads, whose names in the table are the operations' own: get,
            // list, query, count and listen.
            documents.Call(request, arguments);
        }
    }

    /// A record as other players read it: a room's node, a match player of a listed match, or a document.
    Value Read(const std::string& path) {
        if (path.starts_with("room ")) return rooms.Call("get", {{"path", path.substr(5)}});
        if (!Contains(path, "/players/")) return documents.Call("get", {{"path", path}});
        // A match player is looked up in the list of all the match's players, and so is seen the
        // way the others in the match see it.
        const Value players = documents.Call("list", {{"path", std::string(protocol::ParentOf(path))}});
        for (const Value& player : players.Items()) {
            if (player["id"] == protocol::IdOf(path)) return player["fields"];
        }
        // A player who is not on the list reads as null and does not fail the call.
        return Value();
    }

    RawConnection documents;
    RawConnection rooms;
    // Made by a call on `documents`, so it must be declared after it: members are built in this
    // order, whatever the constructor's list says.
    Value account;
};

class AccessRules : public SocketFixture {
protected:
    // The order matters: the transport needs the server's address, and the players sign up over
    // the transport as they are built. On the way out the players' connections close first and the
    // server goes last.
    server::Server server{{.database = sqliteFile}, {}};
    std::shared_ptr<Transport> transport = MakeSocketTransport(server.Address());
    Player ann{*transport};
    Player bob{*transport};
};

/// Puts the game's week numbers for "WEEK", "WEEK-1" and so on.
std::string WithWeeks(std::string text) {
    const int week = game::FenkWeek::Current();
    // Longer offsets go before those they begin with, and the bare WEEK goes last. In week 3000,
    // "WEEK-105" must become 2895; with -1 replaced first it would turn into 299905, and with the
    // bare WEEK first into 3000-105. The format writes the plus sign too, so 1 matches "WEEK+1".
    for (const int offset : {-105, -104, -2, -1, 1, 2})
        text = ReplaceAll(text, fmt::format("WEEK{:+}", offset), std::to_string(week + offset));
    return ReplaceAll(text, "WEEK", std::to_string(week));
}

TEST_F(AccessRules, AllowAndRefuseAsListed) {
    // Only the exact capitals are replaced, so names such as "Ann" and "ANn" in the values stay as
    // they are. {me} is not replaced in this test: the row that has it sends it as written.
    const auto withIds = [&](const std::string& text) {
        return WithWeeks(
            ReplaceAll(ReplaceAll(text, "ANN", *ann.account["uid"].AsText()), "BOB", *bob.account["uid"].AsText()));
    };
    // Rows lean on those before them. BOB cannot sit down in match ABCD until ANN has made it, and
    // the same request passes two rows later. ANN could not delete her claim on "ann" because by
    // then her profile shows that name. Before a row is moved or taken out, check the ones that
    // follow.
    for (const Case& each : Cases) {
        Player& player = std::string_view(each.player) == "ANN" ? ann : bob;
        const Value value = protocol::FromJson(withIds(each.value));
        // The value is cut to 80 characters in the message because the rows on ghosts send around
        // a hundred thousand.
        EXPECT_EQ(OutcomeOf([&] { player.Ask(each.request, withIds(each.path), value); }), each.expected)
            << each.player << ' ' << each.request << ' ' << each.path << ' ' << each.value.substr(0, 80);
    }
}

/// A player's batch, and the name that each of the records shows to another player afterwards; "" for none. In paths,
/// ANN, BOB and CAT stand for the three players' IDs, and {me} for the writer's. A request on rooms is one write.
struct NamedStep {
    const char* player;
    // The first part is a kind of write and a path with a space between them, as in "merge
    // ghosts/{me}"; the kind "room" sends the write to the rooms' connection.
    std::vector<std::pair<std::string, Value>> writes;
    // Records are looked up after the whole batch, and may be ones that this batch did not touch,
    // as with the rows that a rename has to reach.
    std::vector<std::pair<std::string, std::string>> names;
};

using Named = std::pair<std::string, Value>;

// The claim's path is the name in small letters, so "Ann" and "aNN" are the same claim, and
// whoever sets it first holds every spelling.
Named Claim(const std::string& player, const std::string& name) {
    return {"set usernames/" + ToLower(name), Map{{"uid", player}}};
}

// The two fields go together: the table above has a profile refused when its `nameLower` does not
// belong to its name.
Named Profile(const std::string& name) {
    return {"merge scores/{me}", Map{{"displayName", name}, {"nameLower", ToLower(name)}}};
}

Named Row(const std::string& week, const std::string& name) {
    return {"merge leaderboards/" + week + "/scores/{me}",
            Map{{"displayName", name}, {"nameLower", ToLower(name)}, {"endless", 5}}};
}

// A ghost carries no `nameLower`, which is why the check of that field passes ghosts over.
Named GhostNamed(const std::string& name) {
    return {"merge ghosts/{me}", Map{{"displayName", name}}};
}

Named Match(const std::string& code, const std::string& name) {
    return {"set matches/" + code, Map{{"hostUid", "{me}"}, {"hostName", name}, {"seed", 1}}};
}

Named MatchPlayer(const std::string& code, const std::string& name) {
    return {"merge matches/" + code + "/players/{me}", Map{{"name", name}, {"ready", 0}}};
}

// The room's node names its host as a match's document does, but it travels on the other
// connection and lies one step deeper, under meta.
Named Room(const std::string& code, const std::string& name) {
    return {"room matches/" + code + "/meta", Map{{"hostUid", "{me}"}, {"hostName", name}, {"seed", 1}}};
}

Named Seat(const std::string& code, const std::string& name) {
    return {"room matches/" + code + "/seats/{me}", Map{{"name", name}, {"ready", 0}}};
}

// Follow BOB through the steps. First he writes "Ann" without holding any name, and his records
// show none. After he claims "Bob", a record that says "Ann" shows "Bob", while "bOB" stays, as it
// is his name in another spelling. The rename to "Rob" changes his old rows and his ghost too, and
// sets "Bob" free for CAT. His entry in match WXYZ turns to "Rob" only with his next write to it,
// the last step.
const NamedStep NamedSteps[] = {
    // The honest control: a player's own name is shown as it was written.
    {"ANN",
     {Claim("ANN", "Ann"), Profile("Ann"), Row("WEEK", "Ann"), Match("QRST", "Ann"), MatchPlayer("QRST", "Ann"),
      Room("QRST", "Ann"), Seat("QRST", "Ann")},
     {{"scores/ANN", "Ann"},
      {"leaderboards/WEEK/scores/ANN", "Ann"},
      {"matches/QRST", "Ann"},
      {"matches/QRST/players/ANN", "Ann"},
      {"room matches/QRST/meta", "Ann"},
      {"room matches/QRST/seats/ANN", "Ann"}}},
    // As the game does when every name that it tried was taken: it keeps the last on the device alone.
    {"BOB",
     {Row("WEEK", "Ann"), GhostNamed("Ann"), Match("WXYZ", "Ann"), MatchPlayer("WXYZ", "Ann"), Room("WXYZ", "Ann"),
      Seat("WXYZ", "Ann"), Seat("QRST", "aNN")},
     {{"leaderboards/WEEK/scores/BOB", ""},
      {"ghosts/BOB", ""},
      {"matches/WXYZ", ""},
      {"matches/WXYZ/players/BOB", ""},
      {"room matches/WXYZ/meta", ""},
      {"room matches/WXYZ/seats/BOB", ""},
      {"room matches/QRST/seats/BOB", ""}}},
    {"BOB", {Claim("BOB", "Bob"), Profile("Bob")}, {{"scores/BOB", "Bob"}}},
    // As a second device of the player's might, which has not heard of a rename; and a name put field by field.
    {"BOB",
     {Row("WEEK-1", "Ann"),
      GhostNamed("aNn"),
      MatchPlayer("WXYZ", "Ann"),
      MatchPlayer("QRST", "AnN"),
      Seat("QRST", "Ann"),
      {"room matches/WXYZ/seats/{me}/name", "Ann"},
      Match("KLMN", "Ann")},
     {{"leaderboards/WEEK-1/scores/BOB", "Bob"},
      {"ghosts/BOB", "Bob"},
      {"matches/WXYZ/players/BOB", "Bob"},
      {"matches/QRST/players/BOB", "Bob"},
      {"room matches/QRST/seats/BOB", "Bob"},
      {"room matches/WXYZ/seats/BOB", "Bob"},
      {"matches/KLMN", "Bob"}}},
    {"BOB",
     {Row("WEEK", "bOB"), Room("KLMN", "bOB"), {"room matches/KLMN/seats/{me}/name", "BoB"}},
     {{"leaderboards/WEEK/scores/BOB", "bOB"},
      {"room matches/KLMN/meta", "bOB"},
      {"room matches/KLMN/seats/BOB", "BoB"}}},
    // A rename: the old name leaves every record of the player, this week's row and the earlier ones.
    {"BOB",
     {{"delete usernames/bob", Map{}}, Claim("BOB", "Rob"), Profile("Rob"), Row("WEEK+1", "Rob")},
     {{"leaderboards/WEEK-1/scores/BOB", "Rob"},
      {"leaderboards/WEEK/scores/BOB", "Rob"},
      {"leaderboards/WEEK+1/scores/BOB", "Rob"},
      {"ghosts/BOB", "Rob"}}},
    {"CAT",
     {Claim("CAT", "Bob"), Profile("Bob"), Row("WEEK", "Bob"), MatchPlayer("WXYZ", "Bob"), Seat("WXYZ", "Bob")},
     {{"leaderboards/WEEK/scores/CAT", "Bob"},
      {"matches/WXYZ/players/CAT", "Bob"},
      {"room matches/WXYZ/seats/CAT", "Bob"}}},
    // The next write of a match player holds it to the name that its writer holds now.
    {"BOB", {{"merge matches/WXYZ/players/{me}", Map{{"ready", 1}}}}, {{"matches/WXYZ/players/BOB", "Rob"}}},
};

/// The field of a record that shows its writer's name.
std::string_view NameFieldOf(std::string_view path) {
    // Rooms come first because their paths start with "room ", so the test for "matches/" below
    // sees documents alone. Whatever in a room is not its meta is taken for a seat.
    if (path.starts_with("room ")) return path.ends_with("/meta") ? "hostName" : "name";
    if (path.starts_with("matches/")) return Contains(path, "/players/") ? "name" : "hostName";
    return "displayName";
}

TEST_F(AccessRules, ARecordShowsOnlyANameThatItsWriterHolds) {
    Player cat(*transport);
    // Owns none of the records, so what it reads is what other players see.
    Player reader(*transport);
    const std::map<std::string, Player*> players = {{"ANN", &ann}, {"BOB", &bob}, {"CAT", &cat}};
    const auto withIds = [&](std::string text, const std::string& me) {
        // {me} goes first because it is replaced by ANN, BOB or CAT, which the loop then turns
        // into the ID.
        text = ReplaceAll(text, "{me}", me);
        for (const auto& [name, player] : players) text = ReplaceAll(text, name, *player->account["uid"].AsText());
        return WithWeeks(text);
    };
    for (const NamedStep& step : NamedSteps) {
        Player& writer = *players.at(step.player);
        // The batch of documents goes first, so that the rooms hear of the names that it claims.
        List writes;
        std::vector<std::pair<std::string, Value>> roomWrites;
        for (const auto& [request, value] : step.writes) {
            const auto space = request.find(' ');
            const std::string kind = request.substr(0, space), path = withIds(request.substr(space + 1), step.player);
            // The fields go through JSON text and back so that the markers inside them, such as
            // the {me} in `hostUid`, are replaced as well.
            const Value fields = protocol::FromJson(withIds(protocol::ToJson(value), step.player));
            if (kind == "room") {
                roomWrites.emplace_back(path, fields);
            } else {
                writes.push_back(Map{{"kind", kind}, {"path", path}, {"fields", fields}});
            }
        }
        // The batch must pass even when it carries a name that the writer does not hold. The
        // server takes the write and drops or changes just the name, so a device with an old name
        // can still save its score.
        if (!writes.empty())
            EXPECT_EQ(OutcomeOf([&] { writer.documents.Call("commit", {{"writes", writes}}); }), Allowed)
                << step.player << ' ' << step.writes.front().first;
        // Rooms have no batch here: each write is a call of its own and must pass by itself.
        for (const auto& [path, value] : roomWrites) {
            EXPECT_EQ(OutcomeOf([&] { writer.rooms.Call("write", {{"path", path}, {"value", value}}); }), Allowed)
                << step.player << ' ' << path;
        }
        for (const auto& [record, name] : step.names) {
            const std::string path = withIds(record, step.player);
            const Value stored = reader.Read(path);
            // A name that is not shown is an absent field, which reads as null, and not an empty
            // string.
            const Value expected = name.empty() ? Value() : Value(name);
            EXPECT_EQ(stored[NameFieldOf(path)], expected) << record;
            // The small-letter form has to follow the name that is shown, or be absent with it;
            // left as written, it would still give away the refused name.
            if (NameFieldOf(path) == "displayName" && !path.starts_with("ghosts/"))
                EXPECT_EQ(stored["nameLower"], name.empty() ? Value() : Value(ToLower(name))) << record;
        }
    }
    // By now BOB is "Rob" and his profile says so. The rename could delete its old claim because
    // the same commit brought the new claim and profile; a delete alone would leave a name on show
    // that anybody could claim.
    const List release = {Map{{"kind", "delete"}, {"path", "usernames/rob"}, {"fields", Map{}}}};
    EXPECT_EQ(OutcomeOf([&] { bob.documents.Call("commit", {{"writes", release}}); }), Denied)
        << "The profile still shows the name";
}

TEST_F(AccessRules, ARenameReachesRowsFromBeforeTheirListAndNobodyReadsThoseOutOfReach) {
    const std::string uid = *bob.account["uid"].AsText();
    const auto rowOf = [&](const std::string& week) { return WithWeeks("leaderboards/" + week + "/scores/" + uid); };
    // The four rows are a readable one that is not on the list, a readable one that is, one a week
    // beyond the 104 that can be read, and one whose week is 300 digits long.
    const std::string unlisted = rowOf("WEEK-2"), listed = rowOf("WEEK-1"), old = rowOf("WEEK-105"),
                      junk = rowOf(std::string(300, '7'));
    const Map named = {{"displayName", "Bob"}, {"nameLower", "bob"}, {"endless", 5}};
    protocol::WriteBatch before;
    before.Set("usernames/bob", {{"uid", uid}});
    before.Set("scores/" + uid, {{"displayName", "Bob"}, {"nameLower", "bob"}});
    for (const std::string& row : {unlisted, listed, old, junk}) before.Set(row, named);
    // As a server kept the list when it took any week, and before it kept one at all.
    before.Set("namedRows/" + uid, {{"rows", List{old, junk, listed}}});
    // Put in by the operator because a player could not: the rules refuse writes to weeks this
    // old. The list names `old`, `junk` and `listed`, so the rename has to get past two rows out
    // of reach and still find `unlisted`, which the list leaves out.
    server.AsOperator().Apply(before);

    protocol::WriteBatch rename;
    rename.Delete("usernames/bob");
    rename.Set("usernames/rob", {{"uid", uid}});
    rename.Merge("scores/" + uid, {{"displayName", "Rob"}, {"nameLower", "rob"}});
    // The first round renames Bob to Rob, the second renames him back. The second shows that the
    // list, as the first round left it, still leads to both rows.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(OutcomeOf([&] { bob.documents.Call("commit", {{"writes", EncodeWrites(rename.Writes())}}); }),
                  Allowed);
        // Refilled for the next round once this round's batch is sent; what the second round puts
        // in is never sent.
        rename = {};
        rename.Delete("usernames/rob");
        rename.Set("usernames/bob", {{"uid", uid}});
        rename.Merge("scores/" + uid, {{"displayName", "Bob"}, {"nameLower", "bob"}});
        const std::string shown = twice == 0 ? "Rob" : "Bob";
        for (const std::string& row : {unlisted, listed})
            EXPECT_EQ(ann.documents.Call("get", {{"path", row}})["displayName"], shown) << row;
    }
    // Neither rename may have opened the rows out of reach to another player.
    for (const std::string& row : {old, junk})
        EXPECT_EQ(OutcomeOf([&] { ann.documents.Call("get", {{"path", row}}); }), Denied) << row;
}

/// What the account took of the ledger entries that it forgot is the server's to record: its owner reads it, and pages
/// through it as the game does, while no client writes it and nobody else reads it.
TEST_F(AccessRules, TheRecordsOfWhatAnAccountTookAreItsOwnToReadAndNoClientsToWrite) {
    // The record bears the ID of the ledger entry that it tells of, so the test can name it
    // beforehand.
    const std::string uid = *ann.account["uid"].AsText(), records = "users/" + uid + "/ledgerTaken",
                      record = records + "/10-0a";
    // Writes the inventory as the game would. The client never sends the records themselves: they
    // have to come from what the server sees change between two saves.
    const auto save = [&](const std::string& json) {
        const Map write{{"kind", "set"},
                        {"path", "users/" + uid + "/global/global_inventory"},
                        {"fields", protocol::FromJson(json)}};
        ann.documents.Call("commit", {{"writes", List(1, write)}});
    };
    save(
        R"({"Collection":[{"ItemID":"star","Value":12}],"Ledgers":{"10-0a":{"Gems":0,"Stars":4},"20-0b":{"Gems":0,"Stars":6},"40-0d":{"Gems":0,"Stars":2}}})");
    // Drops two entries and moves `ForgottenUpTo` to 32. The start of an entry's ID is its stamp
    // in hexadecimal: 10 is 16 and 20 is 32, both within the mark, while 40 is 64 and stays in the
    // ledger. So there must be records for the first two alone.
    save(
        R"({"Collection":[{"ItemID":"star","Value":12}],"ForgottenUpTo":32,"Ledgers":{"40-0d":{"Gems":0,"Stars":2}}})");

    // Pages by `Seq`: the caller passes the last number it has seen and gets at most `limit`
    // records after it. With records 1 and 2, asking after 0 with a limit of 1 gives the first,
    // after 1 the second, and after 2 an empty page, which ends the walk.
    const auto after = [&](std::int64_t last, int limit) {
        const Map query = protocol::EncodeQuery({.collection = records,
                                                 .field = "Seq",
                                                 .filter = protocol::Filter{protocol::Comparison::Greater, last},
                                                 .limit = limit});
        std::vector<std::string> page;
        const Value found = ann.documents.Call("query", query);
        for (const Value& each : found.Items()) page.push_back(*each["id"].AsText());
        return page;
    };
    EXPECT_EQ(after(0, 1), std::vector<std::string>{"10-0a"});
    EXPECT_EQ(after(1, 1000), std::vector<std::string>{"20-0b"});
    EXPECT_EQ(after(2, 1000), std::vector<std::string>{});
    const Value taken = ann.documents.Call("get", {{"path", record}});
    // The entry's own Gems and Stars, with the order number and the stamp that the server added.
    EXPECT_EQ(taken, protocol::FromJson(R"({"Gems":0,"Seq":1,"Stamp":16,"Stars":4})"));
    EXPECT_EQ(ann.documents.Call("list", {{"path", records}}).Items().size(), 2u);

    // Claims that no stars were taken, so it would show in the comparison below if any of the
    // writes got through.
    const Map forged = {{"Gems", 0}, {"Seq", 9}, {"Stamp", 16}, {"Stars", 0}};
    // Each kind of write is tried on a record that exists, by its owner and by another player, and
    // then by the owner on one that does not exist, since making a record could pass where
    // changing one is refused.
    for (const char* kind : {"set", "merge", "update", "delete"}) {
        for (Player* writer : {&ann, &bob}) {
            const Map write{{"kind", kind}, {"path", record}, {"fields", forged}};
            EXPECT_EQ(OutcomeOf([&] { writer->documents.Call("commit", {{"writes", List(1, write)}}); }), Denied)
                << kind;
        }
        const Map beside{{"kind", kind}, {"path", records + "/30-0c"}, {"fields", forged}};
        EXPECT_EQ(OutcomeOf([&] { ann.documents.Call("commit", {{"writes", List(1, beside)}}); }), Denied) << kind;
    }
    // A refusal is not enough by itself: the record must be as it was, and the list must have
    // neither gained nor lost one.
    EXPECT_EQ(ann.documents.Call("get", {{"path", record}}), taken);
    EXPECT_EQ(after(0, 1000), (std::vector<std::string>{"10-0a", "20-0b"}));

    EXPECT_EQ(OutcomeOf([&] { bob.documents.Call("get", {{"path", record}}); }), Denied);
    EXPECT_EQ(OutcomeOf([&] { bob.documents.Call("list", {{"path", records}}); }), Denied);
    EXPECT_EQ(
        OutcomeOf([&] { bob.documents.Call("query", protocol::EncodeQuery({.collection = records, .field = "Seq"})); }),
        Denied);
    // The owner's other collections are not boards.
    EXPECT_EQ(OutcomeOf([&] {
                  ann.documents.Call("query",
                                     protocol::EncodeQuery({.collection = "users/" + uid + "/global", .field = "Seq"}));
              }),
              Denied);
}

TEST_F(AccessRules, AnOnDisconnectWriteLandsWithoutAName) {
    const std::string uid = *bob.account["uid"].AsText(), seat = "matches/ABCD/seats/" + uid;
    const List claim = {Map{{"kind", "set"}, {"path", "usernames/bob"}, {"fields", Map{{"uid", uid}}}}};
    bob.documents.Call("commit", {{"writes", claim}});
    // A seat can only be taken in a room that has its meta, so ANN makes the room first.
    ann.rooms.Call("write", {{"path", "matches/ABCD/meta"}, {"value", Map{{"hostUid", ann.account["uid"]}}}});
    {
        // The name is the player's now, but may be another's by the time the connection ends.
        RawConnection leaving(*transport, Channel::Rooms);
        // A second connection of BOB's account, so that it can end while his others stay open.
        leaving.Call("signIn", {{"secret", bob.account["secret"]}});
        // Nothing is written yet: the server keeps this write and carries it out when the
        // connection closes, at the end of this block.
        leaving.Call("onDisconnect", {{"path", seat}, {"value", Map{{"name", "Bob"}, {"ready", 0}}}});
    }
    // The server learns of the closed connection in its own time, so the test waits until the seat
    // appears.
    RunUntil([&] { return !ann.rooms.Call("get", {{"path", seat}}).IsNull(); });
    // The name is left out even though BOB holds it at this moment, while the rest of the seat is
    // written as asked.
    EXPECT_EQ(ann.rooms.Call("get", {{"path", seat}}), Value(Map{{"ready", 0}}));
}

TEST_F(AccessRules, AForgedOrMissingSecretGetsNothing) {
    // Among them are the account's ID, which other players get to see and which must not pass for
    // its secret, the true secret with one character too many, and a piece of SQL that would match
    // every row if it were pasted into a query.
    const Value secrets[] = {nullptr, "", ann.account["uid"], *ann.account["secret"].AsText() + "0", "' OR ''='"};
    for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
        for (const Value& secret : secrets) {
            RawConnection forger(*transport, channel);
            // The same arguments serve for both calls. The true ID goes along in each, and must
            // not make the server take the caller for ANN.
            const Map claim = {{"secret", secret}, {"uid", ann.account["uid"]}, {"path", "matches/ABCD"}};
            // Any error will do for the sign-in, but the read after it must say that nobody is
            // signed in, which is not the same answer as a signed-in player's "PERMISSION_DENIED".
            EXPECT_NE(OutcomeOf([&] { forger.Call("signIn", claim); }), Allowed) << secret;
            EXPECT_EQ(OutcomeOf([&] { forger.Call("get", claim); }), "UNAUTHENTICATED") << secret;
        }
    }
    // SQLite may keep the latest commits in the write-ahead log and not yet in the main file, so
    // both are searched.
    const std::string stored = *ReadFile(sqliteFile) + *ReadFile(sqliteFile + "-wal");
    // Finding the ID proves that the account's data is in what was read; without that, the check
    // that the secret is not stored in plain text could pass on an empty file.
    EXPECT_TRUE(Contains(stored, *ann.account["uid"].AsText()));
    EXPECT_FALSE(Contains(stored, *ann.account["secret"].AsText()));
}

} // namespace
} // namespace tendrio::cloud
