#include <gtest/gtest.h>

#include "game/core/services/AccountLedger.h"

namespace tendrio::game {
namespace {

TEST(AccountLedger, ReadsBackWhatItWrote) {
    AccountLedger ledger;
    ledger.GiveTo("u1");
    ledger.Give(Currency::Star, 12);
    ledger.Hold(Currency::Gem, 5);
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).Text(), ledger.Text());
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).account, "u1");
}

TEST(AccountLedger, TakesNoTextThatIsNotALedger) {
    const char* texts[] = {"",
                           "abc",
                           "0f 0 0 0 0",
                           "0f - 1 2 3",
                           "0f - 1 2 3 -4",
                           "zz - 1 2 3 4",
                           "0f u/1 1 2 3 4",
                           "0f - 1 2 3 4 x/1",
                           "0f - 1 2 3 4 ab 5"};
    for (const char* text : texts) EXPECT_TRUE(AccountLedger::Parse(text).id.empty()) << text;
}

TEST(AccountLedger, ASpendTakesFromWhatIsHeldButNeverBelowNothing) {
    AccountLedger ledger;
    ledger.Hold(Currency::Star, 600);
    ledger.Hold(Currency::Star, -500);
    EXPECT_EQ(ledger.held[0], 100);
    ledger.Hold(Currency::Star, -500);
    EXPECT_EQ(ledger.held[0], 0);
}

TEST(AccountLedger, AnotherAccountBeginsAnewWithWhatIsHeld) {
    AccountLedger ledger;
    ledger.GiveTo("u1");
    ledger.Give(Currency::Star, 40);
    ledger.Hold(Currency::Star, 9);
    const std::string first = ledger.Id(), entry = ledger.heldEntry;
    ledger.GiveTo("u2");
    EXPECT_NE(ledger.Id(), first);
    EXPECT_EQ(ledger.given[0], 0);
    EXPECT_EQ(ledger.held[0], 9);
    EXPECT_EQ(ledger.heldEntry, entry);
}

/// The account records what it took from what is held by the entry, so a stretch of holding that it has taken must
/// never be added to, and every copy of one state must name its entry alike.
TEST(AccountLedger, EachStretchOfHoldingHasAnEntryOfItsOwn) {
    AccountLedger ledger;
    ledger.Hold(Currency::Star, 4);
    const std::string first = ledger.heldEntry;
    EXPECT_FALSE(first.empty());
    ledger.Hold(Currency::Gem, 2);
    EXPECT_EQ(ledger.heldEntry, first);
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).heldEntry, first);
    ledger.ClearHeld();
    ledger.Hold(Currency::Star, 1);
    EXPECT_NE(ledger.heldEntry, first);
}

TEST(AccountLedger, ALedgerWrittenBeforeEntriesNamesWhatItHoldsTheSameEachTime) {
    const AccountLedger holding = AccountLedger::Parse("0f u1 12 3 5 1");
    EXPECT_EQ(holding.given, (std::array<std::int64_t, 2>{12, 3}));
    EXPECT_EQ(holding.held, (std::array<std::int64_t, 2>{5, 1}));
    EXPECT_FALSE(holding.heldEntry.empty());
    EXPECT_EQ(AccountLedger::Parse("0f u1 12 3 5 1").heldEntry, holding.heldEntry);
    EXPECT_NE(AccountLedger::Parse("0f u1 13 3 5 1").heldEntry, holding.heldEntry);
    EXPECT_TRUE(AccountLedger::Parse("0f u1 12 3 0 0").heldEntry.empty());
    EXPECT_EQ(AccountLedger::Parse(holding.Text()).Text(), holding.Text());
}

} // namespace
} // namespace tendrio::game
