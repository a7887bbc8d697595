/*
 * Tests the tools with which UI tests play: tapping by name, waiting, typing, restarting, and the
 * reports on clipped, overlapping or crowded text. A tap that cannot work throws PlayError with
 * the reason. The report tests put faults beside near misses and compare the whole list of
 * complaints, so a harmless case that gets reported fails too. ScreenRoleTag tells CrowdedRunFrame
 * what a piece is, and the RunFrame fixture adds a world whose units equal screen pixels.
 */
#include "platform/base/WallClock.h"
#include "platform/device/Device.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenRole.h"
#include "platform/ui/text/InputField.h"
#include "tests/platform/ui/UiTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Playing = UiTest;

TEST_F(Playing, ATapThatAPersonCouldNotMakeFailsWithTheReason) {
    AddButton(root, "Covered", {0, 800});
    AddPanel(root, "Lid", {0, 800}, {300, 150});
    AddButton(root, "Inactive", {0, 600}).SetActive(false);
    AddButton(root, "Faded", {0, 400}).Rt().Add<CanvasGroup>().SetAlpha(0);
    AddButton(root, "Away", {2000, 0});
    AddButton(root, "Disabled", {0, 200}).SetInteractable(false);
    // AddButton hooks up a listener that records the click; clearing it leaves a button that would
    // do nothing.
    AddButton(root, "Unheard", {0, 0}).OnClick.Clear();
    // Inner sits on the middle of Outer, where a tap on Outer would land.
    AddButton(AddButton(root, "Outer", {0, -200}).Rt(), "Inner");
    AddButton(root, "Twin", {0, -400});
    AddButton(root, "Twin", {0, -600});
    // Each reason is a fragment of the message. Covered names what the tap would hit, by its path
    // from the canvas. Both Twins can be reached, so the name is refused as ambiguous instead of
    // the first one winning.
    const std::pair<const char*, const char*> cases[] = {{"Covered", "lands on \"Canvas/Lid\""},
                                                         {"Lid", "nothing there takes taps"},
                                                         {"Inactive", "is inactive"},
                                                         {"Faded", "is hidden"},
                                                         {"Away", "is hidden"},
                                                         {"Disabled", "not interactable"},
                                                         {"Unheard", "nobody listens"},
                                                         {"Outer", "is covered"},
                                                         {"Twin", "could mean"},
                                                         {"Missing", "no object"}};
    for (const auto& [target, reason] : cases)
        EXPECT_THAT([&] { Tap(target); }, ThrowsMessage<PlayError>(HasSubstr(reason))) << target;
    EXPECT_THAT([&] { WaitUntilTappable("Covered", 0.1f); }, ThrowsMessage<PlayError>(HasSubstr("Lid")));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Playing, ANameMeansTheOneThatCanBeReachedAndACaptionItsButton) {
    // This button lies under the Settings panel, so Close can mean just the one on the card.
    AddButton(AddPanel(root, "Menu", {}, {600, 600}), "Close");
    RectTransform& card = AddPanel(AddPanel(root, "Settings", {}, {600, 600}), "Card", {}, {500, 500});
    Button& close = AddButton(card, "Close");
    close.OnClick.Subscribe([&] { clicks.emplace_back("of the settings"); });
    close.Rt().AddChild("Caption").Stretch().Add<Label>("Done").SetRaycastTarget(false);
    Tap("Close");
    // A path may leave out levels, here Card and Close. The caption takes no raycast, so the tap
    // reaches the button behind it.
    Tap("Settings/Caption");
    // Two entries for each tap: AddButton's listener runs first, then the one subscribed above.
    EXPECT_THAT(clicks, ElementsAre("Close", "of the settings", "Close", "of the settings"));
    EXPECT_EQ(TextOf("Settings/Close"), "Done");
}

