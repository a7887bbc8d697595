/*
 * Builds the four panels of a run: ready, pause, revive and game over. Each public function adds
 * an inactive panel, creates the texts, buttons and pictures on it, and attaches the view
 * component last, handing it the widgets, so no view is attached before the things it drives
 * exist. The ready and pause panels build their widget struct in place, which creates the children
 * in the order written. The revive and game over panels keep a local struct that AddDial and
 * AddResults partly fill.
 */
#include "game/ui/kit/OwnPortrait.h"
#include "scenes/screens/boards/BoardScreens.h"
#include "scenes/screens/run/RunScreens.h"
#include "scenes/screens/settings/SettingsScreen.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using metric::ButtonHeight;
using metric::CardPadding;

/// Darkens the world behind a panel that has no card.
void AddShade(RectTransform& panel, const Box& box, float alpha) {
    // Additive drawing can only lighten what lies behind it, so it is switched off for the dark
    // colour to show.
    AddGlow(panel, "Shade", box, theme::Scrim.WithAlpha(alpha)).SetAdditive(false);
}

// Sets only the ring, seconds and knob fields of `widgets`; the caller fills in the others.
void AddDial(RectTransform& panel, const Box& box, game::ReviveView::Widgets& widgets) {
    RectTransform& dial = AddRect(panel, "Dial", box.Centered());
    // A negative inset reaches outward: on a dial of 210 units the glow is 210 + 2 * 90 = 390
    // wide.
    AddGlow(dial, "Glow", at::Fill(-90), theme::Cyan.WithAlpha(0.16f));
    AddPicture(dial, "Face", at::Fill(6), theme::Art("Surfaces/Round"), theme::Well);
    widgets.ring = AddProgressRing(dial, "Ring", at::Fill(), theme::Cyan);
    // The ring's end keeps pace with the knob.
    widgets.ring->SetFillMethod(FillMethod::Radial, true);
    widgets.seconds = AddText(dial, "Seconds", at::Center(0, 0, 130, 120), "", type::Score.Sized(92).In(theme::Cyan));
    // `sizeDelta` is a true size only for a box hung from a single point, as the caller's is. A
    // height of 210 gives a radius of 94.5, and since `at::Center` counts downward, the minus sign
    // puts the knob at the top of the ring.
    const float radius = box.sizeDelta.y * 0.45f;
    widgets.knob = AddPicture(dial, "Knob", at::Center(0, -radius, 64, 64), HeroPortrait("icon"));
}

/// One of the figures under the score. It gives the number.
Label& AddFigure(RectTransform& parent, const std::string& name, const Box& box, std::shared_ptr<Sprite> icon,
                 std::string captionKey, Color tint = Color::White()) {
    // In a plate 50 high the caption takes 6 to 22 from the top and the value 20 to 46. Both start
    // at 42, clear of the icon, which ends at 10 + 26 = 36.
    RectTransform& plate = AddPlate(parent, name, box, theme::Well, 14).Rt();
    AddPicture(plate, "Icon", at::Left(10, 0, 26, 26), std::move(icon), tint);
    AddText(plate, "Caption", at::Fill(42, 6, 6, 28), Localized(std::move(captionKey)), type::Caption.Sized(11).Left());
    return AddText(plate, "Value", at::Fill(42, 20, 6, 4), "0", type::Value.Sized(18).Left());
}

void AddResults(RectTransform& panel, game::GameOverView::Widgets& widgets) {
    // Negative offsets lift the pictures out of the card: the hero runs from 76 above the top edge
    // to 32 below it, just where the title row begins.
    AddGlow(panel, "HeroGlow", at::Top(0, -124, 230, 230), Color::Rgb(0x4f94ff, 0.45f));
    RectTransform& hero = AddPicture(panel, "Hero", at::Top(0, -76, 108, 108), HeroPortrait("dead")).Rt();
    hero.Add<game::OwnPortrait>(&game::TendrioSkinData::dead);
    widgets.title = AddText(panel, "Title", at::Row(32, 42).Centered(), "", type::Title);
    widgets.score = AddText(panel, "Score", at::Row(68, 78).Centered(), "0", type::Score.Sized(64));
    // The parent of the part that AddChip returns is kept, so the view holds the element around it
    // too.
    widgets.newBest =
        AddChip(panel, "NewBest", at::Top(0, 143, 118, 24), Localized("gameover_new_best")).Rt().ParentRect();

    // On the frame of 456 units this row is 424 wide, which makes three columns of 136 with gaps
    // of 8.
    const Box figures = at::Row(178, 50, 16);
    widgets.distance =
        AddFigure(panel, "Distance", figures.Column(0, 3, 1, 8), theme::Icon("Depth"), "gameover_depth", theme::Cyan);
    widgets.stars = AddFigure(panel, "Stars", figures.Column(1, 3, 1, 8), StarSprite(), "stars");
    widgets.best = AddFigure(panel, "Best", figures.Column(2, 3, 1, 8), theme::Art("Badges/Crown"), "hud_best");
}

} // namespace

