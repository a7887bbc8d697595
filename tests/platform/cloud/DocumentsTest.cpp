/*
 * Drives document reads, listeners, transactions and saves against a test server that can be taken
 * down, and checks the client's answers, the server's documents and the files in the account's
 * "saves" folder. Direct calls such as Set and Merge fail while the server is away, whereas Save
 * queues its batch in a numbered file, and the queue goes out in order once the server answers.
 * The later tests damage, block or lock out those files, relaunch the client so that it picks the
 * queue up again, and see which saves go, wait or are set aside. The order of taking the server
 * down, saving, relaunching and bringing it back is what makes each case.
 */
#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"
#include "tests/main/FileTrouble.h"
#include "tests/platform/cloud/CloudFixture.h"

namespace tendrio::cloud {
namespace {

using testing::ElementsAre;
using DocumentCalls = CloudFixture;
using Saves = CloudFixture;

TEST_F(DocumentCalls, ATransactionRunsAgainWhenWhatItReadAsAbsentAppears) {
    const std::string counter = global + "/counter";
    int attempts = 0;
    const auto increment = [&](Transaction& transaction) -> Task<std::int64_t> {
        const DocumentSnapshot read = co_await transaction.Get(counter);
        // Another writer steps in between the read and the commit, in the first attempt alone.
        // That attempt read nothing and would write 0 + 1 = 1 over the 10. The second reads 10 and
        // writes 11, so a result of 1 would mean that an absent document was not checked at
        // commit.
        if (++attempts == 1) server.Operator().Set(counter, {{"n", 10}});
        const std::int64_t next = read["n"].AsInteger().value_or(0) + 1;
        transaction.Set(counter, {{"n", next}});
        co_return next;
    };
    EXPECT_EQ(host.Await(Documents().RunTransaction(increment)), 11);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(server.Operator().Get(counter)["n"], 11);
}

TEST_F(DocumentCalls, AListenerGetsEachNewStateAcrossAnOutageUntilItIsDropped) {
    std::vector<Value> heard;
    auto listener =
        Documents().ListenToDocument("config/platform", [&](const auto& state) { heard.push_back(state["Runtime"]); });
    const auto change = [&](int runtime) {
        server.Operator().Set("config/platform", {{"Runtime", runtime}});
        // A neighbour changes each time too, with the sign turned, so that its state would show up
        // in heard as a negative number.
        server.Operator().Set("config/shop", {{"Runtime", -runtime}});
        host.Advance(10);
    };
    // Lets the first state arrive while the document is still absent. It is the nullptr at the
    // head of heard.
    host.Advance(1);
    change(1);
    server.TakeDown();
    change(2);
    server.BringBack();
    // The 2 was written during the outage, so it can be heard only after the listener has
    // connected again.
    host.Advance(10);
    listener.reset();
    change(3);
    EXPECT_THAT(heard, ElementsAre(nullptr, 1, 2));
}

TEST_F(DocumentCalls, OfflineTheCacheAnswersOnlyForWhatItHasSeen) {
    server.Operator().Set("config/platform", {{"Runtime", 1}});
    // Each call here teaches the cache something different: a whole collection, one document first
    // known as absent and then merged into, and one document of a collection that is never listed.
    host.Await(Documents().List("config"));
    host.Await(Documents().Get("scores/" + uid));
    host.Await(Documents().Merge("scores/" + uid, {{"endless", 40}}));
    host.Await(Documents().Set(global + "/shop", {}));
    server.TakeDown();
    Relaunch();

    const QuerySnapshot config = host.Await(Documents().List("config"));
    EXPECT_TRUE(config.isFromCache);
    EXPECT_THAT(IdsIn(config), ElementsAre("platform"));
    // The whole of config was listed, so a document missing from that list is known not to exist,
    // and the answer is "absent" and not an error.
    EXPECT_FALSE(host.Await(Documents().Get("config/shop")).Exists());
    EXPECT_EQ(host.Await(Documents().Get("scores/" + uid))["endless"], 40);
    EXPECT_EQ(Outcome(Documents().List(global)), "UNAVAILABLE") << "One known document does not make it whole";
    // Of this collection the cache has seen the shop document alone, so it cannot tell whether ads
    // exists and has to fail.
    EXPECT_EQ(Outcome(Documents().Get(global + "/ads")), "UNAVAILABLE");
    // A direct Merge is not queued. The 40 that the server still holds after it is back shows that
    // the failed 50 was not sent later.
    EXPECT_EQ(Outcome(Documents().Merge("scores/" + uid, {{"endless", 50}})), "UNAVAILABLE");

    server.BringBack();
    EXPECT_FALSE(host.Await(Documents().List("config")).isFromCache);
    EXPECT_EQ(server.Operator().Get("scores/" + uid)["endless"], 40);
}

TEST_F(DocumentCalls, ASilentServerTimesOutButAMinimisedGameDoesNot) {
    // This read is answered before the silence begins, so the time-out can only belong to the
    // second one.
    host.Await(Documents().Get("ghosts/a"));
    server.SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    const auto read = Documents().Get("ghosts/a");
    host.SetPaused(true);
    host.Advance(60);
    host.SetPaused(false);
    host.Advance(5);
    // Outcome first expects the call to be pending still. After 60 paused and 5 running seconds
    // that holds only if the paused ones did not count towards the time-out.
    EXPECT_EQ(Outcome(read), "UNAVAILABLE");
}

/// Takes every request and answers none.
class SilentServer final : public protocol::Endpoint, public protocol::Link {
public:
    std::shared_ptr<protocol::Link> Connect(protocol::Channel, std::shared_ptr<protocol::Link>) override {
        // The empty owner makes a shared_ptr that points here but owns nothing, so dropping it
        // deletes nothing. The server lives on the test's stack and has to be declared before the
        // connection that uses it. A weak_ptr made from such a pointer would be expired at once.
        return {std::shared_ptr<void>(), this};
    }
    void Send(std::string) override {}
    void Close() override {}
};

TEST_F(DocumentCalls, ALongRequestHasTimeToGoOutAtTheLeastPaceAndTheOnesBehindItWait) {
    // Hides the fixture's server, so nothing in this test reaches that one.
    SilentServer server;
    Connection connection(server, protocol::Channel::Documents, Connection::Caller::Stranger);
    // At 2 KiB/s, 200 s to go out.
    const auto large = connection.Request("commit", {{"blob", std::string(400 << 10, 'x')}});
    // Queued behind 400 KiB, this short request cannot be answered before the large one has gone
    // out. Timed from its own size alone, it would give up long before the 200 s are over.
    const auto small = connection.Request("get", {{"path", "config/a"}});
    host.Advance(200);
    EXPECT_FALSE(large.IsDone());
    EXPECT_FALSE(small.IsDone()) << "Its answer comes after the large one's";
    host.Advance(11);
    EXPECT_EQ(OutcomeOf([&] { host.Await(small); }), "UNAVAILABLE");
    EXPECT_EQ(OutcomeOf([&] { host.Await(large); }), "UNAVAILABLE");
}

/// Keeps the client's link, and answers only when the test says.
class HandDrivenServer final : public protocol::Endpoint, public protocol::Link {
public:
    std::shared_ptr<protocol::Link> Connect(protocol::Channel, std::shared_ptr<protocol::Link> client) override {
        // The test calls Arriving and Send on this link to play the server's side.
        this->client = std::move(client);
        return {std::shared_ptr<void>(), this};
    }
    void Send(std::string) override {}
    void Close() override {}

