#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/services/AccountLedger.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/Files.h"
#include "platform/base/WallClock.h"
#include "platform/device/Preferences.h"
#include "server/Core.h"
#include "tests/main/FileTrouble.h"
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

int ItemsInDatabase(const std::string& database, const std::string& user, std::string_view item) {
    server::Core core({.database = database});
    const protocol::Value inventory = core.AsOperator().Get("users/" + user + "/global/global_inventory");
    for (const protocol::Value& entry : inventory["Collection"].Items()) {
        if (entry["ItemID"] == item) return static_cast<int>(entry["Value"].AsInteger().value());
    }
    return 0;
}

int StarsInDatabase(const std::string& database, const std::string& user) {
    return ItemsInDatabase(database, user, "star");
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

std::string UserOf(Collector& game) {
    const std::string introduction = game.AwaitLine("Cloud User ID: ");
    return introduction.substr(introduction.rfind(' ') + 1);
}

struct Owed {
    std::string user;
    int stars = 0;
};

/// A launch that makes the account, then one without it that gains `gained`: the account and all that it is owed.
Owed GainAlone(const std::filesystem::path& folder, int gained) {
    Collector first({.dataFolder = folder, .gains = 0});
    Owed owed{.user = UserOf(first)};
    EXPECT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    owed.stars = first.Last("found stars").value_or(0) + gained;
    Collector alone({.dataFolder = folder, .gains = gained, .alone = true});
    EXPECT_EQ(alone.Wait(), EXIT_SUCCESS) << alone.Output();
    return owed;
}

/// The first run's stars are in the device's preferences as soon as it is booked, and reach the server a frame later.
TEST_F(Killing, AKillJustAfterTheFirstRunLeavesItsStarsOnTheAccount) {
    constexpr int MillisecondsAfterTheRun[] = {0, 3, 10, 20};
    for (const int delay : MillisecondsAfterTheRun) {
        SCOPED_TRACE(fmt::format("killed {} ms after the run", delay));
        const std::filesystem::path fresh = folder.Path() / std::to_string(delay);
        Collector run({.dataFolder = fresh, .firstRun = true});
        const std::string user = UserOf(run);
        run.AwaitLine("stored");
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        EXPECT_EQ(run.Stop(SIGKILL), 128 + SIGKILL) << run.Output();

        Collector next({.dataFolder = fresh, .gains = 0});
        ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
        EXPECT_EQ(next.Last("found stars"), Collector::FirstRunStars) << next.Output();
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), Collector::FirstRunStars);
    }
}

/// What a run's end leaves on the device.
struct Booked {
    int stars, runs, best;

    static Booked On(const std::filesystem::path& dataFolder) {
        const Preferences prefs(dataFolder / "preferences.json");
        return {prefs.GetInt(game::SaveKeys::SAVE_TOTAL_STARS), prefs.GetInt(game::SaveKeys::SAVE_COMPLETED_RUNS),
                prefs.GetInt(game::SaveKeys::SAVE_ENDLESS)};
    }
    bool operator==(const Booked&) const = default;
    friend void PrintTo(const Booked& booked, std::ostream* out) {
        *out << fmt::format("{} stars, {} runs, best {}", booked.stars, booked.runs, booked.best);
    }
};

/// The fault points of a run's end, and what the device and the account hold of the run when it is killed at each.
struct RunEndStep {
    const char* name;
    Booked booked;
};
constexpr Booked NoneBooked{0, 0, 0}, AllBooked{Collector::FirstRunStars, 1, Collector::FirstRunScore};
constexpr RunEndStep RunEndSteps[] = {
    {"booking a run's end", NoneBooked},
    {"a run's end booked", AllBooked},
    {"a settling kept on the device", AllBooked},
    {"given to the account", AllBooked},
};

