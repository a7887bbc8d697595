/*
 * Tests the book of best scores that the server has yet to take, kept in a file and apart for each
 * account. UseAccount picks the account, Know notes what the server has, Raise books a better
 * value, MarkTaken settles one, and Owed gives what remains. While the file can't be read, new
 * values wait in a second file beside it until TryRead joins the two. Opening a new ScoreBook on
 * the same path acts as a restart.
 */
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/services/cloud/ScoreBook.h"
#include "platform/base/Files.h"
#include "platform/cloud/ValueFiles.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"

namespace tendrio::game {
namespace {

using Board = ScoreBook::Board;
using Owed = std::map<Board, int>;

const Board Endless{"endless", ScoreBook::GlobalBoard};
const Board WeeklyEndless{"endless", 2900};
const Board WeeklyStars{"stars", 2900};

class ScoreBooks : public testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "scores.json";
};

TEST_F(ScoreBooks, AnAccountIsOwedOnlyTheValuesThatItMade) {
    {
        ScoreBook book(file);
        book.UseAccount("first");
        // The server has 4000 already, so nothing is owed until the raise to 5000 goes above it.
        book.Know(Endless, 4000);
        EXPECT_EQ(book.Raise(Endless, 5000), 5000);
        EXPECT_EQ(book.Raise(WeeklyEndless, 700), 700);

        book.UseAccount("second");
        EXPECT_EQ(book.Owed(), Owed{});
        book.Know(Endless, 10);
        EXPECT_EQ(book.Raise(Endless, 90), 90) << "the other account's best is not this one's";
    }
    // Back and forth, across restarts: each account finds its own.
    for (int twice = 0; twice < 2; ++twice) {
        ScoreBook book(file);
        book.UseAccount("first");
        EXPECT_EQ(book.Owed(), (Owed{{Endless, 5000}, {WeeklyEndless, 700}}));
        book.UseAccount("second");
        EXPECT_EQ(book.Owed(), (Owed{{Endless, 90}}));
    }
    ScoreBook book(file);
    book.UseAccount("first");
    book.MarkTaken(Endless, 5000);
    // Switching away and back shows that the taken mark travels with its account.
    book.UseAccount("third");
    EXPECT_EQ(book.Owed(), Owed{});
    book.UseAccount("first");
    EXPECT_EQ(book.Owed(), (Owed{{WeeklyEndless, 700}}));
}

TEST_F(ScoreBooks, AnAccountTakenUpWhileTheFileCannotBeReadFindsItsOwnOnceItReads) {
    AllowLog("read again at the next use");
    {
        ScoreBook book(file);
        book.UseAccount("first");
        book.Raise(Endless, 5000);
        book.MarkTaken(Endless, 5000);
        book.UseAccount("second");
        book.Raise(Endless, 90);
        book.UseAccount("first");
    }
    // Outlives the block below, so the same book that was opened while reads failed can try again
    // afterwards.
    std::optional<ScoreBook> book;
    {
        const FailingReads failing(file);
        book.emplace(file);
        book->UseAccount("second");
        book->Raise(WeeklyStars, 3);
    }
    ASSERT_TRUE(book->TryRead());
    EXPECT_EQ(book->Owed(), (Owed{{Endless, 90}, {WeeklyStars, 3}}));
    book->UseAccount("first");
    EXPECT_EQ(book->Owed(), Owed{}) << "what the server took stays taken";
}

TEST_F(ScoreBooks, WhatIsBookedWhileTheFileCannotBeReadWaitsOnTheDeviceUntilItJoinsIt) {
    AllowLog("read again at the next use");
    AllowLog("is set aside");
    {
        ScoreBook book(file);
        book.UseAccount("player");
        book.Raise(Endless, 5000);
    }
    // Two sessions in a row that cannot read the book, the second also with what waits beside it damaged.
    const std::filesystem::path waiting = folder.Path() / "scores.waiting.json";
    for (const bool waitingDamaged : {false, true}) {
        SCOPED_TRACE(waitingDamaged ? "what waits damaged" : "the book unreadable");
        const FailingReads failing(file);
        if (waitingDamaged) WriteFileAtomically(waiting, "{\"uid\": ");
        ScoreBook book(file);
        book.UseAccount("player");
        EXPECT_FALSE(book.TryRead());
        book.Raise(WeeklyEndless, 777);
        // The second session books 5 over the 4 of the first, and the higher one has to win in the
        // end.
        book.Raise(WeeklyStars, waitingDamaged ? 5 : 4);
        // FailingReads puts a symbolic link in the file's place; a write would replace it with a
        // plain file, so the link still being there shows that the book was left alone.
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << "written over";
    }
    // The first pass joins the two files; the second shows that the result was saved and that
    // reading it again adds nothing.
    for (int twice = 0; twice < 2; ++twice) {
        ScoreBook book(file);
        book.UseAccount("player");
        ASSERT_TRUE(book.TryRead());
        EXPECT_EQ(book.Owed(), (Owed{{Endless, 5000}, {WeeklyEndless, 777}, {WeeklyStars, 5}}));
    }
    EXPECT_FALSE(std::filesystem::exists(waiting)) << "it joined the book";
}

TEST_F(ScoreBooks, WhatWaitsBesideTheBookIsNeverRemovedUnreadAndJoinsItOnceItReads) {
    AllowLog("read again at the next use");
    AllowLog("is damaged");
    const std::filesystem::path waiting = folder.Path() / "scores.waiting.json";
    {
        ScoreBook book(file);
        book.UseAccount("player");
        book.Raise(Endless, 5000);
    }
    {
        const FailingReads failing(file);
        ScoreBook book(file);
        book.UseAccount("player");
        book.Raise(WeeklyStars, 4);
    }
    ASSERT_TRUE(std::filesystem::exists(waiting));
    // Two starts in a row that book a new best while what waits cannot be read, the second with the book damaged too.
    for (const bool bookDamaged : {false, true}) {
        SCOPED_TRACE(bookDamaged ? "the book damaged too" : "what waits unreadable");
        if (bookDamaged) WriteFileAtomically(file, "{\"uid\": ");
        const FailingReads failing(waiting);
        ScoreBook book(file);
        book.UseAccount("player");
        EXPECT_FALSE(book.TryRead()) << "the boards wait for what waits there";
        book.Raise(Endless, bookDamaged ? 6100 : 6000);
        EXPECT_TRUE(std::filesystem::is_symlink(waiting)) << "removed unread";
    }
    for (int twice = 0; twice < 2; ++twice) {
        ScoreBook book(file);
        book.UseAccount("player");
        ASSERT_TRUE(book.TryRead());
        // The 4 was waiting before both starts and came through them; 6100 is the higher of the
        // two bests booked meanwhile and beats the 5000.
        EXPECT_EQ(book.Owed(), (Owed{{Endless, 6100}, {WeeklyStars, 4}}));
    }
    EXPECT_FALSE(std::filesystem::exists(waiting)) << "it joined the book";
}

TEST_F(ScoreBooks, AnEntryOfTheOthersThatNamesTheFilesOwnAccountOrNoneIsOwedToNoBoard) {
    const auto row = [](int value) {
        // Doubled braces stand for single ones in a format string. Week -1 reads back as the
        // global board.
        return fmt::format(R"([{{"field": "endless", "week": -1, "value": {}, "taken": false}}])", value);
    };
    // Three entries can't belong to another account: one names the file's own, one has no uid and
    // one an empty uid. Each carries its own value, so a failure shows which one slipped through.
    WriteFileAtomically(file, fmt::format(R"({{"uid": "player", "boards": [], "others": [
        {{"uid": "player", "boards": {}}}, {{"boards": {}}}, {{"uid": "", "boards": {}}},
        {{"uid": "friend", "boards": {}}}]}})",
                                          row(9999), row(9998), row(9997), row(700)));
    for (int twice = 0; twice < 2; ++twice) {
        ScoreBook book(file);
        book.UseAccount("player");
        EXPECT_EQ(book.Owed(), Owed{});
        book.UseAccount("friend");
        EXPECT_EQ(book.Owed(), (Owed{{Endless, 700}})) << "another account's own stays its own";
        // Goes back to the file's own account, so the second pass starts from the same state.
        book.UseAccount("player");
    }
}

} // namespace
} // namespace tendrio::game
