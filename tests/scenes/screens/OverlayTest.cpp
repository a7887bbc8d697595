/*
 * Checks how the overlay swaps panels, scales its card in, fits the window, dims what lies behind
 * and catches presses. The fixture builds a UI root and hangs three bare panels in it, two inside
 * the shared card and one beside it that takes the card's place. Panels are shown through the
 * overlay controller but hidden through the root, and the results are read straight from the scene
 * objects.
 */
#include "game/ui/kit/UiKit.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "scenes/screens/UiRoot.h"
#include "tests/support/PlayTest.h"

namespace tendrio::game {
namespace {

class Overlay : public PlayTest {
protected:
    GameObject& AddPanel(RectTransform& parent) {
        GameObject& panel = parent.AddChild("Panel").Owner();
        overlay.RegisterPanel(panel);
        return panel;
    }

    // Dividing by the fit takes out the shrinking for a narrow window, so 1 means fully scaled in
    // at any window size.
    float CardScale() const { return overlay.Card().LocalScale().x / overlay.CardFit(); }

    // Presses the middle of the screen and asks while the press is down; the release lets the next
    // call start afresh.
    bool CatchesTaps() {
        Press(Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} / 2);
        const bool caught = EventSystem::Current()->IsPointerOverUi();
        Release();
        return caught;
    }

    // Initialisers run in declaration order: the root must exist before the controller is looked
    // up, and the controller before panels are registered with it.
    FenkUIRoot& ui = scenes::AddUiRoot(GameObject::Create("Game"));
    OverlayController& overlay = Find<OverlayController>("UI/Overlay");
    Image& dim = *overlay.Owner().Find("Dim")->GetComponent<Image>();
    Image& frame = *overlay.Card().GetComponent<Image>();
    GameObject& first = AddPanel(overlay.Card());
    GameObject& second = AddPanel(overlay.Card());
    GameObject& fullScreen = AddPanel(overlay.Rt());
};

TEST_F(Overlay, TheCardScalesInOnlyWhenItComesUp) {
    overlay.ShowPanel(first, {.height = 470});
    EXPECT_LT(CardScale(), 0.95f);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(CardScale(), 1);

    overlay.ShowPanel(second, {.height = 660});
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FLOAT_EQ(CardScale(), 1);
    EXPECT_FLOAT_EQ(overlay.Card().Height(), 660 * UiKit::K);

    ui.HideOverlay();
    EXPECT_FALSE(second.ActiveSelf());
    overlay.ShowPanel(second, {.height = 660});
    EXPECT_LT(CardScale(), 0.95f);
}

TEST_F(Overlay, AFullScreenPanelTakesTheCardsPlaceAtOnce) {
    overlay.ShowPanel(first, {.height = 470});
    overlay.ShowPanel(fullScreen);
    EXPECT_FALSE(overlay.Card().ActiveSelf());
    EXPECT_FALSE(dim.Enabled());
    EXPECT_LT(overlay.CardFit(), 1);
    EXPECT_EQ(fullScreen.GetTransform().LocalScale().x, overlay.CardFit());
}

TEST_F(Overlay, WhatIsShowingStillFitsAfterTheWindowIsNarrowed) {
    for (GameObject* panel : {&first, &fullScreen}) {
        Screen::SetSize(633, 844);
        Step(2);
        overlay.ShowPanel(*panel, {.height = 470});
        Wait(0.4f);
        Screen::SetSize(320, 844);
        Step(2);
        // The shrinking sits on the card for a panel inside it, but on the panel itself when it
        // fills the screen.
        const Transform& scaled = panel == &first ? overlay.Card() : panel->GetTransform();
        EXPECT_LT(overlay.CardFit(), 0.7f);
        EXPECT_EQ(scaled.LocalScale().x, overlay.CardFit());
    }
}

TEST_F(Overlay, EachStyleHasItsDimAndFrame) {
    const struct {
        CardStyle style;
        int dimAlpha;
        bool framed;
        bool catchesTaps;
    } cases[] = {
        {{.height = 470}, 150, true, true},
        {{.height = 200, .readyStyle = true}, 70, false, false},
        {CardStyle::Offer(540), 230, false, true},
    };
    // With the fade full on, the last check also proves that the fade does not catch presses once
    // the overlay is hidden.
    ui.SetFade(1);
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.dimAlpha);
        overlay.ShowPanel(first, expected.style);
        EXPECT_EQ(dim.GetColor(), Color::Bytes(3, 5, 18, expected.dimAlpha));
        EXPECT_EQ(frame.Enabled(), expected.framed);
        EXPECT_EQ(CatchesTaps(), expected.catchesTaps);
    }
    ui.HideOverlay();
    EXPECT_FALSE(CatchesTaps());
}

} // namespace
} // namespace tendrio::game
