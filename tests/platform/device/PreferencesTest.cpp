#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Notices.h"
#include "platform/device/Preferences.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"

namespace tendrio {
namespace {

class PreferencesTest : public testing::Test {
protected:
    void SaveScores(std::initializer_list<int> scores) {
        for (const int score : scores) Preferences(file).SetInt("score", score);
    }

    TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "preferences.json";
};

TEST_F(PreferencesTest, ValuesComeBackWithTheirTypes) {
    {
        Preferences prefs(file);
        prefs.SetInt("zero", 0);
        prefs.SetFloat("whole", 1);
        prefs.SetFloat("volume", 0.8f);
        prefs.SetFloat("volume", NAN);
        prefs.SetString("name", "Zoë \"\n");
        prefs.SetString("broken", "\xff");
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("zero", 7), 0);
    EXPECT_EQ(prefs.GetFloat("whole"), 1);
    EXPECT_EQ(prefs.GetInt("whole", 7), 7);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.8f);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"\n");
    EXPECT_FALSE(prefs.HasKey("other"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideBesideEarlierOnesAndCostsOneSave) {
    ExpectLog("Setting a damaged file aside");
    const std::pair<const char*, const char*> damages[] = {
        {"", ".damaged"},
        {R"({"score": 2)", ".damaged-2"},
        {"[2]", ".damaged-3"},
        {R"({"extra": 1, "score": null})", ".damaged-4"},
    };
    for (const auto& [damage, aside] : damages) {
        SaveScores({1, 2});
        WriteFileAtomically(file, damage);

        const Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("score"), 1) << damage;
        EXPECT_FALSE(prefs.HasKey("extra"));
    }
    for (const auto& [damage, aside] : damages) EXPECT_EQ(ReadFile(file.string() + aside), damage);
}

/// The player hears what was set aside and what the game goes on from: the copy before it, or nothing.
TEST_F(PreferencesTest, ADamagedFileIsSaidWithWhatTheGameGoesOnFrom) {
    AllowLog("Setting a damaged file aside");
    const std::filesystem::path previous = file.string() + ".previous";
    const std::filesystem::path waiting = folder.Path() / "preferences.waiting.json";
    struct Case {
        const char* name;
        std::filesystem::path damaged;
        bool withPrevious;
        NoticeKind said;
    };
    const Case cases[] = {
        {"the file, with the copy before it", file, true, NoticeKind::PreferencesSetAside},
        {"the file, with no other copy", file, false, NoticeKind::PreferencesBeginAnew},
        {"the waiting file", waiting, true, NoticeKind::FileSetAside},
    };
    for (const Case& which : cases) {
        SCOPED_TRACE(which.name);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
        SaveScores({1, 2});
        if (!which.withPrevious) std::filesystem::remove(previous);
        WriteFileAtomically(which.damaged, "{\"score\": ");
        Notices::Take();
        const Preferences prefs(file);
        const std::vector<Notice> said = Notices::Take();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].kind, which.said);
        EXPECT_EQ(said[0].path, which.damaged.string());
        EXPECT_EQ(prefs.GetInt("score", -1), which.damaged == file ? (which.withPrevious ? 1 : -1) : 2);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadForNowIsNotWrittenOverAndIsTakenInOnceItReads) {
    SaveScores({1, 2});
    Preferences(file).SetInt("stars", 40);
    ExpectLog("read again before it is written");
    FailingReads failing(file);
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("stars"));
    prefs.SetInt("score", 3);
    prefs.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "written over";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));

    failing.Heal();
    prefs.Save();
    const Preferences reread(file);
    EXPECT_EQ(reread.GetInt("stars"), 40);
    EXPECT_EQ(reread.GetInt("score"), 3);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheLastOneAndIsTriedAgain) {
    SaveScores({1, 2});
    Preferences prefs(file);
    prefs.SetInt("score", 3);

    ExpectLog("Cannot write");
    const std::filesystem::path obstacle = file.string() + ".new";
    std::filesystem::create_directory(obstacle);
    for (int save = 0; save < 3; ++save) prefs.Save();
    EXPECT_EQ(LogCount("Cannot write"), 1) << "said again at each try";
    const std::string kept = ReadFile(file).value_or(ReadFile(file.string() + ".previous").value_or(""));
    EXPECT_NE(kept.find("\"score\": 2"), std::string::npos) << kept;

    // A later start reads the last save that reached the disk, and what this run changed beside it.
    std::filesystem::remove(obstacle);
    prefs.Save();
    EXPECT_EQ(Preferences(file).GetInt("score"), 3);
    // Once written again, a new failure is said again.
    std::filesystem::create_directory(obstacle);
    prefs.SetInt("score", 4);
    prefs.Save();
    EXPECT_EQ(LogCount("Cannot write"), 2);
    std::filesystem::remove(obstacle);
}

