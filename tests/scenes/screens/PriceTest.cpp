#include <functional>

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
    };

    void GiveBalance(Currency currency, std::int64_t balance) {
        const std::int64_t change = balance - wallet->Get(currency);
        if (change > 0) wallet->Add(currency, change);
        if (change < 0) wallet->TrySpend(currency, -change);
    }
    Color CaptionColor(std::string_view button) const {
        return Find<Label>(fmt::format("{}/Content/Label", button)).GetColor();
    }
    Color FaceColor(std::string_view button) const { return Find<Image>(button).GetColor(); }

    std::shared_ptr<ISaveService> save = std::make_shared<PlayerPrefsSaveService>();
    GameConfig config;
    const PricedCard cards[3] = {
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
    };
};

TEST_F(PriceTest, APriceThatTheBalanceCannotPayIsMarkedShortAndStillAnswersAPress) {
    for (const PricedCard& card : cards) {
        SCOPED_TRACE(card.name);
        card.open(card.price);
        const Color payableFace = FaceColor(card.button);
        EXPECT_NE(CaptionColor(card.button), PriceTag::ShortFigure);
        ui.HideOverlay();

        card.open(card.price - 1);
        EXPECT_EQ(CaptionColor(card.button), PriceTag::ShortFigure);
        EXPECT_NE(FaceColor(card.button), payableFace);
        EXPECT_TRUE(CanTap(card.button)) << "so that the refusal can say what is missing";
        ui.HideOverlay();

        card.open(card.price);
        EXPECT_NE(CaptionColor(card.button), PriceTag::ShortFigure);
        EXPECT_EQ(FaceColor(card.button), payableFace);
        ui.HideOverlay();
    }
}

TEST_F(PriceTest, ASkinsPriceFollowsTheStarsWhileTheCardIsOpen) {
    const PricedCard& skin = cards[2];
    skin.open(skin.price - 1);
    EXPECT_EQ(CaptionColor(skin.button), PriceTag::ShortFigure);
    wallet->Add(Currency::Star, 1);
    EXPECT_NE(CaptionColor(skin.button), PriceTag::ShortFigure);
}

} // namespace
} // namespace tendrio::game