    // Null until Connect has run. The test uses it straight after its first Request, so the
    // connection has to be made within that call.
    std::shared_ptr<protocol::Link> client;
};

TEST_F(DocumentCalls, AnAnswerThatArrivesAtTheLeastPaceHasTimeToComeWhole) {
    struct Case {
        double bytesPerSecond;
        const char* outcome;
    };
    // At 2 KiB/s, 400 KiB take 200 s; at a third of that, each second earns a third of one and the time-out comes.
    for (const Case& pace : {Case{2048, "OK"}, Case{683, "UNAVAILABLE"}}) {
        HandDrivenServer server;
        Connection connection(server, protocol::Channel::Documents, Connection::Caller::Stranger);
        const auto read = connection.Request("get", {{"path", "ghosts/a"}});
        // 409600 / 2048 gives 200 s and 409600 / 683 gives 599 s, rounded down. The loop ends
        // sooner if the read does, as it should at the slower pace.
        const int seconds = static_cast<int>((400 << 10) / pace.bytesPerSecond);
        for (int second = 0; second < seconds && !read.IsDone(); ++second) {
            // Tells the client that bytes are coming in although no whole answer is there yet.
            // This alone keeps the read alive at the full pace.
            server.client->Arriving(static_cast<std::size_t>(pace.bytesPerSecond));
            host.Advance(1);
        }
        // Sent in both cases. At the slower pace it comes after the time-out and must not turn the
        // outcome into OK.
        server.client->Send(protocol::EncodeAnswer(1, Map{{"data", "x"}}));
        EXPECT_EQ(OutcomeOf([&] { host.Await(read); }), pace.outcome) << pace.bytesPerSecond << " bytes a second";
    }
}

TEST_F(Saves, ShowInReadsUntilTheyArriveAndStayInTheCacheAfterwards) {
    host.Await(Documents().Set(global + "/ads", {}));
    // Without a full listing in the cache, the List calls made offline below would fail with
    // UNAVAILABLE.
    host.Await(Documents().List(global));
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}, {"kept", true}}).Delete(global + "/ads"));
    // Merges into a document that exists only in the queued save before it. Reads have to apply
    // both in order: runs goes from 1 to 2, and kept stays.
    Documents().Save(WriteBatch().Merge(global + "/prefs", {{"runs", 2}}));
    const Value expected = Map{{"runs", 2}, {"kept", true}};
    const auto expectOnlyPrefs = [&] {
        const QuerySnapshot saves = host.Await(Documents().List(global));
        // A failed ASSERT leaves this lambda only, not the test, but it does keep documents[0]
        // from being read in an empty list.
        ASSERT_THAT(IdsIn(saves), ElementsAre("prefs"));
        EXPECT_EQ(saves.documents[0].data, expected);
    };
    // The new client knows the two saves only from the device, and still has to show them over the
    // cached listing.
    Relaunch();
    expectOnlyPrefs();

    server.BringBack();
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }));
    EXPECT_EQ(Value(server.Operator().List(global)), Value(Map{{"prefs", expected}}));
    // Now no save is left to lay over the cache. If sending them had not updated it, the listing
    // would fall back to ads.
    server.TakeDown();
    Relaunch();
    EXPECT_EQ(Documents().PendingSaveCount(), 0);
    expectOnlyPrefs();
}

