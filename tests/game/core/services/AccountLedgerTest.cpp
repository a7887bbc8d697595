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
    const char* texts[] = {"", "abc", "0f 0 0 0 0", "0f - 1 2 3", "0f - 1 2 3 -4", "zz - 1 2 3 4", "0f u/1 1 2 3 4"};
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
    const std::string first = ledger.Id();
    ledger.GiveTo("u2");
    EXPECT_NE(ledger.Id(), first);
    EXPECT_EQ(ledger.given[0], 0);
    EXPECT_EQ(ledger.GiveHeld()[0], 9);
    EXPECT_EQ(ledger.given[0], 9);
    EXPECT_EQ(ledger.held[0], 0);
}

} // namespace
} // namespace tendrio::game
