/*
 * Covers the interface that scenes share and the texts it shows: queued popups, the busy sign,
 * screen fades, labels that follow the locale, and texts sent by a server. One fixture launches
 * the shared UI service; the other writes a small two-language catalogue to a temporary folder and
 * loads it before its service starts. The tests of remote texts work on values alone and launch
 * nothing.
 */
#include "app/presentation/shared/UnifiedUIService.h"
#include "app/presentation/text/LocalizationService.h"
#include "app/presentation/text/RemoteLocalizedString.h"
#include "platform/async/Time.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "tests/app/presentation/PresentationTest.h"

namespace tendrio::app {
namespace {

using enum InfoPopup::Result;

class SharedUi : public PresentationTest {
protected:
    // The key itself is what appears on screen: "One" is shown as "One".
    static InfoPopup::ConstructData Message(const UnifiedUIService& ui, std::string key) {
        return ui.InfoPopup->Construct().SetTitle({"None", std::move(key)});
    }

    // A popup is not tappable the moment it is asked for, so this waits for the button before
    // tapping it.
    void Answer(std::string_view button) {
        WaitUntilTappable(button);
        Tap(button);
    }

    UnifiedUIService& ui = LaunchService<UnifiedUIService>(scenes::UnifiedUITemplate());
};

TEST_F(SharedUi, EveryCallerIsAnsweredInTurnAcrossScenesAndInAPause) {
    EXPECT_THAT(VisibleTexts(), testing::IsEmpty());
    // With the time scale at zero, the popups must still open, close and take answers.
    Time::SetScale(0);
    const auto first = Message(ui, "One").SetCancelActive(true).Show();
    // Asked while the first question is open, so it has to wait for its turn; leaving the scene
    // must drop neither of them.
    const auto second = Message(ui, "Two").Show();
    LeaveScene();
    EXPECT_EQ(TextOf("Message"), "One");
    Answer("CancelButton");
    EXPECT_EQ(first.Result(), Cancel);

    WaitUntilTappable("AcceptButton");
    EXPECT_EQ(TextOf("Message"), "Two");
    // The first question had a cancel button and this one did not ask for it, so the button must
    // not linger from one to the next.
    EXPECT_FALSE(IsShowing("CancelButton"));
    EXPECT_FALSE(second.IsDone());
    CheckScreen("info-popup");
    Tap("AcceptButton");
    EXPECT_EQ(second.Result(), Accept);
    WaitUntilHidden("InfoPopup");
    // Nobody is waiting for an answer any more, so accepting only logs.
    ExpectLog("No Info Popup Operation Defined");
    ui.InfoPopup->AcceptAction();
}

// Takes the question by value: the coroutine keeps its own copy across the awaits, while the
// caller passes a temporary. After a refusal, Show is called again from the continuation of the
// previous answer, so the popup must accept a new question while it is still delivering the last
// one.
Task<> AskUntilAccepted(InfoPopup::ConstructData question) {
    while (co_await question.Show() != Accept) {
    }
}

TEST_F(SharedUi, ACallerMayAskAgainFromItsAnswerAndQuittingCancelsIt) {
    const Task<> asking = AskUntilAccepted(Message(ui, "Sure?").SetCancelActive(true));
    Answer("CancelButton");
    Answer("CancelButton");
    // Two refusals leave a third question open, and the restart must cancel it so that the loop
    // ends.
    Restart();
    EXPECT_TRUE(asking.IsCancelled());
}

TEST_F(SharedUi, TheBusySignStaysUntilTheLastRelease) {
    auto first = ui.LoadingIndicator->Reserve();
    {
        const auto second = ui.LoadingIndicator->Reserve();
        first.Dispose();
        // A second disposal of the same hold must count for nothing; otherwise it would release
        // the hold of `second` and hide the sign too early.
        first.Dispose();
        Wait(1);
        EXPECT_TRUE(ui.LoadingIndicator->Visible());
    }
    Wait(1);
    EXPECT_FALSE(ui.LoadingIndicator->Visible());
}

TEST_F(SharedUi, AFadeRunsAllTheWayAndReplacesTheOneBefore) {
    ScreenFadeUI& fade = *ui.ScreenFade;
    fade.FadeIn();
    Wait(0.1f);
    fade.FadeOut();
    // Only 0.1 s into the fade-in, the fade-out already starts from nearly full cover, not from
    // the level reached so far.
    EXPECT_GT(fade.CanvasGroup->Alpha(), 0.9f);
    Wait(0.45f);
    // IsOn is already false 0.45 s into the fade-out; the object is checked to be inactive 0.1 s
    // later, when the fade has run out.
    EXPECT_FALSE(fade.IsOn());
    Wait(0.1f);
    EXPECT_FALSE(fade.Context().ActiveSelf());

    // With no duration the fade is complete when the call returns, at full alpha and without a
    // frame.
    fade.Duration = 0;
    EXPECT_TRUE(fade.FadeIn().IsDone());
    EXPECT_EQ(fade.CanvasGroup->Alpha(), 1);
}

class Locales : public PresentationTest {
protected:
    // The catalogue has to be loaded before a test launches the localization service, which the
    // constructor of the fixture ensures.
    Locales() {
        WriteFileAtomically(strings.Path() / "locales.json",
                            R"([{"code": "en", "name": "English"}, {"code": "ar", "name": "العربية"}])");
        WriteFileAtomically(strings.Path() / "App/en/all.json", R"({"hello": "Hello"})");
        WriteFileAtomically(strings.Path() / "App/ar/all.json", R"({"hello": "دار"})");
        Localization::Load(strings.Path(), {});
    }