TEST_F(Saves, ThatAreRefusedOrDamagedDoNotBlockTheRest) {
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/damaged", {}));
    // Replaces the first queued save with JSON that breaks off, before the next client loads the
    // queue.
    WriteFileAtomically(server.SettingsFor().dataFolder / "cloud/test" / uid / "saves/00000001.json", "[{");
    ExpectLog("is damaged");
    Relaunch();

    // All three wait in the queue together, the two that will be refused in front, so the last can
    // only go if a refusal lets the queue move on.
    const auto forbidden = Documents().Save(WriteBatch().Set("config/platform", {}));
    const auto huge = Documents().Save(WriteBatch().Set(global + "/huge", {{"text", std::string(1 << 20, 'x')}}));
    WriteBatch overlong;
    // All 451 writes go to one document, so the value the server ends with shows that the last one
    // was applied last.
    for (int n = 1; n <= 451; ++n) overlong.Set(global + "/timer", {{"n", n}});
    const auto last = Documents().Save(overlong);
    server.BringBack();

    EXPECT_EQ(Outcome(forbidden), "PERMISSION_DENIED");
    EXPECT_EQ(Outcome(huge), "INVALID_ARGUMENT");
    host.Await(last);
    // One for forbidden and one for huge. The damaged file never reached the server and is not
    // counted.
    EXPECT_EQ(LogCount("refused a save for good"), 2);
    EXPECT_EQ(server.Operator().Get(global + "/timer")["n"], 451);
}