/// A kill at each step of booking a run's end: the device counts the run, its best and its stars and the account has
/// them, all or none, and the account has them once, however many starts follow.
TEST_F(Killing, AKillAtEachStepOfARunsEndLeavesItOnTheDeviceAndTheAccountAlike) {
    for (std::size_t index = 0; index < std::size(RunEndSteps); ++index) {
        const auto& [step, booked] = RunEndSteps[index];
        SCOPED_TRACE(fmt::format("killed at {}", step));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index);
        Collector run({.dataFolder = fresh, .firstRun = true, .killAt = step});
        const std::string user = UserOf(run);
        EXPECT_EQ(run.Wait(), 128 + SIGKILL) << run.Output();
        EXPECT_THAT(run.Output(), testing::HasSubstr(fmt::format("killed at {}", step)));
        EXPECT_THAT(run.Output(), testing::Not(testing::HasSubstr("stored")));

        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), booked.stars) << next.Output();
        }
        EXPECT_EQ(Booked::On(fresh), booked);
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), booked.stars);
    }
}

/// The same while the device's preferences cannot be read, from the run to a launch after the kill: what the run
/// changed waits beside them, and once they read, the device and the account have the run alike, once.
TEST_F(Killing, AKillAtEachStepOfARunsEndWhileThePreferencesCannotBeReadLosesNothingOnceTheyRead) {
    for (std::size_t index = 0; index < std::size(RunEndSteps); ++index) {
        const auto& [step, booked] = RunEndSteps[index];
        SCOPED_TRACE(fmt::format("killed at {}", step));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index);
        const std::filesystem::path prefs = fresh / "preferences.json";
        std::filesystem::create_directories(fresh);
        WriteFileAtomically(prefs, "{}");
        std::string user;
        {
            const FailingReads failing(prefs);
            Collector run({.dataFolder = fresh, .firstRun = true, .killAt = step});
            user = UserOf(run);
            EXPECT_EQ(run.Wait(), 128 + SIGKILL) << run.Output();
            EXPECT_THAT(run.Output(), testing::HasSubstr(fmt::format("killed at {}", step)));
            Collector unread({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(unread.Wait(), EXIT_SUCCESS) << unread.Output();
            EXPECT_TRUE(std::filesystem::is_symlink(prefs)) << "written over";
        }
        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), booked.stars) << next.Output();
        }
        EXPECT_EQ(Booked::On(fresh), booked);
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), booked.stars);
        EXPECT_FALSE(std::filesystem::exists(fresh / "preferences.waiting.json"));
    }
}

/// A run that waited beside the preferences, and a kill at each step of the start that lays it over them, followed by
/// a start that cannot read one of the files: the device counts the run once, however many starts follow, and also
/// once an old copy of what waited is put back.
TEST_F(Killing, ARunThatWaitedIsLaidOverThePreferencesOnceThroughAKillAndAFileThatCannotBeRead) {
    namespace fs = std::filesystem;
    constexpr const char* Steps[] = {
        "preferences moved to the save before them, not yet written",
        "preferences written, what waited beside them not yet removed",
    };
    constexpr const char* Unread[] = {"preferences.waiting.json", "the newest preferences"};
    int index = 0;
    for (const char* step : Steps) {
        for (const char* unread : Unread) {
            SCOPED_TRACE(fmt::format("killed at {}, then {} unread", step, unread));
            const fs::path fresh = folder.Path() / std::to_string(index++);
            const fs::path prefs = fresh / "preferences.json";
            const fs::path waiting = fresh / "preferences.waiting.json";
            fs::create_directories(fresh);
            WriteFileAtomically(prefs, "{}");
            std::string user;
            {
                const FailingReads failing(prefs);
                Collector run({.dataFolder = fresh, .firstRun = true, .killAt = "a run's end booked"});
                user = UserOf(run);
                EXPECT_EQ(run.Wait(), 128 + SIGKILL) << run.Output();
            }
            const std::optional<std::string> waited = ReadFile(waiting);
            ASSERT_TRUE(waited) << "the run waits beside the preferences";

            Collector taking({.dataFolder = fresh, .gains = 0, .killAt = step});
            EXPECT_EQ(taking.Wait(), 128 + SIGKILL) << taking.Output();
            EXPECT_THAT(taking.Output(), testing::HasSubstr(fmt::format("killed at {}", step)));
            {
                const fs::path newest = fs::exists(prefs) ? prefs : fs::path(prefs.string() + ".previous");
                const FailingReads failing(unread == Unread[0] ? waiting : newest);
                Collector troubled({.dataFolder = fresh, .gains = 0});
                ASSERT_EQ(troubled.Wait(), EXIT_SUCCESS) << troubled.Output();
            }
            for (int launch = 0; launch < 2; ++launch) {
                Collector next({.dataFolder = fresh, .gains = 0});
                ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            }
            EXPECT_EQ(Booked::On(fresh), AllBooked);
            EXPECT_FALSE(fs::exists(waiting));

            WriteFileAtomically(waiting, *waited);
            Collector restored({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(restored.Wait(), EXIT_SUCCESS) << restored.Output();
            EXPECT_FALSE(fs::exists(waiting));
            EXPECT_EQ(Booked::On(fresh), AllBooked);
            EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), Collector::FirstRunStars);
        }
    }
}

