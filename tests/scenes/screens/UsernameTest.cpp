/*
 * Drives the username card through the assembled root: the tests open it for a first set-up or a
 * rename, type and tap by widget name, then read back the labels and the raised events. What a
 * driver would answer, such as an error, a busy spell or a spend, is played by calling the root
 * directly. The card is closed and opened again within a test, so several checks are about what
 * one opening may leave behind for the next.
 */
#include "game/ui/competition/profile/UsernameView.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class UsernameTest : public ScreensTest {
protected:
    void OpenFirstSetUp() {
        ui.ShowUsernamePrompt("", "", true, 0, true, 50);
        Settle();
    }
    // The country code comes in lower case with spaces round it and still has to resolve to
    // Sweden.
    void OpenRename(int cost = 50) {
        ui.ShowUsernamePrompt("Nova", " se ", false, 120, false, cost);
        Settle();
    }
    /// The codes of the rows in use.
    Lines Listed() {
        Lines codes;
        Find<ScrollRect>("CountryDropdown").Content()->ForEachActiveChild([&](auto& row) {
            codes.push_back(row.Name());
        });
        return codes;
    }
};

TEST_F(UsernameTest, TheFirstSetUpNeedsANameAndACountryAndCannotBeLeft) {
    OpenFirstSetUp();
    LISTEN(OnSubmitUsername);
    EXPECT_FALSE(IsShowing("BackButton"));
    TypeInto("UsernameInput", " Nova ");
    EXPECT_FALSE(CanTap("ConfirmButton"));

    Tap("CountrySelection");
    // The search has to fold case beyond ASCII, since the small letter must find a name that
    // begins with the capital.
    TypeInto("Search", "å");
    EXPECT_EQ(TextOf("AX"), "Åland Islands");
    Tap("AX");
    EXPECT_FALSE(IsShowing("CountryDropdown"));
    EXPECT_EQ(TextOf("SelectedCountry"), "Åland Islands");
    EXPECT_EQ(TextOf("ConfirmButton"), "CONFIRM");
    // The name goes out untrimmed: its own spaces next to the log's separators make the double
    // ones.
    EXPECT_THAT(HeardOnTapping("ConfirmButton"), ElementsAre("OnSubmitUsername  Nova  AX"));

    // Twenty letters are typed and the first sixteen stay.
    TypeInto("UsernameInput", "abcdefghijklmnopqrst");
    EXPECT_EQ(TextOf("UsernameInput"), "abcdefghijklmnop");
}

TEST_F(UsernameTest, ARenameNeedsAChangeShowsItsPriceAndLocksWhileSaving) {
    ui.ShowUsernamePrompt("Nova", "SE", false, 120, false, 75);
    Settle();
    LISTEN(OnMainMenu);
    // A rename carries its price on the button, while the first set-up shows none although it is
    // given a cost too.
    EXPECT_EQ(TextOf("ConfirmButton"), "CONFIRM  75");
    EXPECT_THAT(TextOf("ProfileNote"), HasSubstr("75 gems"));
    // A trailing space does not count as a new name, so there is nothing to confirm.
    TypeInto("UsernameInput", "Nova ");
    EXPECT_FALSE(CanTap("ConfirmButton"));

    ui.SetUsernameError("That name is already taken.");
    EXPECT_TRUE(IsShowing("UsernameError"));
    TypeInto("UsernameInput", "Nova2");
    EXPECT_EQ(Find<Label>("UsernameError").Text(), "");

    const auto controls = {"ConfirmButton", "BackButton", "CountrySelection", "UsernameInput"};
    ui.SetUsernameBusy(true);
    EXPECT_EQ(TextOf("ConfirmButton"), "SAVING...");
    for (const char* control : controls) EXPECT_FALSE(CanTap(control)) << control;
    ui.SetUsernameBusy(false);
    // The confirm button comes back because the field still holds Nova2, which differs from the
    // saved name.
    for (const char* control : controls) EXPECT_TRUE(CanTap(control)) << control;
    EXPECT_THAT(HeardOnTapping("BackButton"), ElementsAre("OnMainMenu"));
}

