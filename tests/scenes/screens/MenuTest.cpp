/*
 * Checks the main menu: which events its buttons raise, how it shows modes, prices and balances,
 * and how its reward and unlock effects run and end. The fixture opens the menu on a wallet of 10
 * stars and 100 gems, and the expected figures build on those. During an effect the counter starts
 * from a balance passed in by the caller and moves as pieces land, apart from the wallet, which
 * has often changed already. Several tests cut an effect short and check that the menu comes to
 * rest on the wallet's figures.
 */
#include "game/ui/menu/MenuView.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

class Menu : public ScreensTest {
protected:
    Menu() {
        wallet->Add(Currency::Star, 10);
        wallet->Add(Currency::Gem, 100);
        ui.SetGemCurrencyEnabled(true);
        ui.SetPlayerName("");
        Open();
    }

    void Open(GameMode mode = GameMode::Endless) { ui.ShowMenu(mode, 1260, 415); }

    /// Every text that the label shows in that time, once each.
    Lines TextsDuring(std::string_view target, float seconds) {
        // Samples the label after each frame at 60 frames a second, so 2.5 seconds are 150
        // samples. A text is compared only with the one before it, so a counter that jumped back
        // would show up as an extra entry.
        const Label& label = Find<Label>(target);
        Lines texts{label.Text()};
        for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
            Step();
            if (label.Text() != texts.back()) texts.push_back(label.Text());
        }
        return texts;
    }

    // At rest no flying piece is left and every animated part is back at full size.
    void ExpectAtRest() {
        EXPECT_THAT(ScreenQuery::FindAll("MenuPanel/Flyer"), testing::IsEmpty());
        for (const char* piece : {"EndlessCard", "TimeTrialCard", "VersusButton", "ChallengerModeButton", "Profile",
                                  "CustomizeButton", "StarsContainer", "DiamondContainer", "VersusButton/Lock"})
            EXPECT_NEAR(Find(std::string("MenuPanel/") + piece).GetTransform().LocalScale().x, 1, 1e-4) << piece;
    }

    const std::shared_ptr<Sprite> skin = Resources::Load<Sprite>("World/Pickups/shield");
};

TEST_F(Menu, EveryButtonRaisesItsRootEvent) {
    LISTEN(OnSelectMode), LISTEN(OnStart), LISTEN(OnOpenLeaderboard), LISTEN(OnOpenChallenger), LISTEN(OnOpenVersus);
    LISTEN(OnOpenSettings), LISTEN(OnOpenRateUs), LISTEN(OnOpenCustomize), LISTEN(OnBuyNoAds), LISTEN(OnEditUsername);
    ui.SetNoAdsVisible(true);
    // Opened on the time trial, so the ranks button passes mode 1.
    Open(GameMode::TimeTrial);
    Settle();

    const std::pair<const char*, Lines> buttons[] = {
        {"EndlessCard", {"OnSelectMode 0", "OnStart"}},
        {"TimeTrialCard", {"OnSelectMode 1", "OnStart"}},
        {"ChallengerModeButton", {"OnOpenChallenger"}},
        {"VersusButton", {"OnOpenVersus"}},
        {"RanksButton", {"OnOpenLeaderboard 1"}},
        {"CustomizeButton", {"OnOpenCustomize"}},
        {"RateUsButton", {"OnOpenRateUs"}},
        {"SettingsButton", {"OnOpenSettings"}},
        {"NoAds", {"OnBuyNoAds"}},
        {"EditProfileButton", {"OnEditUsername main_menu"}},
    };
    // Tapping a card only reports the choice. The menu goes on showing the mode it was opened
    // with, as the ranks button and the check marks below confirm.
    for (const auto& [button, events] : buttons) EXPECT_EQ(HeardOnTapping(button), events) << button;
    EXPECT_EQ(TextOf("PlayerName"), "Player");
    EXPECT_EQ(TextOf("TimeTrialCard/Best"), "415");
    EXPECT_TRUE(IsShowing("TimeTrialCard/Check"));
    EXPECT_FALSE(IsShowing("EndlessCard/Check"));
}

TEST_F(Menu, WithoutTimeTrialEndlessIsTheOnlyChoice) {
    LISTEN(OnOpenLeaderboard);
    ui.SetTimeTrialEnabled(false);
    // Asks for the mode that was just switched off, and must land on endless instead, for the
    // ranks as well.
    Open(GameMode::TimeTrial);
    Settle();
    EXPECT_FALSE(IsShowing("TimeTrialCard"));
    EXPECT_TRUE(IsShowing("EndlessCard/Check"));
    EXPECT_EQ(HeardOnTapping("RanksButton"), Lines{"OnOpenLeaderboard 0"});
}

TEST_F(Menu, HoldsTheWidestNameAndTheLongestNumbers) {
    const std::string widest(16, 'W');
    // With the 10 stars of the fixture this makes 8,888,888.
    wallet->Add(Currency::Star, 8'888'878);
    ui.SetPlayerName(widest);
    ui.ShowMenu(GameMode::Endless, 8'888'888, 8'888'888);
    Settle();
    EXPECT_EQ(TextOf("MenuPanel/StarsCount"), "8888888");
    CheckScreen("menu-widest", std::span(&widest, 1));
}