    static DynamicContentLabel& AddLabel(std::string name) {
        RectTransform& rect = Canvas::Create(std::move(name)).Rt();
        rect.Add<Label>();
        return rect.Add<DynamicContentLabel>();
    }

    TemporaryFolder strings;
};

TEST_F(Locales, AChangeRewritesLabelsAndSwapsTheFallbackFonts) {
    auto& service = LaunchService<LocalizationService>(scenes::LocalizationServiceTemplate(), [] {
        AddLabel("Localized");
        AddLabel("Plain");
    });
    // Remembered to check that the service puts these fonts back when it is destroyed.
    const std::vector<Font*> standard = Font::Default().Fallbacks();
    Font* const arabic = Font::Load("Fonts/Fallback/DejaVuSans");
    service.LocaleFonts.Set("ar", {arabic});
    for (const char* name : {"Localized", "Plain"})
        Find<DynamicContentLabel>(name).SetStringReference({"App", "hello"});
    // A plain text replaces the string reference, so the later change of locale leaves this label
    // alone.
    Find<DynamicContentLabel>("Plain").SetText("Kept");
    EXPECT_EQ(TextOf("Localized"), "Hello");

    Localization::SelectLocale("ar");
    EXPECT_EQ(TextOf("Localized"), "دار");
    EXPECT_EQ(TextOf("Plain"), "Kept");
    const auto glyphs = Find<Label>("Localized").Layout().Glyphs();
    // Arabic runs from right to left, so the word's first letter must have the greatest x. That
    // letter does not join the one after it and keeps its plain form, so its glyph can be looked
    // up by code point, and finding it in the Arabic font shows that the fallback was used.
    const PlacedGlyph rightmost = std::ranges::max(glyphs, {}, [](const PlacedGlyph& glyph) { return glyph.origin.x; });
    EXPECT_EQ(rightmost.glyph, arabic->GlyphOf(U'د'));

    // A locale without fonts of its own is logged and leaves the fallbacks of the previous locale
    // in place.
    service.LocaleFonts.Remove("en");
    ExpectLog("No Locale Fonts Defined For en");
    Localization::SelectLocale("en");
    EXPECT_THAT(Font::Default().Fallbacks(), testing::ElementsAre(arabic));
    service.Owner().DestroyImmediately();
    EXPECT_EQ(Font::Default().Fallbacks(), standard);
}

TEST(RemoteText, IgnoresCaseAndFallsBackOnlyForFilipino) {
    // "en" finds "EN" whatever the case, and "fil" finds "fil-PH", but "en-GB" does not fall back
    // to "EN" and gets a message that names the locale as its text.
    const auto text = FromValue<RemoteLocalizedString>(protocol::Map{{"EN", "Hi {0}"}, {"fil-PH", "Kumusta"}});
    EXPECT_EQ(text.Format("Nova").Evaluate("en"), "Hi Nova");
    EXPECT_EQ(text.Evaluate("fil"), "Kumusta");
    ExpectLog("No Remote Localization Text");
    EXPECT_EQ(text.Evaluate("en-GB"), "No Remote Localization Text Available for Locale (en-GB)");
}

TEST(RemoteText, ADocumentMayHoldAnyMapForIt) {
    const auto text = FromJsonText<RemoteLocalizedString>(R"({"EN": "first", "en": "last", "de": null, "fr": 7})");
    // Keys that differ only in case are one entry, which keeps the first spelling and the last
    // value: "EN" with "last". The null is dropped and the number 7 becomes the text "7".
    EXPECT_EQ(ToValue(text), (protocol::Map{{"EN", "last"}, {"fr", "7"}}));
    EXPECT_THROW(FromValue<RemoteLocalizedString>("Hi"), MappingError);
}

} // namespace
} // namespace tendrio::app