using Nature = Preferences::Nature;

constexpr Preferences::KeyNature Natures[] = {
    {"best", Nature::Best}, {"stars", Nature::Count},         {"runs", Nature::Count},
    {"week", Nature::Best}, {"weekly", Nature::Best, "week"}, {"weeklyStars", Nature::Count, "week"},
};

using Record = std::pair<const char*, int>;

void Write(const std::filesystem::path& file, std::initializer_list<Record> records) {
    Preferences prefs(file);
    for (const auto& [key, value] : records) prefs.SetInt(key, value);
}

void ExpectRecords(const Preferences& prefs, std::initializer_list<Record> records) {
    for (const auto& [key, value] : records) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
}

/// What keeps a file from being read for the time that it is held.
class Failing {
public:
    enum class Trouble { TooManyOpenFiles, IoError };

    Failing(Trouble trouble, const std::filesystem::path& file) {
        trouble == Trouble::TooManyOpenFiles ? static_cast<void>(_descriptors.emplace())
                                             : static_cast<void>(_reads.emplace(file));
    }

private:
    std::optional<FailingReads> _reads;
    std::optional<UsedUpDescriptors> _descriptors;
};

/// A run of the game as the save service makes it: absolute values computed from what is shown.
void PlayARun(Preferences& prefs, int week, int score, int stars) {
    if (prefs.GetInt("week", -1) != week) {
        prefs.SetInt("weekly", 0);
        prefs.SetInt("weeklyStars", 0);
        prefs.SetInt("week", week);
    }
    if (score > prefs.GetInt("best")) prefs.SetInt("best", score);
    if (score > prefs.GetInt("weekly")) prefs.SetInt("weekly", score);
    prefs.SetInt("stars", prefs.GetInt("stars") + stars);
    prefs.SetInt("weeklyStars", prefs.GetInt("weeklyStars") + stars);
    prefs.SetInt("runs", prefs.GetInt("runs") + 1);
}

TEST_F(PreferencesTest, ARunThatCannotReadTheNewestFileLaysItsGainsOverItOnceItReads) {
    AllowLog("read again before it is written");
    // The I/O error first: the sanitizers check the calls of the log that the other makes with their own descriptors,
    // unless the same calls ran before.
    for (const Failing::Trouble trouble : {Failing::Trouble::IoError, Failing::Trouble::TooManyOpenFiles}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        Write(file, {{"best", 100}, {"stars", 4}, {"runs", 2}, {"week", 7}, {"weekly", 100}, {"weeklyStars", 1}});
        Write(file, {{"best", 389}, {"stars", 5}, {"runs", 3}, {"weekly", 389}, {"weeklyStars", 2}, {"kept", 1}});
        const std::optional<std::string> newest = ReadFile(file);

        std::optional<Preferences> prefs;
        {
            const Failing failing(trouble, file);
            prefs.emplace(file);
        }
        prefs->Describe(Natures);
        // Out of descriptors, the save before the newest cannot be read either.
        const bool showsPrevious = trouble == Failing::Trouble::IoError;
        EXPECT_EQ(prefs->GetInt("best"), showsPrevious ? 100 : 0);
        PlayARun(*prefs, 7, 216, 2);
        prefs->SetInt("volume", 3);
        {
            const Failing failing(trouble, file);
            EXPECT_FALSE(prefs->Save());
        }
        EXPECT_EQ(ReadFile(file), newest) << "written over";

        EXPECT_TRUE(prefs->Save());
        const std::initializer_list<Record> merged = {{"best", 389},   {"stars", 7},       {"runs", 4},   {"week", 7},
                                                      {"weekly", 389}, {"weeklyStars", 4}, {"volume", 3}, {"kept", 1}};
        ExpectRecords(*prefs, merged);
        prefs.reset();
        ExpectRecords(Preferences(file), merged);
    }
}