TEST_F(UsernameTest, SevenRowsServeEveryCountry) {
    OpenRename();
    EXPECT_EQ(TextOf("SelectedCountry"), "Sweden");
    Tap("CountrySelection");
    EXPECT_EQ(Listed().size(), 7);
    Scroll("CountryDropdown/Viewport", -1000);
    EXPECT_EQ(Listed().size(), 5);
    EXPECT_TRUE(CanTap(Listed().back()));
    EXPECT_EQ(Listed().back(), CountryCatalog::All().back().Code);

    TypeInto("Search", " gb ");
    EXPECT_THAT(Listed(), ElementsAre("GB"));
    TypeInto("Search", "zzz");
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_EQ(TextOf("NoResults"), "No countries found");

    // Closing from outside chooses nothing. The next opening starts at the top with the search
    // cleared: AF comes first although the last search had left no rows.
    Tap("CountryDropdown/Outside", {0.5f, 0.8f});
    EXPECT_FALSE(IsShowing("CountryDropdown"));
    Tap("CountrySelection");
    EXPECT_EQ(Listed().front(), "AF");
    EXPECT_EQ(TextOf("SelectedCountry"), "Sweden");
}

TEST_F(UsernameTest, TheCounterFallsAsEachGemLands) {
    OpenRename();
    Lines counts;
    // The counter is read inside the event, so it has to be lowered before the event is raised.
    ui.OnUnlockGemLanded.Subscribe([&] { counts.push_back(TextOf("GemCounter")); });
    ui.PlayUsernameSpend(120, 50, [&] { counts.emplace_back("done"); });
    Settle();
    // After n of 7 gems the counter has lost 50 * n / 7, rounded down: four gems take 28 and leave
    // 92, and the seventh brings the loss to exactly 50.
    EXPECT_THAT(counts, ElementsAre("113", "106", "99", "92", "85", "78", "70", "done"));

    // The price is above the balance, so the counter stops at zero. An empty completion is
    // allowed.
    ui.PlayUsernameSpend(20, 50, {});
    Settle();
    EXPECT_EQ(TextOf("GemCounter"), "0");
}

TEST_F(UsernameTest, TheSpendsPaceIsTheScenes) {
    OpenRename();
    Find<UsernameView>("UsernamePanel").spendPace = {.flyCount = 3, .flyDuration = 0.2f, .flyStagger = 0.1f};
    Lines counts;
    ui.OnUnlockGemLanded.Subscribe([&] { counts.push_back(TextOf("GemCounter")); });
    ui.PlayUsernameSpend(120, 50, [&] { counts.emplace_back("done"); });
    Wait(0.6f);
    // The shares are taken from the running total: two of three gems take 33, not twice 16, which
    // leaves 87.
    EXPECT_THAT(counts, ElementsAre("104", "87", "70", "done"));
}

TEST_F(UsernameTest, ReopeningInTheMiddleOfASpendOrAShakeLeavesTheCardRight) {
    OpenRename();
    const RectTransform& counter = RectTransform::Of(Find("UsernamePanel/GemCounter"));
    const Vector2 rest = counter.AnchoredPosition();
    for (int frames = 1; frames < 60; frames += 7) {
        SCOPED_TRACE(frames);
        int completions = 0;
        ui.ShakeUsernameGems();
        ui.PlayUsernameSpend(120, 50, [&] { ++completions; });
        Step(frames);
        // A fresh shake just before the card is hidden makes sure that one is under way at every
        // cut.
        ui.ShakeUsernameGems();
        ui.HideOverlay();
        OpenRename();
        // The completion runs exactly once, whether the spend played out or was cut short.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(TextOf("GemCounter"), "120");
        EXPECT_EQ(counter.AnchoredPosition(), rest);
        EXPECT_THAT(ScreenQuery::FindAll("GemFlyer"), IsEmpty());
    }
    ui.PlayUsernameSpend(120, 50, {});
    Step(20);
    // The screens go while gems are in flight; the wait gives leftover callbacks the time to run
    // into what is gone.
    host.Destroy();
    Settle();
}

} // namespace
} // namespace tendrio::game