TEST_F(Saves, ADamagedSaveIsSetAsideBesideTheCopyOfAnEarlierIncident) {
    server.TakeDown();
    const std::filesystem::path queued = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves/00000001.json";
    ExpectLog("is damaged");
    // Both rounds use the same file name. The first copy takes ".damaged", and the second finds
    // that name in use and becomes ".damaged-2", so the earlier evidence is not overwritten.
    for (const char* damage : {"[{\"first\"", "[{\"second\""}) {
        WriteFileAtomically(queued, damage);
        Relaunch();
        EXPECT_EQ(Documents().PendingSaveCount(), 0);
    }
    EXPECT_EQ(ReadFile(queued.string() + ".damaged"), "[{\"first\"");
    EXPECT_EQ(ReadFile(queued.string() + ".damaged-2"), "[{\"second\"");
}

TEST_F(Saves, AQueuedSaveThatCannotBeReadForNowStaysAndIsSentOnceItReads) {
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}}));
    const std::filesystem::path queued = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves/00000001.json";
    FailingReads failing(queued);
    ExpectLog("read again at the next use");
    Relaunch();
    // The save counts as pending although its content is unknown, so nobody takes the queue for
    // empty.
    EXPECT_EQ(Documents().PendingSaveCount(), 1);
    server.BringBack();
    // Even with the server back, a failed read must neither drop the save nor set it aside, since
    // the file itself may be whole.
    host.Advance(10);
    EXPECT_EQ(Documents().PendingSaveCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(queued.string() + ".damaged"));

    failing.Heal();
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }));
    EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], 1);
    EXPECT_FALSE(std::filesystem::exists(queued));
}

TEST_F(Saves, AQueuedSaveThatFailsEveryReadIsSetAsideAndTheSavesBehindItGo) {
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}}));
    Documents().Save(WriteBatch().Set(global + "/timer", {{"n", 2}}));
    const std::filesystem::path queued = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves/00000001.json";
    // Never healed, unlike in the test before, so the reads run out and the save behind has to get
    // its turn.
    const FailingReads badBlock(queued);
    ExpectLog("failed each of 10 reads, and is set aside");
    Relaunch();
    // Discards earlier notices, so that the one found below was raised after this point.
    Notices::Take();
    server.BringBack();
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }, 300));
    EXPECT_EQ(server.Operator().Get(global + "/timer")["n"], 2);
    EXPECT_THAT(Notices::Take(),
                testing::Contains(Notice{NoticeKind::SaveSetAside, queued.string(), queued.string() + ".damaged"}));
    EXPECT_FALSE(std::filesystem::exists(queued)) << "never sent after the saves behind it";
}

TEST_F(Saves, ARefusalThatMayPassKeepsTheSaveUntilTheServerTakesIt) {
    // Other copies of the game hold every connection that the account may have.
    std::vector<std::unique_ptr<Client>> copies;
    std::vector<std::unique_ptr<Listener>> listening;
    int heard = 0;
    while (copies.size() < 8) {
        copies.push_back(server.NewClient(TestCloud::MainDevice));
        listening.push_back(copies.back()->Documents().ListenToDocument(global + "/prefs", [&](auto&) { ++heard; }));
        // Each listener gets its first state before the next copy starts, so heard rises by one
        // per copy and every copy is known to hold its connection.
        ASSERT_TRUE(host.RunUntil([&] { return heard == std::ssize(copies); }));
    }
    ExpectLog("cannot take a save for now");
    AllowLog("too many connections");
    // The player's new client has to come after the eight copies, so that it finds no connection
    // free.
    Relaunch();
    const auto save = Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}}));
    const std::filesystem::path queued = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves/00000001.json";
    host.Advance(30);
    EXPECT_FALSE(save.IsDone());
    EXPECT_EQ(Documents().PendingSaveCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(queued));
    EXPECT_EQ(LogCount("cannot take a save for now"), 1) << "said once, not at each try";

    // The listener goes before the client it came from. Together they free one connection, which
    // is all that the waiting save needs.
    listening.pop_back();
    copies.pop_back();
    host.Await(save);
    EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], 1);
    EXPECT_FALSE(std::filesystem::exists(queued));
}