TEST_F(PreferencesTest, AWeekThatTurnedWhileTheNewestFileWasUnreadCountsFromWhereTheNewestIs) {
    AllowLog("read again before it is written");
    struct Case {
        std::initializer_list<Record> newest;
        int week;
        int weekly;
        int weeklyStars;
    };
    const Case cases[] = {
        // Still in the week before: this run's week began with it.
        {{{"week", 7}, {"weekly", 389}, {"weeklyStars", 2}}, 8, 216, 3},
        // Another run turned the week too, and played in it.
        {{{"week", 8}, {"weekly", 50}, {"weeklyStars", 3}}, 8, 216, 6},
        {{{"week", 8}, {"weekly", 300}, {"weeklyStars", 3}}, 8, 300, 6},
        // Another run is a week further on, whose records this run's earlier week does not touch.
        {{{"week", 9}, {"weekly", 50}, {"weeklyStars", 3}}, 9, 50, 3},
    };
    for (const Case& which : cases) {
        Write(file, {{"week", 7}, {"weekly", 100}, {"weeklyStars", 1}});
        Write(file, which.newest);
        std::optional<Preferences> prefs;
        {
            const FailingReads failing(file);
            prefs.emplace(file);
            prefs->Describe(Natures);
            PlayARun(*prefs, 8, 216, 3);
            EXPECT_FALSE(prefs->Save());
        }
        EXPECT_TRUE(prefs->Save());
        ExpectRecords(*prefs, {{"week", which.week}, {"weekly", which.weekly}, {"weeklyStars", which.weeklyStars}});
    }
}

TEST_F(PreferencesTest, TheSaveBeforeTheNewestIsGuardedWhenItIsAllThereIs) {
    AllowLog("read again before it is written");
    AllowLog("Setting a damaged file aside");
    const std::filesystem::path previous = file.string() + ".previous";
    // A stop between the two steps of a save leaves the save before it alone; a damaged newest is set aside.
    for (const bool newestDamaged : {false, true}) {
        SCOPED_TRACE(newestDamaged ? "the newest damaged" : "the newest gone");
        std::filesystem::remove(file);
        std::filesystem::remove(previous);
        Write(file, {{"best", 100}, {"stars", 4}, {"runs", 2}, {"week", 7}, {"weekly", 100}, {"weeklyStars", 1}});
        Write(file, {{"best", 389}, {"stars", 5}, {"runs", 3}, {"weekly", 389}, {"weeklyStars", 2}});
        std::filesystem::rename(file, previous);
        if (newestDamaged) WriteFileAtomically(file, "{\"stars\": ");
        const std::optional<std::string> kept = ReadFile(previous);

        std::optional<Preferences> prefs;
        {
            const FailingReads failing(previous);
            // Two starts in a row, each saving twice while the only copy cannot be read: the second goes on from the
            // first.
            for (int start = 0; start < 2; ++start) {
                prefs.emplace(file);
                prefs->Describe(Natures);
                PlayARun(*prefs, 7, 216, 2);
                EXPECT_FALSE(prefs->Save());
                EXPECT_FALSE(prefs->Save());
                EXPECT_TRUE(std::filesystem::is_symlink(previous)) << "written over";
                EXPECT_FALSE(std::filesystem::exists(file)) << "a file without the player's values";
            }
        }
        EXPECT_EQ(ReadFile(previous), kept);
        EXPECT_TRUE(prefs->Save());
        prefs.reset();
        ExpectRecords(Preferences(file),
                      {{"best", 389}, {"stars", 9}, {"runs", 5}, {"weekly", 389}, {"weeklyStars", 6}});
    }
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeSetAsideKeepsTheValuesAndTheRunsChangesAcrossSaves) {
    ExpectLog("cannot be set aside");
    AllowLog("Setting a damaged file aside");
    Write(file, {{"score", 1}, {"gems", 3}});
    Write(file, {{"score", 1}, {"gems", 3}, {"kept", 9}});
    // Every name that it could be set aside as is taken.
    for (int number = 1; number <= 1000; ++number)
        std::ofstream(file.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : ""));

    for (const bool previousDamagedToo : {false, true}) {
        SCOPED_TRACE(previousDamagedToo ? "both copies damaged" : "the newest damaged");
        WriteFileAtomically(file, "{\"score\": ");
        if (previousDamagedToo) WriteFileAtomically(file.string() + ".previous", "[");
        std::optional<Preferences> prefs(std::in_place, file);
        prefs->Describe(Natures);
        prefs->SetInt("score", 2);
        prefs->SetInt("gems", prefs->GetInt("gems") + 2);
        for (int save = 0; save < 2; ++save) {
            EXPECT_FALSE(prefs->Save());
            EXPECT_EQ(prefs->GetInt("score"), 2);
            EXPECT_EQ(prefs->GetInt("gems"), previousDamagedToo ? 2 : 5);
            EXPECT_EQ(ReadFile(file), "{\"score\": ") << "written over";
        }
        if (!previousDamagedToo) EXPECT_EQ(prefs->GetInt("kept", -1), -1) << "the newest was never read";

        // Once a name is free, the damaged file goes there and the run's values are written.
        std::filesystem::remove(file.string() + ".damaged-7");
        EXPECT_TRUE(prefs->Save());
        EXPECT_EQ(ReadFile(file.string() + ".damaged-7"), "{\"score\": ");
        prefs.reset();
        ExpectRecords(Preferences(file), {{"score", 2}, {"gems", previousDamagedToo ? 2 : 5}});
    }
    EXPECT_EQ(LogCount("cannot be set aside"), 2) << "said once each time it was found, not at each save";
}