TEST_F(Playing, ClippedLabelsAreReportedButNotThoseScrolledOutOfAList) {
    const auto addLabel = [](RectTransform& parent, const char* text, Vector2 position, Vector2 size) {
        parent.AddChild("Label").Place(anchor::Center, position, size).Add<Label>(text).SetWordWrap(false);
    };
    addLabel(root, "Whole", {0, 800}, {1000, 60});
    addLabel(root, "Too long for its rect", {0, 700}, {100, 60});
    // The rect spans 450 to 750, while the canvas ends at 540.
    addLabel(root, "Over the edge", {600, 600}, {300, 60});
    RectTransform& window = AddPanel(root, "Window", {0, 500}, {400, 20});
    window.Add<RectMask>();
    // 60 high in a window of 20, which cuts it and offers no way to scroll.
    addLabel(window, "Masked", {}, {300, 60});
    // Out of the list's view, but scrolling can bring it in, so it is no fault.
    addLabel(*AddList().Content(), "Scrolled", {0, 590}, {300, 60});
    EXPECT_THAT(ClippedLabels(), ElementsAre(HasSubstr("Too long"), HasSubstr("Over the edge"), HasSubstr("Masked")));
}

TEST_F(Playing, OverlappingLabelsAreReportedUnlessAPlateLiesBetween) {
    const auto addLabel = [&](const char* text, Vector2 position) {
        root.AddChild("Label").Place(anchor::Center, position, {400, 60}).Add<Label>(text);
    };
    addLabel("First", {0, 0});
    addLabel("On top of it", {10, 5});
    // The rects, each 400 wide, do overlap; the words in them do not, and it is the words that
    // count.
    addLabel("Beside it", {300, 0});
    // Siblings draw in order, so the plate hides the first three labels from the one added after
    // it.
    AddPanel(root, "Plate", {}, {600, 200});
    addLabel("On the plate", {0, 0});
    EXPECT_THAT(ScreenQuery::OverlappingLabels(), ElementsAre(HasSubstr("On top of it")));
}

TEST_F(Playing, ARunsFrameIsCrowdedWhereItsHudRunsIntoItselfOrIntoWhatFollowsTheWorld) {
    const auto addLabel = [](RectTransform& parent, std::string name, const char* text, Vector2 position) {
        parent.AddChild(std::move(name)).Place(anchor::Center, position, {400, 60}).Add<Label>(text);
    };
    // In pixels: the area ends at 900 of 960, which is 840 in canvas units, and Popup3 covers 850
    // to 910.
    Screen::SetSafeArea({0, 0, 540, 900});
    // Pieces are known by their roles, whatever they are called.
    RectTransform& hud = root.AddChild("TopBar").Stretch();
    ScreenRoleTag::Set(hud.Owner(), ScreenRole::HudGroup);
    AddPanel(hud, "Score", {0, 700}, {300, 100}, Color::White());
    AddPanel(hud, "Pause", {180, 700}, {100, 100}, Color::White());
    addLabel(hud, "Combo", "COMBO 3", {0, 300});
    AddPanel(hud, "Hint", {0, -500}, {300, 100}, Color::White());
    // Overlaps Hint, but the card added last covers both, so neither is reported.
    AddPanel(hud, "Warning", {100, -500}, {300, 100}, Color::White());

    RectTransform& popups = root.AddChild("Floaters").Stretch();
    ScreenRoleTag::Set(popups.Owner(), ScreenRole::WorldLabelGroup);
    addLabel(popups, "Popup0", "Across the combo", {0, 310});
    addLabel(popups, "Popup1", "Free", {0, 0});
    // Overlaps Popup1 without a complaint: popups may cross one another.
    addLabel(popups, "Popup2", "Over a popup", {20, 0});
    addLabel(popups, "Popup3", "Under the notch", {0, 880});
    // What lies under a card is not part of the run's frame.
    AddPanel(root, "Card", {0, -500}, {1000, 400}, Color::White());

    EXPECT_THAT(
        ScreenQuery::CrowdedRunFrame(),
        ElementsAre(
            HasSubstr("TopBar/Pause\" of the HUD runs into \"Canvas/TopBar/Score"),
            HasSubstr("\"Across the combo\" in \"Canvas/Floaters/Popup0\" over the world runs into \"COMBO 3\""),
            HasSubstr("\"Under the notch\" in \"Canvas/Floaters/Popup3\" over the world leaves the safe area")));
}