TEST_F(Saves, ARefusalThatNoLaterTryCanPassIsFinalAndTheSavesBehindItGo) {
    ExpectLog("refused a save for good");
    const auto blob = [](std::size_t bytes) { return Map{{"blob", std::string(bytes, 'x')}}; };
    const auto refuse = [&](WriteBatch tooMuch, int runs) {
        const auto refused = Documents().Save(std::move(tooMuch));
        const auto behind = Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", runs}}));
        // Awaiting the save behind first shows that the refused one does not hold it up. The
        // caller passes a different runs each time, so a value left from an earlier call cannot
        // satisfy the check.
        host.Await(behind);
        EXPECT_EQ(OutcomeOf([&] { host.Await(refused); }), "RESOURCE_EXHAUSTED");
        EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], runs);
        EXPECT_EQ(Documents().PendingSaveCount(), 0);
    };
    {
        SCOPED_TRACE("a document that would be too large");
        refuse(WriteBatch().Set(global + "/big", blob(600 << 10)), 1);
        EXPECT_EQ(server.Operator().Get(global + "/big"), nullptr);
    }
    {
        SCOPED_TRACE("an account whose storage is full");
        // Fills the account's storage to within a few hundred bytes.
        int stored = 0;
        // Sizes halve from 512000 bytes down to 500, and each is stored until it no longer fits.
        // When even 500 bytes are refused, the 1 KiB save below cannot fit either. The count grows
        // on success only, so a refused name is tried again with the next size.
        for (std::size_t bytes = 500 << 10; bytes >= 256; bytes /= 2) {
            while (OutcomeOf([&] {
                       host.Await(Documents().Set(global + "/fill" + std::to_string(stored), blob(bytes)));
                   }) == "OK")
                ++stored;
        }
        // Had the writes failed early for another reason, the storage would not be full and the
        // refusal below would prove nothing.
        ASSERT_GT(stored, 32);
        refuse(WriteBatch().Set(global + "/more", blob(1 << 10)), 2);
    }
    EXPECT_EQ(LogCount("refused a save for good"), 2);
}

TEST_F(Saves, ASaveLeftWhereItIsWhileTheSavesBehindItWentIsNeverSentAfterThem) {
    const std::filesystem::path queue = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves";
    const std::filesystem::path first = queue / "00000001.json";
    AllowLog("failed each of 10 reads");
    AllowLog("Setting a damaged file aside");
    AllowLog("is set aside");
    ExpectLog("cannot be set aside");
    ExpectLog("is not sent after them");
    // Every name that it could be set aside as is taken.
    for (int number = 1; number <= 1000; ++number)
        WriteFileAtomically(first.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : ""), "");
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}}));
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 2}}));
    {
        const FailingReads badBlock(first);
        Relaunch();
        server.BringBack();
        // The count reaches zero although the first file is still there: a save left behind no
        // longer counts as pending.
        ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }, 300));
        EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], 2);
    }
    ASSERT_EQ(ReadFile(first).has_value(), true) << "it stays where it is";

    // Two later launches, each with a save of its own after it.
    for (const int runs : {3, 4}) {
        // The file can be read again by now, so only what the client noted on the device keeps it
        // from being sent. If it went, runs would fall back to 1 instead of staying at 2, then 3.
        Relaunch();
        host.Advance(10);
        EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], runs - 1) << "sent after the saves behind it";
        host.Await(Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", runs}})));
        EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], runs);
        EXPECT_TRUE(std::filesystem::exists(first));
    }

    // Once a name is free, it leaves the queue's names.
    const std::filesystem::path aside = first.string() + ".damaged-7";
    // Frees one name in the middle of the range, so the client has to find the gap and not just
    // try the first or last name.
    std::filesystem::remove(aside);
    Notices::Take();
    Relaunch();
    host.Advance(10);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(ReadFile(aside).has_value());
    EXPECT_THAT(Notices::Take(), testing::Contains(Notice{NoticeKind::SaveSetAside, first.string(), aside.string()}));
    EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], 4);
}

