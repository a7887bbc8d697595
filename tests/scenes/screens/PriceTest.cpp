/*
 * Checks that a price is marked when the balance is too low to pay it, on four cards that show
 * one. A table holds for each card how to open it on a given balance and where its button, figure
 * and face are found, so both tests are one loop: open, compare colours, hide. The first test
 * reopens the cards on different balances; the second changes the wallet under an open card.
 */
#include <functional>
#include <optional>
#include <string>

#include "game/core/services/IWalletService.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/ui/kit/PriceTag.h"
#include "tests/scenes/screens/ScreensTest.h"

namespace tendrio::game {
namespace {

class PriceTest : public ScreensTest {
protected:
    struct PricedCard {
        const char* name;
        std::int64_t price;
        /// Opens the card on this balance, with the priced button ready to be pressed.
        std::function<void(std::int64_t gems)> open;
        const char* button;
        /// The price's figure, and the face it is on when that changes too.
        std::string figure = std::string(button) + "/Content/Label";
        // Null for a card whose face keeps its colour; FaceColor then returns no value.
        const char* face = button;
    };

    // Reaches the balance by adding or spending the difference: from 50 to 49 it spends 1, and an
    // equal balance touches nothing.
    void GiveBalance(Currency currency, std::int64_t balance) {
        const std::int64_t change = balance - wallet->Get(currency);
        if (change > 0) wallet->Add(currency, change);
        if (change < 0) wallet->TrySpend(currency, -change);
    }
    Color FigureColor(const PricedCard& card) const { return Find<Label>(card.figure).GetColor(); }
    std::optional<Color> FaceColor(const PricedCard& card) const {
        if (!card.face) return std::nullopt;
        return Find<Image>(card.face).GetColor();
    }

    std::shared_ptr<ISaveService> save = std::make_shared<PlayerPrefsSaveService>();
    GameConfig config;
    // The first two cards are told the balance in the call that shows them; the last two are given
    // the wallet's, so it has to be set before they open.
    const PricedCard cards[4] = {
        {"rename", 50,
         [this](std::int64_t gems) {
             ui.ShowUsernamePrompt("Nova", "SE", false, gems, false, 50);
             Settle();
             TypeInto("UsernameInput", "Nova2");
         },
         "ConfirmButton"},
        {"challenger unlock", 50,
         [this](std::int64_t gems) {
             ui.ShowChallengerUnlock(50, gems, nullptr);
             Settle();
         },
         "UnlockButton"},
        {"skin", 500,
         [this](std::int64_t stars) {
             GiveBalance(Currency::Star, stars);
             ui.ShowCustomize("", "", TendrioColor::Blue, wallet, save, config);
             Settle();
             Tap("Slot2");
         },
         "ApplyButton"},
        {"versus on the menu", 50,
         [this](std::int64_t gems) {
             GiveBalance(Currency::Gem, gems);
             ui.ShowMenu(GameMode::Endless, 0, 0);
             ui.SetVersusLock(false, 50);
             Settle();
         },
         "VersusButton", "VersusButton/Lock/Price/Label", nullptr},
    };
};

TEST_F(PriceTest, APriceThatTheBalanceCannotPayIsMarkedShortAndStillAnswersAPress) {
    for (const PricedCard& card : cards) {
        SCOPED_TRACE(card.name);
        card.open(card.price);
        const std::optional<Color> payableFace = FaceColor(card);
        EXPECT_NE(FigureColor(card), PriceTag::ShortFigure);
        ui.HideOverlay();

        card.open(card.price - 1);
        EXPECT_EQ(FigureColor(card), PriceTag::ShortFigure);
        if (payableFace) EXPECT_NE(FaceColor(card), payableFace);
        EXPECT_TRUE(CanTap(card.button)) << "so that the refusal can say what is missing";
        ui.HideOverlay();

        // Back on the exact price, figure and face must lose the marking of the opening before.
        card.open(card.price);
        EXPECT_NE(FigureColor(card), PriceTag::ShortFigure);
        EXPECT_EQ(FaceColor(card), payableFace);
        ui.HideOverlay();
    }
}

TEST_F(PriceTest, PricesOnScreenFollowTheWallet) {
    for (const PricedCard& card : {cards[2], cards[3]}) {
        SCOPED_TRACE(card.name);
        card.open(card.price - 1);
        EXPECT_EQ(FigureColor(card), PriceTag::ShortFigure);
        // The copied cards keep their name pointers, so comparing addresses is enough to tell
        // stars from gems. One more unit takes 499 to 500 or 49 to 50, with the card left open.
        wallet->Add(card.name == cards[2].name ? Currency::Star : Currency::Gem, 1);
        EXPECT_NE(FigureColor(card), PriceTag::ShortFigure);
        ui.HideOverlay();
    }
}

} // namespace
} // namespace tendrio::game