/// On a data folder that may not be written, the device cannot keep what a run's end owes the account, so the account
/// takes it at once.
TEST_F(Killing, ARunOnAFolderThatMayNotBeWrittenReachesTheAccount) {
    namespace fs = std::filesystem;
    const std::string database = folder.Path() / "server.sqlite";
    ServerProcess server(database);
    const fs::path data = folder.Path() / "game";
    Collector first({.dataFolder = data, .serverUrl = server.Url(), .gains = 0});
    const std::string user = UserOf(first);
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    const int stars = StarsInDatabase(database, user) + Collector::FirstRunStars;
    // Only the lock may still be written.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().filename() != "lock")
            fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
    }
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);

    Collector run({.dataFolder = data, .serverUrl = server.Url(), .firstRun = true});
    run.AwaitLine("stored");
    // The bound only turns a loss into a failure.
    for (int reads = 0; reads < 600 && StarsInDatabase(database, user) < stars; ++reads)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(run.Stop(SIGKILL), 128 + SIGKILL) << run.Output();
    EXPECT_EQ(StarsInDatabase(database, user), stars) << run.Output();
    fs::permissions(data, fs::perms::owner_all);
}

/// What the device held for the account is paid once, however often an older copy of its preferences comes back: a
/// backup put back, or the game's own fall-back to the copy before the last save when the file is noise.
TEST_F(Killing, AnOlderCopyOfThePreferencesNeverPaysTheAccountTwice) {
    constexpr int GainedAlone = 5;
    const std::filesystem::path prefs = folder.Path() / "preferences.json";
    Collector first({.dataFolder = folder.Path(), .gains = 0});
    const std::string user = UserOf(first);
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    const int stars = *first.Last("found stars") + GainedAlone, gems = *first.Last("found gems") + GainedAlone;
    Collector alone({.dataFolder = folder.Path(), .gains = GainedAlone, .alone = true});
    ASSERT_EQ(alone.Wait(), EXIT_SUCCESS) << alone.Output();
    const std::string holding = ReadFile(prefs).value();

    Collector back({.dataFolder = folder.Path(), .gains = 0});
    ASSERT_EQ(back.Wait(), EXIT_SUCCESS) << back.Output();
    ASSERT_EQ(back.Last("found stars"), stars) << back.Output();
    ASSERT_EQ(back.Last("found gems"), gems) << back.Output();

    const std::pair<const char*, std::function<void()>> rollbacks[] = {
        {"a backup put back", [&] { WriteFileAtomically(prefs, holding); }},
        {"the copy before the last save",
         [&] {
             WriteFileAtomically(prefs.string() + ".previous", holding);
             WriteFileAtomically(prefs, "{\"noise");
         }},
    };
    for (const auto& [rollback, putBack] : rollbacks) {
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(fmt::format("{}, time {}", rollback, time + 1));
            putBack();
            Collector again({.dataFolder = folder.Path(), .gains = 0});
            ASSERT_EQ(again.Wait(), EXIT_SUCCESS) << again.Output();
            EXPECT_EQ(again.Last("found stars"), stars) << again.Output();
            EXPECT_EQ(again.Last("found gems"), gems) << again.Output();
        }
    }
    EXPECT_EQ(StarsInDatabase(folder.Path() / "server.sqlite", user), stars);
}