/// What a run changed while the file could not be read, or not be written, waits beside it when the run ends, and the
/// next run goes on from it; once a save reaches the file it is laid over it by each key's nature, once.
TEST_F(PreferencesTest, WhatARunCouldNotSaveWaitsBesideTheFileForTheNextRunToLayOverIt) {
    AllowLog("read again before it is written");
    AllowLog("Setting a damaged file aside");
    AllowLog("Cannot write");
    const std::filesystem::path previous = file.string() + ".previous";
    const std::filesystem::path waiting = folder.Path() / "preferences.waiting.json";
    struct Case {
        const char* trouble;
        bool unreadable;
        bool previousDamaged;
    };
    for (const Case& which : {Case{"the file unreadable", true, false}, Case{"both copies unreadable", true, true},
                              Case{"the file unwritable", false, false}}) {
        SCOPED_TRACE(which.trouble);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
        Write(file, {{"best", 100}, {"stars", 4}, {"runs", 2}, {"week", 7}, {"weekly", 100}, {"weeklyStars", 1}});
        Write(file, {{"best", 389}, {"stars", 5}, {"runs", 3}, {"weekly", 389}, {"weeklyStars", 2}, {"kept", 1}});
        if (which.previousDamaged) WriteFileAtomically(previous, "[");
        {
            std::optional<FailingReads> unreadable;
            if (which.unreadable) unreadable.emplace(file);
            const std::filesystem::path obstacle = file.string() + ".new";
            if (!which.unreadable) std::filesystem::create_directory(obstacle);
            // Two runs in a row, each of which ends with the trouble.
            for (int run = 1; run <= 2; ++run) {
                Preferences prefs(file);
                prefs.Describe(Natures);
                PlayARun(prefs, 7, 216, 2);
                prefs.SetInt("volume", run);
                EXPECT_FALSE(prefs.Save());
            }
            std::filesystem::remove(obstacle);
        }
        ASSERT_TRUE(std::filesystem::exists(waiting));

        const std::initializer_list<Record> merged = {{"best", 389},   {"stars", 9},       {"runs", 5},   {"week", 7},
                                                      {"weekly", 389}, {"weeklyStars", 6}, {"volume", 2}, {"kept", 1}};
        {
            // One that does not know the keys' natures leaves it for one that does.
            const Preferences reader(file);
        }
        const std::optional<std::string> waited = ReadFile(waiting);
        {
            Preferences prefs(file);
            prefs.Describe(Natures);
            EXPECT_EQ(prefs.GetInt("volume"), 2) << "goes on from the run before";
            EXPECT_TRUE(prefs.Save());
            ExpectRecords(prefs, merged);
        }
        EXPECT_FALSE(std::filesystem::exists(waiting));
        // As a stop between the write and the removal leaves it: the file holds it already.
        WriteFileAtomically(waiting, waited.value());
        for (int start = 0; start < 2; ++start) {
            Preferences prefs(file);
            prefs.Describe(Natures);
            prefs.Save();
            ExpectRecords(prefs, merged);
            EXPECT_FALSE(std::filesystem::exists(waiting));
        }
    }
}

