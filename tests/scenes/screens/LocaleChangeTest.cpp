/*
 * Checks that a card already on screen takes over a new language without being shown again. The
 * fixture writes a small set of locale files to a temporary folder and loads them, with one
 * Swedish text under the key being tested. The test then goes through a table of cards, each
 * paired with a key that it displays, shows it in English, switches to Swedish and looks for the
 * text.
 */
#include <functional>

#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"
#include "platform/ui/text/LocalizedText.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/StagedRace.h"

namespace tendrio::game {
namespace {

class LocaleChange : public ScreensTest {
protected:
    /// English with no texts, which is selected, and Swedish with only this one.
    void GivenATranslation(std::string_view key, std::string_view text) {
        const auto table = _strings.Path() / Loc::Table;
        WriteFileAtomically(_strings.Path() / "locales.json",
                            R"([{"code": "en", "name": "English"}, {"code": "sv", "name": "Svenska"}])");
        WriteFileAtomically(table / "en/texts.json", "{}");
        // The doubled braces are literal ones to fmt, so the result is an object with one entry.
        // Key and text go in unescaped and must hold no quote or backslash.
        WriteFileAtomically(table / "sv/texts.json", fmt::format(R"({{"{}": "{}"}})", key, text));
        Localization::Load(_strings.Path(), {});
    }

private:
    // Has to outlive the loading and the selections in a test, so it belongs to the fixture.
    TemporaryFolder _strings;
};

TEST_F(LocaleChange, ReachesTheCardThatIsShowing) {
    GameConfig config;
    StagedRace staged{{"Ann", "Nova", "Rook", "Ada"}};
    // Only the race result card reads this race, but it has to exist before the table, whose
    // entries capture it by reference.
    staged.MoveTo({1700, 1600, 1550, 1520}, 90);
    const std::pair<std::string_view, std::function<void()>> cards[] = {
        {"ready", [&] { ui.ShowReady(GameMode::Endless, false); }},
        {"drop", [&] { ui.ShowReady(GameMode::Endless, true); }},
        {"holdtograpple", [&] { ui.ShowReadyPrompt(GameMode::Endless, "holdtograpple"); }},
        {"pause_title", [&] { ui.ShowPause(GameMode::Endless, {}, true); }},
        {"revive", [&] { ui.ShowRevive(60, 100, nullptr); }},
        {"meteorimpact", [&] { ui.ShowGameOver(GameMode::Endless, 1, 1, 1, 1, false, "meteor"); }},
        {"rateus", [&] { ui.ShowRateUs(0); }},
        {"specialoffer", [&] { ui.ShowSpecialOffer(wallet, config, false, false, false, true); }},
        {"noads_title", [&] { ui.ShowNoAdsOffer("", 1, 1, nullptr); }},
        {"equipped", [&] { ui.ShowCustomize("Ann", "SE", TendrioColor::Blue, wallet, nullptr, config); }},
        {"country_SE", [&] { ui.ShowUsernamePrompt("Ann", "SE", true, 0, false, 50); }},
        {"readywhenyouare", [&] { ui.ShowChallenger("Ann", 0); }},
        {"unlockforn", [&] { ui.ShowChallengerUnlock(50, 0, nullptr); }},
        {"defeat", [&] { ui.ShowChallengerResult(false, "Ann", 1, "Nova", 2); }},
        {"race_four", [&] { ui.ShowRaceLobby("Ann", 1500, 0, TendrioColor::Blue); }},
        {"victory", [&] { ui.ShowRaceResult(staged.Race(), 1); }},
        {"rematchsameroom", [&] { ui.ShowVersusResult(true, 2, 1, "Nova", false); }},
        {"roomfull",
         [&] {
             // The error belongs to the lobby, so the lobby has to be open first.
             ui.ShowVersusLobby();
             ui.SetVersusError("That room is already full.");
         }},
    };
    for (const auto& [key, show] : cards) {
        SCOPED_TRACE(key);
        // Already in capitals, so it matches whether or not the card raises its texts: "ready"
        // gives "READY PÅ SVENSKA".
        const std::string text = ToUpper(key) + " PÅ SVENSKA";
        GivenATranslation(key, text);
        ui.HideOverlay();
        show();
        Wait(0.7f);
        // Nothing shows the card again after this, so its labels must follow the change by
        // themselves.
        Localization::SelectLocale("sv");
        EXPECT_THAT(VisibleTexts(), testing::Contains(text));
        // Back to English, so that the next card also opens in the language it will be switched
        // from.
        Localization::SelectLocale("en");
    }
}

} // namespace
} // namespace tendrio::game