/// A ledger written before held amounts had entries gave what it held when it was settled, so a copy of it from before
/// that settling must not pay them again. The settling is played by a ledger of an older build that gave as far.
TEST_F(Killing, ACopyFromBeforeEntriesIsNotPaidAgain) {
    constexpr int Held = 5;
    constexpr char OlderLedger[] = "0f1e";
    const std::filesystem::path prefs = folder.Path() / "preferences.json";
    Collector first({.dataFolder = folder.Path(), .gains = 0});
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    const int stars = *first.Last("found stars") + Held;
    const std::string account =
        game::AccountLedger::Parse(Preferences(prefs).GetString(game::AccountLedger::Key)).account;
    ASSERT_FALSE(account.empty());
    Preferences(prefs).SetString(game::AccountLedger::Key, fmt::format("{} {} {} 0 0 0 -", OlderLedger, account, Held));
    Collector settling({.dataFolder = folder.Path(), .gains = 0});
    ASSERT_EQ(settling.Wait(), EXIT_SUCCESS) << settling.Output();
    ASSERT_EQ(settling.Last("found stars"), stars) << settling.Output();
    {
        Preferences copy(prefs);
        copy.SetString(game::AccountLedger::Key, fmt::format("{} {} 0 0 {} 0", OlderLedger, account, Held));
        copy.SetInt(game::SaveKeys::KEY_STARS, Held);
    }
    const std::string holding = ReadFile(prefs).value();

    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(fmt::format("put back, time {}", time + 1));
        WriteFileAtomically(prefs, holding);
        Collector again({.dataFolder = folder.Path(), .gains = 0});
        ASSERT_EQ(again.Wait(), EXIT_SUCCESS) << again.Output();
        EXPECT_EQ(again.Last("found stars"), stars) << again.Output();
    }
}

/// Stars gained and a best made while the game plays without the account reach it once it is back, and a kill in
/// the launch that gives them over neither loses them nor gives them twice.
TEST_F(Killing, WhatWasEarnedAloneReachesTheAccountOnce) {
    constexpr int GainedAlone = 30;
    Collector first({.dataFolder = folder.Path(), .gains = 0, .named = true});
    const std::string user = UserOf(first);
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    Collector alone({.dataFolder = folder.Path(), .gains = GainedAlone, .alone = true});
    ASSERT_EQ(alone.Wait(), EXIT_SUCCESS) << alone.Output();

    for (int kill = 0; kill < std::max(kills, 3); ++kill) {
        Collector back({.dataFolder = folder.Path(), .gains = 0});
        // Just after the account has them in memory, while their save may not have left.
        back.AwaitLine("found stars");
        back.Stop(SIGKILL);
        EXPECT_EQ(back.Last("found stars"), GainedAlone) << back.Output();
    }
    Collector last({.dataFolder = folder.Path(), .gains = 0, .boardBest = Collector::AloneBest});
    ASSERT_EQ(last.Wait(), EXIT_SUCCESS) << last.Output();
    EXPECT_EQ(last.Last("found stars"), GainedAlone) << last.Output();
    EXPECT_EQ(StarsInDatabase(folder.Path() / "server.sqlite", user), GainedAlone);
}

/// What was held reaches the account once, whatever step of the settling that gives it over a kill comes at: the
/// device forgets it only once the account's saved document shows it taken.
TEST_F(Killing, AKillWhileWhatWasHeldIsSettledLosesNothing) {
    constexpr int GainedAlone = 5;
    constexpr const char* Steps[] = {"a settling kept on the device", "given to the account"};
    for (std::size_t index = 0; index < std::size(Steps); ++index) {
        const char* step = Steps[index];
        SCOPED_TRACE(fmt::format("killed at {}", step));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index);
        const auto [user, stars] = GainAlone(fresh, GainedAlone);
        if (HasFatalFailure()) return;

        Collector back({.dataFolder = fresh, .gains = 0, .killAt = step});
        EXPECT_EQ(back.Wait(), 128 + SIGKILL) << back.Output();
        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), stars) << next.Output();
        }
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), stars);
    }
}