/// A stop after the file took what waited beside it and before that is removed leaves both: the copy that waited is
/// then never laid over the file again, whichever file cannot be read at the starts after, and however late an old
/// copy of it comes back.
TEST_F(PreferencesTest, WhatWaitedBesideTheFileIsLaidOverItOnce) {
    AllowLog("read again before it is written");
    const std::filesystem::path waiting = folder.Path() / "preferences.waiting.json";
    struct Case {
        const char* name;
        /// The file that cannot be read at the first start after the stop.
        const char* unread;
        Failing::Trouble trouble;
        /// That start plays a run, and saves it while the file still cannot be read.
        bool playsUnread;
        /// And ends before the file reads again.
        bool endsUnread = false;
    };
    const Case cases[] = {
        {"the waiting file, an I/O error", "preferences.waiting.json", Failing::Trouble::IoError, false},
        {"every file, out of descriptors", "preferences.waiting.json", Failing::Trouble::TooManyOpenFiles, false},
        {"the file, an I/O error", "preferences.json", Failing::Trouble::IoError, false},
        {"the file, through a run", "preferences.json", Failing::Trouble::IoError, true},
        {"the file, through a run that ends so", "preferences.json", Failing::Trouble::IoError, true, true},
    };
    for (const Case& which : cases) {
        SCOPED_TRACE(which.name);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
        int runs = 0;
        const auto play = [&](Preferences& prefs) {
            PlayARun(prefs, 7, 216, 2);
            ++runs;
        };
        const auto expectRuns = [&](const Preferences& prefs) {
            ExpectRecords(prefs, {{"runs", runs}, {"stars", 2 * runs}, {"weeklyStars", 2 * runs}});
        };
        const auto start = [&] {
            auto prefs = std::make_unique<Preferences>(file);
            prefs->Describe(Natures);
            return prefs;
        };
        play(*start());
        // Twice in a row on the same folder, with one and then two runs waiting.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            {
                const FailingReads failing(file);
                for (int run = 0; run < round; ++run) {
                    auto prefs = start();
                    play(*prefs);
                    EXPECT_FALSE(prefs->Save());
                }
            }
            const std::optional<std::string> waited = ReadFile(waiting);
            ASSERT_TRUE(waited);
            EXPECT_TRUE(start()->Save());
            EXPECT_FALSE(std::filesystem::exists(waiting));
            // The stop: the file holds what waited, and the waiting file is still there.
            WriteFileAtomically(waiting, *waited);
            for (int troubled = 0; troubled < 2; ++troubled) {
                std::unique_ptr<Preferences> prefs;
                {
                    const Failing failing(which.trouble, folder.Path() / which.unread);
                    prefs = start();
                    if (which.playsUnread) {
                        play(*prefs);
                        EXPECT_FALSE(prefs->Save());
                    }
                    if (which.endsUnread) prefs.reset();
                }
                if (!prefs) continue;
                prefs->SetInt("volume", troubled);
                EXPECT_TRUE(prefs->Save());
                expectRuns(*prefs);
            }
            for (int later = 0; later < 2; ++later) {
                auto prefs = start();
                EXPECT_TRUE(prefs->Save());
                expectRuns(*prefs);
                EXPECT_FALSE(std::filesystem::exists(waiting));
            }
            // An old copy of it comes back after more play.
            play(*start());
            WriteFileAtomically(waiting, *waited);
            auto prefs = start();
            EXPECT_TRUE(prefs->Save());
            expectRuns(*prefs);
            EXPECT_FALSE(std::filesystem::exists(waiting));
        }
    }
}

/// A ledger is laid over the newest file by its own merge, which sees the other run's text, this run's, and this run's
/// when it began; a setting in its place would keep this run's alone.
TEST_F(PreferencesTest, ALedgerIsLaidOverTheNewestFileByItsOwnMerge) {
    AllowLog("read again before it is written");
    constexpr Preferences::KeyNature Ledger[] = {
        {"ledger", Nature::Ledger, {}, [](std::string_view newest, std::string_view mine, std::string_view before) {
             return std::string(newest) + "|" + std::string(mine) + "|" + std::string(before);
         }}};
    Preferences(file).SetString("ledger", "older");
    Preferences(file).SetString("ledger", "newest");

    std::optional<Preferences> prefs;
    {
        const FailingReads failing(file);
        prefs.emplace(file);
        prefs->Describe(Ledger);
        EXPECT_EQ(prefs->GetString("ledger"), "older");
        prefs->SetString("ledger", "mine");
        EXPECT_FALSE(prefs->Save());
    }
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(prefs->GetString("ledger"), "newest|mine|older");
    prefs.reset();
    EXPECT_EQ(Preferences(file).GetString("ledger"), "newest|mine|older");
}

} // namespace
} // namespace tendrio
