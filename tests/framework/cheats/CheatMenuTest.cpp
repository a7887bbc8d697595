/*
 * Drives a cheat menu the way a player would, by tapping and typing on a headless screen, and
 * checks what reaches the target object. The fixture builds a canvas with the menu, a toggle
 * button and one Hero. Tests register methods of that Hero, open the menu and press Run. Hero's
 * methods write their arguments as text into a shared list of calls, so an expected string shows
 * both that a call happened and how its inputs were converted. Entries are registered before the
 * menu is opened.
 */
#include <fmt/format.h>

#include "framework/cheats/CheatMenu.h"
#include "framework/cheats/ToggleCheatMenuButton.h"
#include "framework/cheats/inputs/BuiltInInputs.h"
#include "platform/async/Waits.h"
#include "platform/scene/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/PlayTest.h"

namespace tendrio {
namespace {

using testing::ElementsAre;

// The values are out of order, one is negative and none is zero, so a Mood parameter without a
// default cannot simply start at zero. The untouched input for one yields Calm.
enum class Mood { Sour = -1, Wild = 5, Calm = 2 };
constexpr auto NamesOf(Mood) {
    return std::to_array<EnumName<Mood>>({{Mood::Sour, "Sour"}, {Mood::Wild, "Wild"}, {Mood::Calm, "Calm"}});
}

struct Recipe {
    int eggs = 0;
};

// Rest sits in a base class so that Hero can describe a method it inherits.
struct Creature : Component {
    std::vector<std::string> calls;

    void Rest() { calls.push_back("rest"); }
};

struct Hero : Creature {
    static void Describe(TypeDescription<Hero> hero) {
        // Rest has to stay the first method described, because a test takes it as methods[0].
        hero.Method("Rest", &Hero::Rest).attributes = {CheatAttribute{.Section = "Hero"}};
        // Fail carries no CheatAttribute, which keeps it out of the entries that Parse finds.
        hero.Method("Fail", &Hero::Fail);
        hero.Method("Say", &Hero::Say, {"words"}, {"isLoud"}).attributes = {CheatAttribute{.Description = "Speaks"}};
    }

    void Count(std::int16_t small, std::uint16_t bits, std::uint64_t huge, double exact) {
        calls.push_back(fmt::format("{} {} {} {}", small, bits, huge, exact));
    }
    void Say(const std::string& words, bool isLoud) { calls.push_back(fmt::format("{} {}", words, isLoud)); }
    void Move(Vector2 to, Vector4 tint) { calls.push_back(fmt::format("{} {} {} {}", to.x, to.y, tint.X, tint.W)); }
    void Feel(Mood now, Mood next) { calls.push_back(NameOf(now) + " " + NameOf(next)); }
    void Cook(Recipe recipe, CancellationToken token) {
        calls.push_back(fmt::format("{} {}", recipe.eggs, token == Application::Get().ExitToken()));
    }
    void Fail() { throw std::runtime_error("At once"); }
    // Waits a frame before throwing, so the exception arrives through the task and not through the
    // call itself, as it does in Fail.
    Task<> FailLater() {
        co_await NextFrame();
        throw std::runtime_error("Later");
    }
};

class Cheats : public PlayTest {
protected:
    Cheats() {
        RectTransform& root = Canvas::Create("UI").Rt();
        menu = root.AddChild("Menu").Stretch().Add<CheatMenu>();
        RectTransform& button = root.AddChild("Toggle").Place(anchor::Top, {}, {80, 80});
        button.Add<Image>();
        button.Add<ToggleCheatMenuButton>(*menu);
        hero = GameObject::Create("Player").AddComponent<Hero>();
    }