/// The account forgot past what was held before the device came back, as one that a device whose clock ran ahead
/// pruned does: it goes to the account under a new entry, once, whatever step of the settling a kill comes at.
TEST_F(Killing, WhatWasHeldReachesAnAccountThatForgotPastItOnceWhateverStepAKillComesAt) {
    constexpr int GainedAlone = 6;
    constexpr std::int64_t Ahead = 400 * 24 * 3600;
    const std::optional<std::string> steps[] = {std::nullopt, "a settling kept on the device", "given to the account"};
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        const std::optional<std::string>& step = steps[index];
        SCOPED_TRACE(fmt::format("killed at {}", step.value_or("no step")));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index);
        const auto [user, stars] = GainAlone(fresh, GainedAlone);
        if (HasFatalFailure()) return;
        {
            server::Core core({.database = fresh / "server.sqlite"});
            const std::string path = "users/" + user + "/global/global_inventory";
            protocol::Value inventory = core.AsOperator().Get(path);
            inventory.Field("ForgottenUpTo") = WallClock::UnixSeconds() + Ahead;
            core.AsOperator().Set(path, inventory.Fields());
        }

        Collector back({.dataFolder = fresh, .gains = 0, .killAt = step});
        EXPECT_EQ(back.Wait(), step ? 128 + SIGKILL : EXIT_SUCCESS) << back.Output();
        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), stars) << next.Output();
        }
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), stars);
    }
}

/// A launch gave 10 under its entry and the account took them, then gave 15 more, wrote the preferences and was killed
/// before the account's save. The next launch cannot read the newest file for a passing reason, starts from the copy
/// before it, sees the 10 taken and forgets the entry; once the newest reads again, what it holds beyond the 10 is
/// still owed, and reaches the account once, whatever step of the settling that gives it over a kill comes at.
TEST_F(Killing, WhatOnlyTheNewestPreferencesHoldReachesTheAccount) {
    constexpr int Taken = 10, ThenKilled = 15, AfterTheRead = 1;
    const std::optional<std::string> steps[] = {std::nullopt, "a settling kept on the device", "given to the account"};
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        const std::optional<std::string>& step = steps[index];
        SCOPED_TRACE(fmt::format("killed at {}", step.value_or("no step")));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index), go = fresh / "go";
        const std::filesystem::path prefs = fresh / "preferences.json";
        Collector first({.dataFolder = fresh, .gains = Taken});
        const std::string user = UserOf(first);
        ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
        const int stars = *first.Last("found stars") + Taken + ThenKilled + AfterTheRead;
        std::string entry;
        {
            server::Core core({.database = fresh / "server.sqlite"});
            const protocol::Value inventory = core.AsOperator().Get("users/" + user + "/global/global_inventory");
            for (const auto& [id, taken] : inventory["Ledgers"].Fields())
                if (taken["Stars"] == Taken) entry = id;
        }
        ASSERT_FALSE(entry.empty());
        // What the kill left: the newest file holds 25 under the entry, the copy before it the 10 that were taken.
        Preferences(prefs).SetString(game::AccountLedger::Key,
                                     fmt::format("ledger {} given {} {} 0", user, entry, Taken));
        const std::string before = ReadFile(prefs).value();
        Preferences(prefs).SetString(game::AccountLedger::Key,
                                     fmt::format("ledger {} given {} {} 0", user, entry, Taken + ThenKilled));
        WriteFileAtomically(prefs.string() + ".previous", before);

        {
            FailingReads failing(prefs);
            Collector unread({.dataFolder = fresh, .gains = AfterTheRead, .gainOnceThere = go, .killAt = step});
            unread.AwaitLine("found gems");
            failing.Heal();
            WriteFileAtomically(go, "");
            EXPECT_EQ(unread.Wait(), step ? 128 + SIGKILL : EXIT_SUCCESS) << unread.Output();
        }
        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), stars) << next.Output();
        }
        EXPECT_EQ(StarsInDatabase(fresh / "server.sqlite", user), stars);
    }
}

