#include "platform/ui/ScreenRole.h"
#include "platform/ui/Shadow.h"
#include "scenes/screens/offers/OfferScreens.h"
#include "scenes/screens/run/RunScreens.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::HudView;

/// The run's view, which stays in the middle of a wider canvas.
const Box RunView = at::Top(0, 0, 390, game::UiKit::RefHeight);
/// The band above the bar is left to the markers of players out of view above the shaft, and their tags; on a phone it
/// is also where the notch is.
constexpr float BarTop = 48;
constexpr float BarHeight = 44;
constexpr float BelowBar = BarTop + BarHeight + 2;
constexpr float Margin = 16;
constexpr float CounterWidth = 100;

void AddScore(RectTransform& hud, HudView::Widgets& widgets) {
    // The score and the best stand on a plate, so that what the world brings up behind them does not run through the
    // digits.
    constexpr float PlateWidth = 156, PlateTop = BarTop, PlateHeight = BelowBar + 18 - PlateTop;
    RectTransform& plate =
        AddPlate(hud, "ScorePlate", at::Top(0, PlateTop, PlateWidth, PlateHeight), theme::Glass, BarHeight / 2).Rt();
    AddRim(plate, theme::Rim.Faded(0.5f), BarHeight / 2);
    widgets.scoreText =
        AddText(hud, "Score", at::Top(0, BarTop - 6, 148, 56), "0000", type::Score.Sized(42).Shadowed());

    constexpr Type Best = type::Caption.Sized(12.5f).In(Color::Rgb(0xb4bce0)).Shadowed();
    RectTransform& line = AddLineUp(hud, "BestLine", at::Top(0, BelowBar, 148, 20), 6);
    AddText(line, "BestCaption", at::Center(0, 0, 60, 20), Localized("hud_best"), Best);
    widgets.bestText = AddText(line, "Best", at::Center(0, 0, 80, 20), "0", Best);
}

void AddCounter(RectTransform& hud, HudView::Widgets& widgets) {
    widgets.starsIcon = StarSprite();
    widgets.timeIcon = theme::Art("Badges/Stopwatch");

    const Box box = at::TopLeft(Margin, BarTop, CounterWidth, BarHeight);
    RectTransform& pill = AddPlate(hud, "Counter", box, theme::Glass, BarHeight / 2).Rt();
    AddRim(pill, theme::Rim.Faded(0.5f), BarHeight / 2);
    widgets.midIcon = AddPicture(pill, "Icon", at::Left(8, 0, 28, 28), widgets.starsIcon);
    widgets.midLabel = AddText(pill, "MidLabel", at::TopLeft(38, 5, 52, 13), "", type::Caption.Sized(9));
    widgets.midValue = AddText(pill, "MidValue", at::TopLeft(38, 16, 52, 24).Centered(), "0", type::Value.Sized(18));

    widgets.bonusText = AddText(hud, "Bonus", at::TopLeft(Margin, BelowBar, CounterWidth, 20),
                                Localized("hud_time_bonus"), type::Heading.Sized(14).Shadowed());
    widgets.bonusText->SetActive(false);
}

/// A line that comes and goes, and may swell about its middle.
Label& AddMessage(RectTransform& hud, std::string name, const Box& box, const Type& type) {
    Label& label = AddText(hud, std::move(name), box.Centered(), "", type.Shadowed());
    label.SetActive(false);
    return label;
}

void AddMessages(RectTransform& hud, HudView::Widgets& widgets) {
    // Under the score's plate and clear of the star meter below it, on a plate of its own that fits the line.
    constexpr float ComboHeight = 18;
    Image& comboPlate =
        AddPlate(hud, "Combo", at::Top(0, BelowBar + 19, 240, ComboHeight), theme::Glass, ComboHeight / 2);
    comboPlate.Owner().SetActive(false);
    widgets.comboPlate = comboPlate.Rt();
    widgets.comboText =
        AddText(comboPlate.Rt(), "Line", at::Fill().Centered(), "", type::Heading.Sized(17).In(theme::Cyan).Shadowed());
    widgets.zoneText = AddMessage(hud, "Zone", at::Top(0, 230, 350, 68), type::Title.Sized(23).Wrapped());
    widgets.warningText = AddMessage(hud, "Warning", at::Bottom(0, 168, 340, 30), type::Heading.Sized(19));
    widgets.hintText = AddMessage(hud, "Hint", at::Bottom(0, 88, 320, 64), type::Value.Sized(16).Wrapped().Rich());
}

void AddPopups(RectTransform& parent, HudView::Widgets& widgets) {
    constexpr int PoolSize = 8;
    RectTransform& layer = AddRect(parent, "Popups", RunView);
    ScreenRoleTag::Set(layer.Owner(), ScreenRole::WorldLabelGroup);
    // Popups rise where the hero was, among the crystals, and a crystal's glow is as bright as their words: the dark
    // blur alone lets it through the letters, so each letter also gets a dark edge, which fades with it.
    constexpr float Edge = 1.2f;
    for (int index = 0; index < PoolSize; ++index) {
        Label& popup = AddMessage(layer, "Popup" + std::to_string(index), at::TopLeft(0, 0, 390, 48),
                                  type::Heading.Sized(16).Fixed().Rich());
        popup.Rt().Add<Outline>(theme::Scrim.WithAlpha(0.9f), Vector2::Splat(Edge * game::UiKit::K));
        widgets.popupPool.emplace_back(popup);
    }
}

} // namespace

HudView& AddHud(RectTransform& canvas) {
    RectTransform& root = AddRect(canvas, "Hud");
    HudView::Widgets widgets;
    // Outside the container, which a race hides for a HUD of its own.
    AddPopups(root, widgets);

    RectTransform& hud = AddPanel(root, "HudContainer");
    ScreenRoleTag::Set(hud.Owner(), ScreenRole::HudGroup);
    widgets.hudContainer = hud;
    AddScore(hud, widgets);
    AddCounter(hud, widgets);
    AddMessages(hud, widgets);

    widgets.pauseButton = AddPauseButton(hud, at::TopRight(Margin, BarTop, BarHeight, BarHeight));
    // Below the combo line, which grows long enough to reach the right edge, with room for its turning shine.
    widgets.specialOfferButton = AddSpecialOfferButton(hud, at::TopRight(Margin, 160, 68, 68));
    return root.Add<HudView>(std::move(widgets));
}

} // namespace tendrio::scenes