game::ReadyView& AddReadyPanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "ReadyPanel");
    AddShade(panel, at::Center(0, 0, 720, 300), 0.8f);
    return panel.Add<game::ReadyView>(game::ReadyView::Widgets{
        .readyModeTag =
            AddText(panel, "ModeTag", at::Row(22, 28), "", type::Caption.Sized(18).In(theme::Pink).Shadowed()),
        .readyLabel = AddText(panel, "ReadyLabel", at::Center(0, 0, 400, 116), "",
                              type::Title.Sized(78).Wrapped().Fixed().Shadowed().With(&Type::tracking, 0.02f)),
    });
}

game::PauseView& AddPausePanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "PausePanel");
    AddTitle(panel, Localized("pause_title"));
    // These two buttons hang from the bottom while the rows above count from the top, so the
    // card's height must keep them apart. The haptics row starts at 260 + 216 = 476 and ends at
    // 544.
    const Box ways = at::BottomRow(CardPadding, ButtonHeight);
    return panel.Add<game::PauseView>(game::PauseView::Widgets{
        .pauseModeLabel = AddText(panel, "Mode", at::Row(62, 22), "", type::Caption.In(theme::Cyan)),
        .resumeBtn =
            AddButton(panel, "ResumeButton", at::Row(100, ButtonHeight), Tone::Gold, Localized("pause_resume"), "Play"),
        .restartBtn = AddButton(panel, "RestartButton", at::Row(176, ButtonHeight), Tone::Indigo,
                                Localized("pause_restart"), "Retry"),
        .audio = AddAudioControls(panel, 260),
        .haptics = AddHapticsRow(panel, 260 + AudioControlsHeight),
        .creditsBtn =
            AddButton(panel, "CreditsButton", ways.Column(0, 2), Tone::Indigo, Localized("settings_credits"), "Info"),
        .menuBtn = AddButton(panel, "MenuButton", ways.Column(1, 2), Tone::Indigo, Localized("run_menu"), "Home"),
    });
}

game::ReviveView& AddRevivePanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "RevivePanel");
    AddShade(panel, at::Center(0, 0, 1500, 1700), 1);

    // Filled in steps and moved into the view at the end, so a new field has to be set before that
    // move.
    game::ReviveView::Widgets widgets;
    widgets.label =
        AddText(panel, "Headline", at::Row(0, 52, 0).Centered(), Localized("revive"), type::Title.Sized(35).Shadowed());
    AddDial(panel, at::Top(0, 96, 210, 210), widgets);
    AddText(panel, "StakeCaption", at::Row(336, 22), Localized("revive_stake"),
            type::Caption.In(theme::Soft).Shadowed());
    widgets.stake = AddText(panel, "Stake", at::Row(356, 56), "", type::Score.Sized(44).Shadowed());
    widgets.reviveBtn =
        AddButton(panel, "ReviveButton", at::Top(0, 428, 280, 72), Tone::Gold, Localized("revive_accept"), "Video");
    // At 48 high this is below the touch target of 54, so MakeButton extends its tap area by 3
    // units up and down, to 511 and 565. That still clears the revive button, which ends at 500.
    widgets.skipBtn = AddTextButton(panel, "ReviveSkip", at::Top(0, 514, 200, 48), Localized("revive_skip"));
    CaptionOf(*widgets.skipBtn).SetColor(theme::Soft);
    return panel.Add<game::ReviveView>(std::move(widgets));
}

game::GameOverView& AddGameOverPanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "GameOverPanel");
    // Wider than the shared card, to leave the board room for long names.
    RectTransform& frame = AddCard(panel, "Frame", at::Center(0, 0, 456, game::GameOverView::CardHeight)).Rt();

    game::GameOverView::Widgets widgets;
    AddResults(frame, widgets);
    widgets.leaderboard = AddEmbeddedBoard(frame, at::Row(238, 290, 16));

    // Four equal columns, with the retry button across the last two. In a row of 424 the small
    // buttons are 100 wide and the large one 208, which with two gaps of 8 fills the row.
    const Box ways = at::BottomRow(16, 68, 16);
    widgets.menuBtn = AddNavButton(frame, "MenuButton", ways.Column(0, 4, 1, 8), "Home", Localized("run_menu"));
    widgets.ranksBtn =
        AddNavButton(frame, "RanksButton", ways.Column(1, 4, 1, 8), "Trophy", Localized("gameover_ranks"));
    widgets.retryBtn =
        AddButton(frame, "RetryButton", ways.Column(2, 4, 2, 8), Tone::Gold, Localized("gameover_retry"), "Retry");
    return panel.Add<game::GameOverView>(std::move(widgets));
}

} // namespace tendrio::scenes