/// A copy of the preferences from the middle of a stretch played alone, which the account has since taken in whole:
/// what is earned alone after coming back to it is the account's too, and reaches it.
TEST_F(Killing, WhatIsEarnedAloneOnAnOlderCopyReachesTheAccount) {
    constexpr int FirstAlone = 3, ThenAlone = 2, AfterTheCopy = 2;
    const std::filesystem::path prefs = folder.Path() / "preferences.json";
    Collector first({.dataFolder = folder.Path(), .gains = 0});
    const std::string user = UserOf(first);
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    const int found = *first.Last("found stars");
    Collector alone({.dataFolder = folder.Path(), .gains = FirstAlone, .alone = true});
    ASSERT_EQ(alone.Wait(), EXIT_SUCCESS) << alone.Output();
    const std::string middle = ReadFile(prefs).value();
    Collector more({.dataFolder = folder.Path(), .gains = ThenAlone, .alone = true});
    ASSERT_EQ(more.Wait(), EXIT_SUCCESS) << more.Output();
    Collector back({.dataFolder = folder.Path(), .gains = 0});
    ASSERT_EQ(back.Wait(), EXIT_SUCCESS) << back.Output();
    ASSERT_EQ(back.Last("found stars"), found + FirstAlone + ThenAlone) << back.Output();

    WriteFileAtomically(prefs, middle);
    Collector again({.dataFolder = folder.Path(), .gains = AfterTheCopy, .alone = true});
    ASSERT_EQ(again.Wait(), EXIT_SUCCESS) << again.Output();
    EXPECT_EQ(again.Last("found stars"), FirstAlone) << again.Output();
    Collector last({.dataFolder = folder.Path(), .gains = 0});
    ASSERT_EQ(last.Wait(), EXIT_SUCCESS) << last.Output();
    EXPECT_EQ(last.Last("found stars"), found + FirstAlone + ThenAlone + AfterTheCopy) << last.Output();
    // What the account holds, apart from what the launch showed of it.
    EXPECT_EQ(StarsInDatabase(folder.Path() / "server.sqlite", user), found + FirstAlone + ThenAlone + AfterTheCopy)
        << last.Output();
}

/// Two devices whose data folders began as one copy, as a backup put back on a second machine leaves them: each saves
/// the balances from its own view, here the second from one that it loaded before the first gained, and the account
/// keeps the gains of both.
TEST_F(Killing, TwoDevicesFromOneCopyBothGiveTheAccountWhatTheyEarn) {
    constexpr int OnOne = 5, OnOther = 2;
    const std::filesystem::path one = folder.Path() / "one", other = folder.Path() / "other";
    const std::filesystem::path go = folder.Path() / "go";
    const std::string database = folder.Path() / "server.sqlite";
    ServerProcess server(database);
    Collector first({.dataFolder = one, .serverUrl = server.Url(), .gains = 0});
    const std::string user = UserOf(first);
    ASSERT_EQ(first.Wait(), EXIT_SUCCESS) << first.Output();
    const int found = *first.Last("found stars");
    std::filesystem::copy(one, other, std::filesystem::copy_options::recursive);

    Collector onOther({.dataFolder = other, .serverUrl = server.Url(), .gains = OnOther, .gainOnceThere = go});
    onOther.AwaitLine("found gems");
    Collector onOne({.dataFolder = one, .serverUrl = server.Url(), .gains = OnOne});
    ASSERT_EQ(onOne.Wait(), EXIT_SUCCESS) << onOne.Output();
    WriteFileAtomically(go, "");
    ASSERT_EQ(onOther.Wait(), EXIT_SUCCESS) << onOther.Output();
    ASSERT_EQ(onOther.Last("found stars"), found) << onOther.Output();

    EXPECT_EQ(StarsInDatabase(database, user), found + OnOne + OnOther);
    for (const auto& device : {one, other}) {
        Collector next({.dataFolder = device, .serverUrl = server.Url(), .gains = 0});
        ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
        EXPECT_EQ(next.Last("found stars"), found + OnOne + OnOther) << next.Output();
    }
}