TEST_F(Menu, LockedVersusNamesItsPriceAndAsksToBeUnlocked) {
    LISTEN(OnOpenVersus), LISTEN(OnUnlockVersus);
    // A negative price is shown as 0.
    ui.SetVersusLock(false, -5);
    Settle();
    EXPECT_EQ(TextOf("VersusButton/Lock/Price"), "Unlock with 0");
    EXPECT_EQ(HeardOnTapping("VersusButton"), Lines{"OnUnlockVersus"});

    // The format asks for two values and there is only the price, so the label falls back to the
    // bare number.
    Find<MenuView>("MenuPanel").tuning.versusLockFormat = "{0} of {1}";
    ui.SetVersusLock(false, 20);
    EXPECT_EQ(TextOf("VersusButton/Lock/Price"), "20");
}

TEST_F(Menu, UnlockingCountsTheGemsDownAsTheyLand) {
    LISTEN(OnUnlockGemLanded), LISTEN(OnUnlockCelebrate), LISTEN(OnOpenVersus);
    ui.SetVersusLock(false, 20);
    Settle();
    ui.PlayVersusUnlock(100, 20);
    // The gems are spent while the effect runs, yet the counter must stay at 100 until the first
    // one lands. The stars are not part of the effect and follow the wallet at once.
    wallet->TrySpend(Currency::Gem, 20);
    wallet->Add(Currency::Star, 1);
    EXPECT_EQ(TextOf("MenuPanel/StarsCount"), "11");

    // Seven gems share the price of 20, and the figure is rounded at each landing: 100 - 20/7 is
    // 97.14 and shows 97, four landings make 88.57 and show 89.
    EXPECT_EQ(TextsDuring("MenuPanel/GemsCount", 2.5f), (Lines{"100", "97", "94", "91", "89", "86", "83", "80"}));
    Lines expected(7, "OnUnlockGemLanded");
    expected.push_back("OnUnlockCelebrate");
    EXPECT_EQ(Heard(), expected);
    ExpectAtRest();
    EXPECT_EQ(HeardOnTapping("VersusButton"), Lines{"OnOpenVersus"});
}

TEST_F(Menu, RewardsCountUpFromTheBalanceBeforeThePurchase) {
    LISTEN(OnPurchaseRewardLanded), LISTEN(OnPurchaseSkinLanded);
    // The rewards are in the wallet before the effect starts, so the old balances, 10 and 100, are
    // passed along with it.
    wallet->Add(Currency::Star, 100);
    wallet->Add(Currency::Gem, 3);
    ui.PlayNoAdsRewards(100, 3, skin, 10, 100);
    EXPECT_EQ(Find<Label>("MenuPanel/GemsCount").Text(), "100");

    // Eight pieces carry 12.5 stars each. Halves go to the even number: 22.5 shows 22 and 47.5
    // shows 48.
    EXPECT_EQ(TextsDuring("MenuPanel/StarsCount", 3), (Lines{"10", "22", "35", "48", "60", "72", "85", "98", "110"}));
    const Lines heard = Heard();
    EXPECT_EQ(std::ranges::count(heard, "OnPurchaseRewardLanded 0"), 8);
    EXPECT_EQ(std::ranges::count(heard, "OnPurchaseRewardLanded 1"), 3);
    EXPECT_EQ(std::ranges::count(heard, "OnPurchaseSkinLanded"), 1);
    EXPECT_EQ(TextOf("MenuPanel/GemsCount"), "103");
    ExpectAtRest();
}

TEST_F(Menu, LeavingInTheMiddleOfAnyEffectSettlesIt) {
    for (const float moment : {0.f, 0.1f, 0.5f, 0.9f, 1.2f, 1.4f, 1.6f}) {
        SCOPED_TRACE(moment);
        // The round before ended unlocked, so the lock is put back.
        ui.SetVersusLock(false, 20);
        Open();
        // Both effects end on what the wallet holds: 120 - 20 and 95 + 5 gems, and 5 + 5 stars.
        // The wallet itself does not change, so those are the right figures at whatever moment the
        // menu is left.
        ui.PlayVersusUnlock(120, 20);
        ui.PlayNoAdsRewards(5, 5, skin, 5, 95);
        Wait(moment);
        ui.HideOverlay();
        Step(2);
        ExpectAtRest();
        EXPECT_EQ(Find<Label>("MenuPanel/GemsCount").Text(), "100");
        EXPECT_EQ(Find<Label>("MenuPanel/StarsCount").Text(), "10");
        EXPECT_FALSE(Find("VersusButton/Lock").ActiveSelf());
    }
}

TEST_F(Menu, ARestartedSequenceKeepsTheCounter) {
    ui.PlayNoAdsRewards(5, 0, nullptr, 1, 100);
    Wait(0.8f);
    // The counter restarts from 8, and no star of the first run may still land and push it past
    // 10.
    ui.PlayNoAdsRewards(2, 0, nullptr, 8, 100);
    EXPECT_EQ(TextsDuring("MenuPanel/StarsCount", 2), (Lines{"8", "9", "10"}));
}

TEST_F(Menu, AButtonPressedDuringTheEntranceEndsAtFullSize) {
    // Early enough that the entrance is still scaling the button when the press begins to scale it
    // as well.
    Wait(0.25f);
    Tap("ChallengerModeButton");
    Settle();
    ExpectAtRest();
}

TEST_F(Menu, MayBeDestroyedInTheMiddleOfItsEffects) {
    ui.PlayVersusUnlock(120, 20);
    ui.PlayNoAdsRewards(5, 5, skin, 5, 95);
    Wait(0.9f);
    host.Destroy();
    Settle();
    // The wallet outlives the menu, so a handler left behind would be called for a view that is
    // gone.
    EXPECT_FALSE(wallet->Changed.HasHandlers());
}

} // namespace
} // namespace tendrio::game