class RunFrame : public UiTest {
protected:
    // The size is half the height of the view, so 960 units cover 960 pixels. With the camera at
    // {270, 480} the world's origin is the lower left corner of the screen, and one unit is one
    // pixel.
    RunFrame() {
        camera.SetOrthographicSize(480);
        camera.GetTransform().SetLocalPosition({270, 480});
    }

    static RectTransform& AddGroup(RectTransform& parent, std::string name, ScreenRole role) {
        RectTransform& group = parent.AddChild(std::move(name)).Stretch();
        ScreenRoleTag::Set(group.Owner(), role);
        return group;
    }

    static Label& AddWords(RectTransform& parent, std::string name, const char* text, Vector2 position) {
        return parent.AddChild(std::move(name)).Place(anchor::Center, position, {300, 60}).Add<Label>(text);
    }

    /// A sprite in the world that covers the canvas rect `over`.
    void AddSprite(std::string name, ScreenRole role, const RectTransform& over) {
        // For a panel 300 square at {300, 300} this is 150 pixels square around {420, 630}; the
        // numbers serve directly as the sprite's position and scale.
        const Rect place = over.ScreenBounds();
        auto& sprite = world.AddChildWith<SpriteRenderer>(std::move(name));
        sprite.SetSprite(square);
        ScreenRoleTag::Set(sprite.Owner(), role);
        sprite.GetTransform().SetLocalPosition({place.Center().x, place.Center().y});
        sprite.GetTransform().SetLocalScale(Vector3{place.width, place.height, 1});
    }

    // Members are set up in the order of their declaration, so the world must stand before the
    // camera that is added to it.
    GameObject& world = GameObject::Create("World");
    Camera& camera = world.AddChildWith<Camera>("Camera");
    // One texel at one pixel per unit is a unit square, so a sprite's scale is its size.
    std::shared_ptr<Sprite> square = Sprite::Create(WhiteTexel(), {.pixelsPerUnit = 1});

private:
    static std::shared_ptr<Texture> WhiteTexel() {
        auto texel = Texture::Create(1, 1);
        texel->SetPixels(std::vector{Color32::From(Color::White())});
        return texel;
    }
};

TEST_F(RunFrame, WithNoHudOrNoLabelOverTheWorldItHasNothingToJudgeAndFails) {
    AddWords(root, "Score", "0482", {0, 700});
    // Untagged words count for neither side. The two complaints keep a frame without roles from
    // passing just because there was nothing to compare.
    EXPECT_THAT(ScreenQuery::CrowdedRunFrame(), ElementsAre(HasSubstr("no piece of a HUD"), HasSubstr("no label")));

    AddWords(AddGroup(root, "Top", ScreenRole::HudGroup), "Score", "0482", {0, 700});
    AddWords(AddGroup(root, "Tag", ScreenRole::WorldLabel), "Name", "NOVA", {0, 0});
    EXPECT_THAT(ScreenQuery::CrowdedRunFrame(), testing::IsEmpty());
}