/// The steps of a versus round that the player falls out of first and watches, where the game is killed: from the fall
/// to the verdict, and at the next start.
struct VersusKill {
    const char* inRound;
    const char* atNextStart = nullptr;
};
constexpr VersusKill VersusKills[] = {
    {"a run's end booked"},
    {"releasing a run's pickups at its verdict"},
    {"a run's pickups released at its verdict"},
    {"a run's end booked", "banking what a run left held"},
    {"a run's end booked", "what a run left held banked"},
};

/// A versus run holds what it picked up until its round is decided. A kill at each step from its fall, as the player
/// watches the rival, to the verdict's bank and the next start's, leaves it, its gem among it, on the account once.
TEST_F(Killing, AKillAtEachStepOfAVersusRunsWaitForItsVerdictBanksItsPickupsOnce) {
    const auto rival = std::filesystem::path(ServerProcess::Program()).replace_filename("versus-guest");
    for (std::size_t index = 0; index < std::size(VersusKills); ++index) {
        const auto& [inRound, atNextStart] = VersusKills[index];
        SCOPED_TRACE(fmt::format("killed at {}, then at {}", inRound, atNextStart ? atNextStart : "no step"));
        const std::filesystem::path fresh = folder.Path() / std::to_string(index);
        const std::string database = fresh / "server.sqlite";
        ServerProcess server(database);
        Collector round({.dataFolder = fresh, .serverUrl = server.Url(), .versus = true, .killAt = inRound});
        const std::string user = UserOf(round);
        const std::string room = round.AwaitLine("room ");
        const int stars = *round.Last("found stars") + Collector::FirstRunStars, gems = *round.Last("found gems") + 1;
        ChildProcess guest({rival.string(), server.Url(), room.substr(room.rfind(' ') + 1), "--outliving-the-rival"});
        EXPECT_EQ(round.Wait(), 128 + SIGKILL) << round.Output();
        EXPECT_THAT(round.Output(), testing::HasSubstr(fmt::format("killed at {}", inRound)));
        EXPECT_EQ(guest.Wait(), EXIT_SUCCESS) << guest.Output();
        if (atNextStart) {
            Collector next({.dataFolder = fresh, .serverUrl = server.Url(), .gains = 0, .killAt = atNextStart});
            EXPECT_EQ(next.Wait(), 128 + SIGKILL) << next.Output();
            EXPECT_THAT(next.Output(), testing::HasSubstr(fmt::format("killed at {}", atNextStart)));
        }

        for (int launch = 0; launch < 2; ++launch) {
            Collector next({.dataFolder = fresh, .serverUrl = server.Url(), .gains = 0});
            ASSERT_EQ(next.Wait(), EXIT_SUCCESS) << next.Output();
            EXPECT_EQ(next.Last("found stars"), stars) << next.Output();
            EXPECT_EQ(next.Last("found gems"), gems) << next.Output();
        }
        EXPECT_EQ(StarsInDatabase(database, user), stars);
        EXPECT_EQ(ItemsInDatabase(database, user, "gem"), gems);
    }
}

/// Every launch's wallet, against what it owns: a skin costs 500 stars, the no-ads pack 200 gems for 1,000 stars, and
/// the versus unlock its price in gems. A special-offer boost leaves nothing behind once its run is over, so its price
/// is accounted for from what the launch said it bought.
struct Ledger {
    std::int64_t stars, gems;

    static Ledger Of(const Collector& game) {
        const int skins = game.Last("found skins").value(), packs = game.Last("found packs").value();
        const int unlocks = game.Last("found unlocks").value();
        return {.stars = *game.Last("found stars") + 500 * skins - 1000 * packs,
                .gems = *game.Last("found gems") + 200 * packs + *game.Last("price of unlocks") * unlocks};
    }
};

