/*
 * Checks how texts are looked up, formatted and refreshed when the language changes, and that
 * country codes lead to flags. Two tests first write a small English and Turkish string table to a
 * temporary folder and load it, so they compare against known texts. The rename and flag tests
 * skip that step and use whatever the fixture's base class provides.
 */
#include "game/ui/kit/CountryFlags.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/ProfileLocalization.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/LocalizedText.h"
#include "tests/support/PlayTest.h"

namespace tendrio::game {
namespace {

class LocTest : public PlayTest {
protected:
    void GivenEnglishAndTurkish() {
        const auto table = _strings.Path() / Loc::Table;
        WriteFileAtomically(_strings.Path() / "locales.json",
                            R"([{"code": "en", "name": "English"}, {"code": "tr", "name": "Türkçe"}])");
        // The two languages are uneven on purpose of the checks below: "rank" exists in English
        // alone and "profile_error_taken" in Turkish alone.
        WriteFileAtomically(table / "en/texts.json", R"({"back": "Back", "rank": "{0} of {1:n0}"})");
        WriteFileAtomically(table / "tr/texts.json", R"({"back": "Geri", "profile_error_taken": "Bu ad alınmış."})");
        Localization::Load(_strings.Path(), {});
    }

private:
    TemporaryFolder _strings;
};

TEST_F(LocTest, MissingKeysAndUnsuitableArgumentsFallBack) {
    GivenEnglishAndTurkish();
    EXPECT_EQ(Loc::Format("rank", 3, 1200), "3 of 1,200");
    // One argument cannot fill two placeholders, so the pattern comes back whole instead of half
    // filled.
    EXPECT_EQ(Loc::Format("rank", 3), "{0} of {1:n0}");
    EXPECT_EQ(Loc::GetOr("back"), "Back");
    EXPECT_EQ(Loc::GetOr("Hold to swing"), "Hold to swing");
    EXPECT_EQ(Loc::GetOr(" ", "Fallback"), "Fallback");
    EXPECT_EQ(ProfileLocalization::Error("Not enough gems. Renaming costs 150 gems."),
              "Not enough gems. Renaming costs 150 gems.");
}

TEST_F(LocTest, TextsFollowTheLocaleUnlessSetByHand) {
    GivenEnglishAndTurkish();
    RectTransform& root = GameObject::CreateInactive("Root").AddComponent<RectTransform>();
    Label &bound = root.AddChild("Bound").Add<Label>(), &manual = root.AddChild("Manual").Add<Label>();
    for (Label* label : {&bound, &manual})
        label->Rt().Add<LocalizedText>().SetStringReference({"TendrioLocalization", "back"});
    // Setting the text by hand has to outlast the binding made above: after the switch to Turkish
    // this label still reads "Ada".
    ProfileLocalization::Set(&manual, "Ada");
    int changes = 0;
    Loc::LocaleChanged().Subscribe([&] { ++changes; });
    EXPECT_EQ(ProfileLocalization::Upper("back", ""), "BACK");

    Localization::SelectLocale("tr");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bound.Text(), "Geri");
    EXPECT_EQ(manual.Text(), "Ada");
    // Turkish capitalises i to a dotted İ; language-neutral rules would give "GERI".
    EXPECT_EQ(ProfileLocalization::Upper("back", ""), "GERİ");
    EXPECT_EQ(ProfileLocalization::Error("That name is already taken."), "Bu ad alınmış.");
    // The trailing space makes this a different message, which matches no key and is returned as
    // it came.
    EXPECT_EQ(ProfileLocalization::Error("That name is already taken. "), "That name is already taken. ");
}

TEST_F(LocTest, TheRenameRefusalCarriesThePresentPrice) {
    // Without the key the message would also come back unchanged, as a fallback, and the loop
    // would prove nothing.
    ASSERT_TRUE(Loc::Has("profile_error_gems"));
    for (const std::string price : {"50", "120", "1500"}) {
        const std::string message = "Not enough gems. Renaming costs " + price + " gems.";
        EXPECT_EQ(ProfileLocalization::Error(message), message);
    }
}

TEST_F(LocTest, EveryCountryHasItsFlag) {
    for (const auto& country : CountryCatalog::All())
        EXPECT_NE(CountryFlags::Get(country.Code), nullptr) << country.Code;
    // Codes are matched without regard to case or surrounding blanks.
    EXPECT_EQ(CountryFlags::Get(" de"), CountryFlags::Get("DE"));
    EXPECT_EQ(CountryFlags::Get("ZZ"), nullptr);
}

} // namespace
} // namespace tendrio::game