TEST_F(RunFrame, TheHeroUnderAPanelAndTheWorldAcrossBareWordsAreFaults) {
    RectTransform& hud = AddGroup(root, "Top", ScreenRole::HudGroup);
    RectTransform& panel = AddPanel(hud, "Standings", {300, 300}, {300, 300}, Color::White());
    const Label& score = AddWords(hud, "Score", "0482", {-300, 700});
    RectTransform& plate = AddPanel(hud, "Plate", {-300, 300}, {300, 100}, Color::Black());
    const Label& best = AddWords(plate, "Best", "BEST 609", {});
    RectTransform& tag = AddGroup(root, "Tag", ScreenRole::WorldLabel);
    const Label& bare = AddWords(tag, "Name", "KITE", {0, -300});
    // Feedback rises from the very things that it tells of.
    const Label& feedback = AddWords(AddGroup(root, "Feedback", ScreenRole::WorldLabelGroup), "Popup", "+5", {0, -700});
    // Star lies across a popup of a WorldLabelGroup, which is allowed; the same overlap with a
    // WorldLabel, as Magnet has, is a fault.
    AddSprite("Star", ScreenRole::WorldThing, feedback.Rt());
    AddSprite("Hero", ScreenRole::Hero, panel);
    AddSprite("Crystal", ScreenRole::WorldThing, score.Rt());
    // Shield lies behind words that have a plate under them, so it is not reported, unlike Crystal
    // behind the bare score.
    AddSprite("Shield", ScreenRole::WorldThing, best.Rt());
    AddSprite("Magnet", ScreenRole::WorldThing, bare.Rt());
    EXPECT_THAT(ScreenQuery::CrowdedRunFrame(),
                testing::UnorderedElementsAre(HasSubstr("the hero \"World/Hero\" runs under \"Canvas/Top/Standings\""),
                                              HasSubstr("\"World/Crystal\" in the world lies across \"0482\""),
                                              HasSubstr("\"World/Magnet\" in the world lies across \"KITE\"")));

    // A panel that fades to a trace makes way; a tag on a plate of its own reads over anything.
    panel.Add<CanvasGroup>().SetAlpha(0.15f);
    // AddPanel appends the plate after the name; index 0 moves it behind the words that it has to
    // carry.
    AddPanel(tag, "Plate", {0, -300}, {300, 60}, Color::Black()).Owner().SetSiblingIndex(0);
    EXPECT_THAT(ScreenQuery::CrowdedRunFrame(), ElementsAre(HasSubstr("\"0482\"")));
}

TEST_F(RunFrame, ATagInABannerIsAFault) {
    AddWords(AddGroup(root, "Top", ScreenRole::HudGroup), "Score", "0482", {0, 700});
    RectTransform& banner = AddGroup(root, "Finish", ScreenRole::Banner);
    // Covers y from -50 to 50: the tag at 0 runs into it, the one at 200 is clear.
    AddPanel(banner, "Plate", {0, 0}, {1000, 100}, Color::Black());
    AddWords(AddGroup(root, "Inside", ScreenRole::WorldLabel), "Name", "WanderingWombat9", {0, 0});
    AddWords(AddGroup(root, "Above", ScreenRole::WorldLabel), "Name", "Nova", {0, 200});
    EXPECT_THAT(
        ScreenQuery::CrowdedRunFrame(),
        ElementsAre(HasSubstr("\"WanderingWombat9\" in \"Canvas/Inside\" over the world runs into the banner")));
}

TEST_F(Playing, TypingNeedsAFieldAndReplacesItsText) {
    InputField& field = InputField::AddTo(AddPanel(root, "Name", {}, {600, 100}), {.wordWrap = false}, {});
    field.SetText("Player4821");
    // No field has been chosen yet, so the typed text has nowhere to go.
    EXPECT_THROW(Type("Åsa"), PlayError);
    TypeInto("Name", "Åsa");
    EXPECT_EQ(TextOf("Name"), "Åsa");
}

void BuildCounter() {
    RectTransform& count = Canvas::Create("Counter").Rt().AddChild("Count");
    // The stored count is read into the label when the scene is built, while a click stores the
    // next number but shows a fixed word. A "1" on the label therefore proves that a new scene has
    // read the kept data.
    Label& label = count.Add<Label>(std::to_string(Device::Prefs().GetInt("count", 0)));
    count.Add<Button>().OnClick.Subscribe(label, [&label] {
        Device::Prefs().SetInt("count", Device::Prefs().GetInt("count", 0) + 1);
        label.SetText("counted");
    });
}

TEST_F(Playing, ARestartKeepsTheDataFolderTheScreenAndTheCalendar) {
    Launch({[] { Scenes::Register("Counter", BuildCounter); }, "Counter"});
    Tap("Count");
    EXPECT_EQ(TextOf("Count"), "counted");
    const UtcTime before = WallClock::Now();
    Restart(std::chrono::days(7));
    EXPECT_EQ(TextOf("Count"), "1");
    // The clock runs on a little during the restart; flooring to whole seconds drops that
    // fraction.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(WallClock::Now() - before), std::chrono::days(7));
    EXPECT_EQ(Screen::Width(), 540);
    Tap("Count");
    EXPECT_EQ(TextOf("Count"), "counted");
}

} // namespace
} // namespace tendrio