/// "Acknowledged" is what the game had bought when the server had confirmed every save before it. A boost bought in a
/// run that a kill then ends is paid once its price reaches the server, and the run had it from that same frame, so its
/// stars are either still in the wallet or spent on a boost that the run really had; a boost that was acknowledged is
/// never back in the wallet.
TEST_F(Killing, APurchaseIsNeverPaidWithoutItsGoodsNorItsGoodsLost) {
    Collector::Plan plan{.dataFolder = folder.Path(), .gains = 0, .shopping = Collector::Shopping::Funded};
    Collector funding(plan);
    ASSERT_EQ(funding.Wait(), EXIT_SUCCESS) << funding.Output();
    Ledger expected = Ledger::Of(funding);

    plan.shopping = Collector::Shopping::Spending;
    int acknowledgedSkins = *funding.Last("found skins"), acknowledgedPacks = 0, acknowledgedUnlocks = 0, boosts = 0,
        unpaid = 0;
    // Of the stars that the launch before spent on boosts: at most what it was paying, at least what was acknowledged.
    int boostStarsAtMost = 0, boostStarsAtLeast = 0;
    const auto check = [&](Collector& game) {
        SCOPED_TRACE(game.Output());
        const Ledger found = Ledger::Of(game);
        // A skin or the unlock is on the device as soon as it is bought, and its price reaches the server a frame
        // later: one that was never acknowledged may still owe it.
        const int owedStars = 500 * (*game.Last("found skins") - acknowledgedSkins);
        const int owedGems = *game.Last("price of unlocks") * (*game.Last("found unlocks") - acknowledgedUnlocks);
        EXPECT_GE(found.stars, expected.stars - boostStarsAtMost);
        EXPECT_LE(found.stars, expected.stars - boostStarsAtLeast + owedStars);
        EXPECT_GE(found.gems, expected.gems);
        EXPECT_LE(found.gems, expected.gems + owedGems);
        unpaid += found.stars > expected.stars - boostStarsAtLeast || found.gems > expected.gems;
        EXPECT_GE(game.Last("found skins"), acknowledgedSkins);
        EXPECT_GE(game.Last("found packs"), acknowledgedPacks);
        EXPECT_GE(game.Last("found unlocks"), acknowledgedUnlocks);
        EXPECT_GE(game.Last("found tokens"), game.Last("found packs") > 0 ? 1 : 0);
        expected = found;

        boostStarsAtMost = game.Last("paying for boosts").value_or(0);
        boostStarsAtLeast = game.Last("acknowledged stars on boosts").value_or(0);
        boosts += game.Last("acknowledged boosts").value_or(0);
        acknowledgedSkins = game.Last("acknowledged skins").value_or(acknowledgedSkins);
        acknowledgedPacks = game.Last("acknowledged packs").value_or(acknowledgedPacks);
        acknowledgedUnlocks = game.Last("acknowledged unlocks").value_or(acknowledgedUnlocks);
    };
    constexpr const char* ShoppingFor = "shopping for ";
    std::map<std::string, int> killsWhile;
    for (int kill = 0; kill < kills; ++kill) {
        plan.gains = std::nullopt;
        Collector game(plan);
        game.AwaitLine("bought ");
        ReadSomeLines(game, 80);
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL) << game.Output();
        check(game);
        const std::string& output = game.Output();
        const auto turn = output.rfind(ShoppingFor);
        const auto what = turn + std::strlen(ShoppingFor);
        ++killsWhile[turn == std::string::npos ? "starting" : output.substr(what, output.find('\n', what) - what)];
    }
    plan.gains = 0;
    Collector last(plan);
    EXPECT_EQ(last.Wait(), EXIT_SUCCESS) << last.Output();
    check(last);
    EXPECT_EQ(acknowledgedUnlocks, 1);
    fmt::print("{} kills, while shopping for: {}\n", kills, fmt::join(killsWhile, ", "));
    fmt::print(
        "Acknowledged: {} skins, {} packs, {} boosts and {} unlocks; {} launches found goods whose price had not "
        "yet left\n",
        acknowledgedSkins, acknowledgedPacks, boosts, acknowledgedUnlocks, unpaid);
}

} // namespace
} // namespace tendrio