TEST_F(Saves, ThoseBeforeOneThatCanNeverBeReadGoAtALaterLaunchWhenThisOneCannotSendThem) {
    const std::filesystem::path queue = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves";
    const std::filesystem::path third = queue / "00000003.json";
    AllowLog("is damaged, and cannot be set aside");
    AllowLog("cannot be read and is left out");
    for (int number = 1; number <= 1000; ++number)
        WriteFileAtomically(third.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : ""), "");
    server.TakeDown();
    Documents().Save(WriteBatch().Set(global + "/prefs", {{"runs", 1}}));
    Documents().Save(WriteBatch().Set(global + "/timer", {{"n", 2}}));
    // Written straight into the folder as the third in line, behind two good saves that have not
    // gone yet.
    WriteFileAtomically(third, "[{");
    // Two launches in a row that cannot reach the server.
    for (int twice = 0; twice < 2; ++twice) {
        // The second round matters: if the first launch had already noted the saves up to the
        // third as left behind, this one would drop the two good ones.
        Relaunch();
        host.Advance(10);
        // The damaged file is counted too while saves before it still wait.
        EXPECT_EQ(Documents().PendingSaveCount(), 3);
    }
    server.BringBack();
    Relaunch();
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }, 300));
    EXPECT_EQ(server.Operator().Get(global + "/prefs")["runs"], 1);
    EXPECT_EQ(server.Operator().Get(global + "/timer")["n"], 2);
    EXPECT_TRUE(std::filesystem::exists(third)) << "it stays where it is";
}

TEST_F(Saves, WhileTheMarkOfThoseLeftBehindCannotBeReadNoneThatWaitedGoesAndNewOnesAreNumberedPastEveryName) {
    const std::filesystem::path queue = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves";
    AllowLog("read again at the next use");
    AllowLog("left behind by the saves after it");
    server.TakeDown();
    // The first save was left where it is, and the fourth set aside, while the saves between them went.
    Documents().Save(WriteBatch().Set(global + "/old", {{"n", 1}}));
    WriteFileAtomically(queue / "00000004.json.damaged", "");
    // Marks saves up to number 4 as left behind, so the first, still in the folder, must not be
    // sent any more.
    WriteFileAtomically(queue / "left-behind.json", R"({"number": 4})");
    server.BringBack();
    {
        const FailingReads failing(queue / "left-behind.json");
        // Two launches in a row, the first with a save of its own.
        Relaunch();
        host.Advance(10);
        Documents().Save(WriteBatch().Set(global + "/new", {{"n", 2}}));
        // Number 4 survives only in the name of a set-aside file, yet it counts as used. A new
        // save numbered 2 would fall under the mark of 4 and be taken for one left behind once the
        // mark can be read.
        EXPECT_TRUE(std::filesystem::exists(queue / "00000005.json"));
        Relaunch();
        host.Advance(10);
        EXPECT_EQ(server.Operator().Get(global + "/old"), nullptr) << "sent after the saves behind it";
        // Save 5 waits along with save 1, because without the mark the client cannot tell which of
        // them may go.
        EXPECT_EQ(Documents().PendingSaveCount(), 2);
    }
    // The mark reads again now: 1 is not above 4 and is set aside, while 5 is and gets sent.
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }, 300));
    EXPECT_EQ(server.Operator().Get(global + "/new")["n"], 2);
    EXPECT_EQ(server.Operator().Get(global + "/old"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(queue / "00000001.json.damaged"));
}

TEST_F(Saves, ThatCannotBeWrittenOnTheDeviceAreSaidToWaitInMemoryAndStillGo) {
    const std::filesystem::path queue = server.SettingsFor().dataFolder / "cloud/test" / uid / "saves";
    server.TakeDown();
    std::filesystem::remove_all(queue);
    // A plain file where the folder should be makes each attempt to write a save there fail.
    WriteFileAtomically(queue, "in the way");
    Notices::Take();
    AllowLog(queue.string());
    ExpectLog("they wait in memory only");
    for (int n = 1; n <= 2; ++n) Documents().Save(WriteBatch().Set(global + "/timer", {{"n", n}}));
    // Two saves fail to be written, but exactly one notice is raised.
    EXPECT_THAT(Notices::Take(), ElementsAre(Notice{NoticeKind::SavesNotKept, queue.string()}));
    server.BringBack();
    // The same client has to send them. A relaunch here would lose both, as nothing of them is on
    // the device.
    ASSERT_TRUE(host.RunUntil([&] { return Documents().PendingSaveCount() == 0; }));
    EXPECT_EQ(server.Operator().Get(global + "/timer")["n"], 2);
}

} // namespace
} // namespace tendrio::cloud
