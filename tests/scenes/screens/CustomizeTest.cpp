/*
 * Plays through the skin shop as a player would: tap a slot, tap the apply button, and compare the
 * screen with the wallet, the save and the analytics. A purchase takes effect in the wallet at
 * once, while the card goes on animating towards the new balance. Much of what is tested is that
 * gap: a gift that arrives during the count-down, a card closed halfway, a host destroyed in the
 * middle.
 */
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/ui/competition/skins/CustomizeView.h"
#include "platform/base/Format.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CustomizeTest : public ScreensTest {
protected:
    // Turns each report into one line, so that a test can compare the reports and their order as
    // plain text.
    struct SkinLog final : NullAnalyticsService {
        void SkinClicked(std::string_view id, std::string_view status) override { Note("clicked", id, status); }
        void SkinOfferShown(std::string_view id, int price) override { Note("offered", id, price); }
        void SkinUnlocked(std::string_view id, std::string_view type) override { Note("unlocked", id, type); }
        void SkinEquipped(std::string_view id) override { Note("equipped", id); }
        void CurrencySpent(Currency, std::int64_t amount, std::string_view source, std::string_view reason) override {
            Note("spent", amount, source, reason);
        }
        void Note(std::string what, const auto&... details) {
            // The fold appends each detail after a space, so "offered", pink and 500 become
            // "offered pink 500".
            lines.push_back((what + ... + fmt::format(" {}", details)));
        }
        Lines lines;
    };

    // Members are initialized before the constructor's body runs, so reports already exists here.
    CustomizeTest() { ui.SetAnalytics(reports); }

    // Settles before returning, so that a test does not mistake the opening animation for a
    // reaction to its taps.
    void Open() {
        ui.ShowCustomize("", "", TendrioColor::Blue, wallet, save, config);
        Settle();
    }

    std::shared_ptr<SkinLog> reports = std::make_shared<SkinLog>();
    std::shared_ptr<ISaveService> save = std::make_shared<PlayerPrefsSaveService>();
    GameConfig config;
};

TEST_F(CustomizeTest, ASkinIsRefusedWith499StarsAndBoughtWith500) {
    wallet->Add(Currency::Star, 499);
    Open();
    LISTEN(OnCustomizeSkinSelected);
    const RectTransform& apply = RectTransform::Of(Find("ApplyButton"));
    const Vector2 rest = apply.AnchoredPosition();
    Tap("Slot2");
    EXPECT_EQ(TextOf("ApplyButton"), "500");
    EXPECT_FALSE(IsShowing("RefusalNote"));
    EXPECT_THAT(HeardOnTapping("ApplyButton"), IsEmpty());
    EXPECT_NE(apply.AnchoredPosition(), rest);
    EXPECT_EQ(TextOf("RefusalNote"), "You can't afford that yet.");
    // This second refusal comes while the button is still displaced by the first. It must come to
    // rest where it began, not at the place where the second tap caught it.
    Tap("ApplyButton");
    Settle();
    EXPECT_EQ(apply.AnchoredPosition(), rest);
    EXPECT_FALSE(save->IsSkinUnlocked(TendrioColor::Pink));
    EXPECT_TRUE(IsShowing("RefusalNote")) << "until the choice changes";
    // Choosing another slot clears the note. The detour also adds a click and an offer each for
    // green and pink to the reports checked at the end.
    Tap("Slot3");
    EXPECT_FALSE(IsShowing("RefusalNote"));
    Tap("Slot2");

    wallet->Add(Currency::Star, 1);
    EXPECT_EQ(TextOf("StarsContainer"), "500");
    EXPECT_THAT(HeardOnTapping("ApplyButton"), ElementsAre("OnCustomizeSkinSelected 2"));
    // The wallet has paid already, while the figure on the card is still on its way down from 500.
    EXPECT_EQ(wallet->Get(Currency::Star), 0);
    EXPECT_NE(TextOf("StarsContainer"), "0") << "it counts down";
    const std::string counting = TextOf("StarsContainer");
    // A gift during the count-down must not make the figure jump. It is part of the balance shown
    // at the end: 500 - 500 + 7 = 7.
    wallet->Add(Currency::Star, 7);
    EXPECT_EQ(TextOf("StarsContainer"), counting) << "the count-down owns the figure";
    Settle();
    EXPECT_EQ(TextOf("StarsContainer"), "7") << "and then it shows the balance, gifts included";
    EXPECT_EQ(TextOf("ApplyButton"), "EQUIPPED");
    EXPECT_FALSE(CanTap("ApplyButton"));
    EXPECT_FALSE(IsShowing("Slot2/Lock"));
    EXPECT_EQ(save->SelectedSkin(), TendrioColor::Pink);
    EXPECT_EQ(config.tendrio.color, TendrioColor::Pink);
    // The two refused taps leave no line here. The purchase reports the unlock first, then the
    // payment, then the equipping.
    EXPECT_THAT(reports->lines, ElementsAre("clicked pink locked", "offered pink 500", "clicked green locked",
                                            "offered green 500", "clicked pink locked", "offered pink 500",
                                            "unlocked pink stars", "spent 500 customize skin_unlock", "equipped pink"));
}

TEST_F(CustomizeTest, AnOwnedSkinIsEquippedForNothingAndOnlyByTheButton) {
    wallet->Add(Currency::Star, 1200);
    save->UnlockSkin(TendrioColor::Green);
    save->SetSelectedSkin(TendrioColor::Green);
    Open();
    // Open passes Blue, yet the slot marked as equipped follows the skin stored in the save.
    EXPECT_TRUE(IsShowing("Slot3/Equipped"));
    Tap("Slot0");
    EXPECT_EQ(TextOf("ApplyButton"), "EQUIP");
    // Choosing a slot changes nothing in the save until the button is tapped.
    EXPECT_EQ(save->SelectedSkin(), TendrioColor::Green);
    Tap("ApplyButton");
    EXPECT_EQ(save->SelectedSkin(), TendrioColor::Blue);
    EXPECT_EQ(TextOf("StarsContainer"), "1,200");

    LISTEN(OnCustomizeClosed);
    EXPECT_THAT(HeardOnTapping("CloseButton"), ElementsAre("OnCustomizeClosed"));
}

TEST_F(CustomizeTest, ClosingInTheMiddleOfAPurchaseLeavesTheCardRight) {
    wallet->Add(Currency::Star, 2600);
    Open();
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = fmt::format("Slot{}", slot);
        Tap(name);
        Tap("ApplyButton");
        // Closes the card 0, 11, 22 and 33 steps into the purchase, to catch different stages of
        // its animation. The gap before reopening alternates between one step and none.
        Step((slot - 1) * 11);
        ui.HideOverlay();
        Step(slot % 2);
        Open();
        // The reopened card must show what the wallet holds, 2100 after the first purchase and 600
        // after the fourth, with no half-finished count, bounce or flying star left over.
        EXPECT_EQ(TextOf("StarsContainer"), FormatValue(2600 - 500 * slot, "n0"));
        for (const std::string& bounced : {name, std::string("StarsContainer"), std::string("StarsContainer/Icon")})
            EXPECT_EQ(Find(bounced).GetTransform().LocalScale(), Vector3::One()) << bounced;
        EXPECT_THAT(ScreenQuery::FindAll("StarFlyer_4"), IsEmpty());
    }
    Tap("Slot5");
    Tap("ApplyButton");
    Step(10);
    // The host goes away while the last purchase is still animating. Settling afterwards gives
    // leftover animation steps the chance to touch what no longer exists.
    host.Destroy();
    Settle();
}

} // namespace
} // namespace tendrio::game