    // The empty text is the description. No section is named, so the entry lands under "Cheats",
    // the header that Open unfolds.
    void Add(MethodInfo method) { menu->RegisterEntry("", {*hero, std::move(method)}); }
    void Open() {
        Tap("Toggle");
        Tap("Cheats/Header");
    }
    // Gives the newest call, or an empty string if none was recorded. The bare name "Run" suits
    // tests with a single visible Run button; the others tap by path, such as "Say/Run".
    std::string Run() {
        Tap("Run");
        return hero->calls.empty() ? "" : hero->calls.back();
    }

    Handle<CheatMenu> menu;
    Handle<Hero> hero;
};

TEST(CheatTitles, AreMadeOfIdentifiers) {
    // A space goes before a capital that follows a small letter or a digit, and before the last
    // capital of a run when a small letter comes next. UIScale2X therefore breaks before S and
    // before the final X, but not before 2.
    const std::pair<const char*, const char*> cases[] = {
        {"ToggleDebugOverlayUI", "Toggle Debug Overlay UI"},
        {"isOn", "Is On"},
        {"UIScale2X", "UI Scale2 X"},
        {"aBc", "A Bc"},
        {"ärger", "Ärger"},
        {" ", " "},
        {"", ""},
    };
    for (const auto& [identifier, title] : cases) EXPECT_EQ(CheatMenu::FormatText(identifier), title);
}

TEST_F(Cheats, StartHiddenAndFoldedInSectionsThatIgnoreCase) {
    const CheatFunction rest(*hero, TypeOf<Hero>().methods[0]);
    CheatEntry().SetSection("Ads").SetFunction(rest).Register(*menu);
    menu->RegisterEntry("Takes a break", rest);
    // "ads" joins the section opened as "Ads", and the header keeps the first spelling. Nap is
    // listed there although an entry of another section was registered in between.
    CheatEntry().SetSection("ads").SetTitle("Nap").SetFunction(rest).Register(*menu);
    Step();
    EXPECT_THAT(VisibleTexts(), ElementsAre());

    Tap("Toggle");
    EXPECT_THAT(VisibleTexts(), ElementsAre("Ads", "Cheats"));
    Tap("Ads/Header");
    EXPECT_THAT(VisibleTexts(), ElementsAre("Ads", "Rest", "Nap", "Cheats"));
    Tap("Toggle");
    EXPECT_FALSE(CanTap("Nap/Run"));
}

TEST_F(Cheats, NumbersStartAtTheirDefaultsWrapToSixteenBitsAndRefuseWhatIsNoNumber) {
    // Only small and exact have defaults; bits and huge begin at 0.
    Add(MethodInfo::Of("Count", &Hero::Count, {"small", -7}, {"bits"}, {"huge"}, {"exact", 0.25}));
    Open();
    EXPECT_EQ(Run(), "-7 0 0 0.25");

    // Values too big for sixteen bits lose multiples of 65536: 40000 - 65536 = -25536 and 70000 -
    // 65536 = 4464.
    TypeInto("Small/Field", "40000");
    TypeInto("Bits/Field", "70000");
    // This is the largest 64-bit unsigned number, so one more digit no longer fits and the value
    // stays as it was.
    TypeInto("Huge/Field", "18446744073709551615");
    Type("9");
    TypeInto("Exact/Field", "-");
    // The x is dropped and the other keys build -1.5e2, which is -150.
    for (const char* key : {"1", ".", "x", "5", "e", "2"}) Type(key);
    EXPECT_EQ(Run(), "-25536 4464 18446744073709551615 -150");
    CheckScreen("cheat-numbers");
}

TEST_F(Cheats, TextsTogglesVectorsAndEnumerationsReachTheMethod) {
    Add(MethodInfo::Of("Say", &Hero::Say, {"words"}, {"isLoud", true}));
    Add(MethodInfo::Of("Move", &Hero::Move, {"to", Vector2{1, 2}}, {"tint"}));
    Add(MethodInfo::Of("Feel", &Hero::Feel, {"now"}, {"next", Mood::Wild}));
    Open();
    EXPECT_EQ(TextOf("Words/Field"), "Words");
    // Runs Feel before its inputs are touched, to record the starting choices: Calm for now and
    // the default Wild for next.
    Tap("Feel/Run");

    TypeInto("Words/Field", "Hello");
    // The toggle starts on by its default, so one tap makes it false.
    Tap("Is Loud/Field");
    Tap("Say/Run");
    // Only one component of each vector is typed. The others keep their start: 1 from the default
    // of to, 0 for tint.
    TypeInto("To/Y", "-3.5");
    TypeInto("Tint/W", "4");
    Tap("Move/Run");
    Tap("Now/Field");
    Tap("DropdownList/Sour");
    Tap("Feel/Run");
    EXPECT_THAT(hero->calls, ElementsAre("Calm Wild", "Hello false", "1 -3.5 0 4", "Sour Wild"));
    CheckScreen("cheat-inputs");
}

TEST_F(Cheats, AParameterWithoutAnInputPassesItsDefaultOrTheExitToken) {
    Add(MethodInfo::Of("Cook", &Hero::Cook, {"recipe", Recipe{3}}, {"token"}));
    Open();
    // The recipe gets a warning and the token gets none, since the token is filled in with the
    // application's exit token.
    EXPECT_THAT(VisibleTexts(), ElementsAre("Cheats", "No Input UI Defined For (Recipe), Using Default Value", "Cook"));
    EXPECT_EQ(Run(), "3 true");
    CheckScreen("cheat-warning");
}

TEST_F(Cheats, OnlyAPrioritisedResolverReplacesABuiltInOne) {
    struct Shouting : StringCheatInputUI {
        std::string ReadValue() const override { return ToUpper(StringCheatInputUI::ReadValue()); }
    };
    // Whisper is added while the resolver has no priority, so the built-in input wins. Shout comes
    // after the prioritised registration and gets Shouting. Whisper keeps its input even then, so
    // the order of these four calls matters.
    const auto resolver = CheatInputUIResolver::ForType<std::string, Shouting>();
    resolver.Register(*menu);
    Add(MethodInfo::Of("Whisper", &Hero::Say, {"words", "hi"}, {"isLoud"}));
    resolver.Register(*menu, true);
    Add(MethodInfo::Of("Shout", &Hero::Say, {"words", "hi"}, {"isLoud"}));
    Open();
    Tap("Whisper/Run");
    Tap("Shout/Run");
    EXPECT_THAT(hero->calls, ElementsAre("hi false", "HI false"));
}

TEST_F(Cheats, MarkedMethodsBecomeEntriesInheritedOnesToo) {
    const std::vector<CheatEntry> entries = CheatEntry::Parse(*hero);
    ASSERT_EQ(entries.size(), 2u);
    // Rest has no description of its own and falls back to its title.
    EXPECT_EQ(entries[0].Description, "Rest");
    EXPECT_EQ(entries[1].Description, "Speaks");

    menu->ParseEntries(*hero);
    Tap("Toggle");
    Tap("Hero/Header");
    // Say names no section and stays folded away elsewhere, which leaves one Run button to tap.
    EXPECT_EQ(Run(), "rest");
}

TEST_F(Cheats, FailuresAreLoggedAndTheMenuGoesOn) {
    Add(MethodInfo::Of("Fail", &Hero::Fail));
    Add(MethodInfo::Of("FailLater", &Hero::FailLater));
    Open();
    for (const char* failure : {"At once", "Later", "DeadHandleError"}) ExpectLog(failure);
    Tap("Fail/Run");
    Tap("Fail Later/Run");
    // FailLater throws only after the next frame, so the test must step once for its log to
    // appear.
    Step();
    // With the Hero gone, the same button reports a dead handle in place of "At once": the method
    // is no longer entered.
    hero->Owner().DestroyImmediately();
    Tap("Fail/Run");
}

} // namespace
} // namespace tendrio
