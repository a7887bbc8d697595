/*
 * Draws the house ads and the ad debugger in code. HouseAdTemplates makes one template for each
 * row of Creatives; building it runs BuildHouseAd, which lays out backdrop, message, countdown and
 * reward notice and collects the parts that change in HouseAdView::Widgets. HouseAdView receives
 * them last and runs the ad from there. Each creative brings its own stage function, and these
 * share AddHanger for their swinging heroes.
 */
#include "scenes/app/ads/HouseAdScreens.h"

#include <cmath>

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/async/Time.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/ads/HouseAdView.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyBlocker.h"
#include "platform/ui/ParticleGraphic.h"
#include "scenes/app/AppPopup.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;

// Everything on the page has its place within these 900 units: the text ends at 652 + 64 = 716,
// and the taller of the two bottom panels starts at 900 - 24 - 116 = 760.
constexpr float PageHeight = 900;
constexpr float StageHeight = 400;

/// Swings its element about its pivot, in real time.
class Swing final : public UiComponent {
public:
    Swing(float restDegrees, float reachDegrees, float phase)
        : _rest(restDegrees), _reach(reachDegrees), _phase(phase) {}

private:
    static constexpr float RadiansPerSecond = 2.1f;

    void OnFrame() override {
        // One swing there and back takes 2 * pi / 2.1, about 3 seconds; a rest of 14 and a reach
        // of 4 give angles from 10 to 18 degrees.
        _phase += RadiansPerSecond * Time::UnscaledDeltaTime();
        Rt().SetLocalAngle(_rest + _reach * std::sin(_phase));
    }

    float _rest, _reach, _phase;
};

/// A hero on a rope from a crystal. The crystal's place is from the stage's top middle.
struct Hanger {
    // Names the rope's element and picks the hero's sprite, so a skin with that name must exist.
    const char* colour;
    Color light;
    Vector2 crystal;
    float ropeLength;
    float size;
    float restDegrees = 0;
};

// The hero and its glow are children of the rope and swing with it; the crystal belongs to the
// stage and stays still. It is added after the rope, so it covers the upper end.
void AddHanger(RectTransform& stage, const Hanger& hanger) {
    constexpr float RopeWidth = 3.5f, CrystalSize = 54, Reach = 4;
    const auto [x, y] = hanger.crystal;
    RectTransform& rope = AddRect(stage, hanger.colour, at::Top(x, y, RopeWidth, hanger.ropeLength));
    // The place doubles as the starting phase, in radians, so the heroes of a stage swing out of
    // step.
    rope.Add<Swing>(hanger.restDegrees, Reach, x + y);
    AddPlate(rope, "Rope", at::Fill(), hanger.light, RopeWidth / 2);

    // The hero's middle, 0.3 of its size below the rope's end. With a rope of 210 and a size of
    // 100 it lies at 240 and the picture starts at 190, so the rope runs 20 units into it.
    const float body = hanger.ropeLength + hanger.size * 0.3f;
    const auto around = [](float across, float down, float size) {
        return at::Top(across, down - size / 2, size, size);
    };
    AddGlow(rope, "Glow", around(0, body, hanger.size * 2.2f), hanger.light.WithAlpha(0.4f));
    AddPicture(
        rope, "Hero", around(0, body, hanger.size),
        Resources::Load<Sprite>(fmt::format("{}{}-attached", game::TendrioSkinCatalog::SkinPathPrefix, hanger.colour)));
    AddGlow(stage, "CrystalGlow", around(x, y, CrystalSize * 2), theme::Cyan.WithAlpha(0.35f));
    AddPicture(stage, "Crystal", around(x, y, CrystalSize), Resources::Load<Sprite>("World/Anchors/prism"));
}

void StageSkins(RectTransform& stage) {
    // The two middle heroes fit with little to spare: blue reaches 8 + 62 + 35 + 58 = 163 down,
    // and yellow's crystal begins at 196 - 27 = 169.
    constexpr Hanger Heroes[] = {
        {"silver", theme::Soft, {-116, 72}, 210, 100}, {"green", theme::Success, {116, 72}, 210, 100},
        {"orange", theme::Danger, {-166, 24}, 96, 92}, {"pink", theme::Pink, {166, 24}, 96, 92},
        {"yellow", theme::Gold, {0, 196}, 104, 104},   {"blue", theme::Cyan, {0, 8}, 62, 116},
    };
    for (const Hanger& hero : Heroes) AddHanger(stage, hero);
}

void StageVersus(RectTransform& stage) {
    AddRays(stage, "Rays", at::Center(0, 50, 460, 460), theme::Pink.WithAlpha(0.28f));
    AddHanger(stage, {"yellow", theme::Gold, {-70, 30}, 170, 144, -14});
    AddHanger(stage, {"pink", theme::Pink, {70, 30}, 170, 144, 14});
    RectTransform& badge =
        AddPicture(stage, "Badge", at::Center(0, 96, 88, 88), theme::Art("Surfaces/Round"), theme::Ink).Rt();
    AddIcon(badge, "Swords", at::Fill(18), "Swords", theme::DarkInk);
}

void StageRanks(RectTransform& stage) {
    AddRays(stage, "Rays", at::Center(0, 50, 480, 480), theme::Gold.WithAlpha(0.3f));
    AddPicture(stage, "Trophy", at::Center(0, 80, 210, 210), theme::Art("Badges/Trophy"));
    AddPicture(stage, "Silver", at::Center(-146, 130, 84, 84), theme::Art("Badges/MedalSilver"));
    AddPicture(stage, "Bronze", at::Center(146, 130, 84, 84), theme::Art("Badges/MedalBronze"));
    AddHanger(stage, {"blue", theme::Cyan, {0, 8}, 62, 116});
}

struct Creative {
    /// Its texts are "housead_NAME_title" and "housead_NAME_text".
    const char* name;
    Color sky;
    Color accent;
    void (*stage)(RectTransform&);
};

constexpr Creative Creatives[] = {
    {"skins", Color::Rgb(0x17388f), theme::Cyan, StageSkins},
    {"versus", Color::Rgb(0x6b1f63), theme::Pink, StageVersus},
    {"ranks", Color::Rgb(0x42288f), theme::Gold, StageRanks},
};

RectTransform& MakeCanvas(GameObject& root, int layer) {
    root.AddComponent<KeyBlocker>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(layer);
    return canvas.Rt();
}

void AddSparkles(RectTransform& stage, Color color) {
    ParticleSettings& sparkles = AddRect(stage, "Sparkles").Add<ParticleGraphic>().Particles().settings;
    sparkles.sprite = theme::Art("Light/Sparkle");
    sparkles.loop = true;
    sparkles.rate = 12;
    sparkles.area = Vector2{metric::CardWidth, StageHeight} * (K / 2);
    sparkles.speed = {4 * K, 14 * K};
    sparkles.lifetime = {1.4f, 2.4f};
    sparkles.size = {8 * K, 20 * K};
    sparkles.color = color;
    sparkles.otherColor = theme::Ink;
    sparkles.fadeIn = 0.4f;
}

void AddMessage(RectTransform& page, const Creative& creative) {
    const auto words = [&](const char* part) { return Localized(fmt::format("housead_{}_{}", creative.name, part)); };
    AddText(page, "Logo", at::Row(66, 70), "TENDRIO", type::Logo.Sized(52));
    RectTransform& stage = AddRect(page, "Stage", at::Row(180, StageHeight, 0));
    // Before the stage's own content, so that the sparkles drift behind the heroes.
    AddSparkles(stage, creative.accent);
    creative.stage(stage);
    AddText(page, "Headline", at::Row(596, 52, 0), words("title"), type::Title.Sized(36).In(creative.accent));
    AddText(page, "Text", at::Row(652, 64, 0), words("text"), type::Body.Sized(21));
}

void AddCountdown(RectTransform& page, HouseAdView::Widgets& widgets) {
    RectTransform& strip = AddWell(page, "Countdown", at::BottomRow(24, 80, 0)).Rt();
    AddRim(strip);
    // The seconds sit inside the ring because both use the same box. The captions share a box too,
    // so one of them has to be hidden for the other to be readable.
    const Box dial = at::Left(14, 0, 54, 54), caption = at::Fill(82, 8, 16, 8);
    widgets.countdown = strip.Owner();
    widgets.ring = AddProgressRing(strip, "Ring", dial);
    widgets.seconds = AddText(strip, "Seconds", dial, "", type::Heading);
    widgets.rewardCaption =
        AddText(strip, "RewardCaption", caption, Localized("housead_reward_in"), type::Body.Left()).Owner();
    widgets.plainCaption =
        AddText(strip, "PlainCaption", caption, Localized("housead_closes_in"), type::Body.Left()).Owner();
}

void AddEarned(RectTransform& page, HouseAdView::Widgets& widgets) {
    // Stands 24 above the page's bottom, just as the countdown does, so the two overlap unless one
    // is hidden.
    RectTransform& earned = AddPanel(page, "Earned", at::BottomRow(24, 116, 0));
    widgets.earned = earned.Owner();
    AddIconText(earned, "Notice", at::Row(0, 32), theme::Icon("Check"), Localized("housead_earned"),
                type::Value.In(theme::Success))
        .icon.SetColor(theme::Success);
    widgets.continueButton =
        AddButton(earned, "ContinueButton", at::BottomRow(0, 72), Tone::Gold, Localized("housead_continue"));
}

void BuildHouseAd(GameObject& root, const Creative& creative) {
    RectTransform& screen = MakeCanvas(root, AppLayer::Ads);
    // Lies on the screen and not on the page, so it also fills what the page leaves free.
    AddRect(screen, "Backdrop").Add<Image>().SetGradient(Gradient{creative.sky, Color::Rgb(0x0a0d2b)});
    RectTransform& page = AddRect(AddFitted(screen), "Page", at::Center(0, 0, metric::CardWidth, PageHeight));
    AddMessage(page, creative);
    AddChip(page, "Tag", at::TopLeft(0, 11, 52, 28), Localized("housead_tag"), theme::Soft);

    HouseAdView::Widgets widgets;
    widgets.group = screen.Add<CanvasGroup>();
    widgets.closeButton = AddIconButton(page, "CloseButton", at::TopRight(0, 0, 50, 50), "Close", theme::Well);
    AddCountdown(page, widgets);
    AddEarned(page, widgets);
    // Comes last, since the struct is moved away here and every field must be filled by then.
    root.AddComponent<HouseAdView>(std::move(widgets));
}

void AddUnitState(RectTransform& card, const char* name, AdFormat format, float y) {
    // Read once while the card is built: the numbers stay as they are until the debugger is opened
    // again.
    const HouseAds::Unit& unit = HouseAds::Instance().UnitOf(format);
    RectTransform& well = AddWell(card, name, at::Row(y, 104)).Rt();
    AddText(well, "Name", at::TopLeft(16, 12, 200, 28), name, type::Value.Left());
    AddChip(well, "State", at::TopRight(14, 13, 118, 26), unit.loaded ? "READY" : "NOT READY",
            unit.loaded ? theme::Success : theme::Danger);
    AddText(well, "Details", at::Row(46, 46, 16),
            fmt::format("Unit: {}\nRequested {}, shown {}", unit.id, unit.requests, unit.impressions),
            type::Note.Left());
}

void BuildDebugger(GameObject& root) {
    RectTransform& screen = MakeCanvas(root, AppLayer::Ads);
    AddScrim(screen);
    RectTransform& card = AddPopupCard(screen, "Card", 332).Rt();
    AddTitle(card, "Ad Mediation");
    AddUnitState(card, "Rewarded", AdFormat::Rewarded, 88);
    AddUnitState(card, "Interstitial", AdFormat::Interstitial, 204);
    // Destroying the root takes the canvas and the key blocker with it, so nothing of the overlay
    // stays behind.
    AddCloseButton(card).OnClick.Subscribe([&root] { root.Destroy(); });
}

} // namespace

std::vector<Template> HouseAdTemplates() {
    std::vector<Template> templates;
    // The lambda may keep a reference, because the array it points into lives as long as the
    // program; a copy local to the loop would be gone by the time the template is built.
    for (const Creative& creative : Creatives)
        templates.push_back({"HouseAd", [&creative](GameObject& root) { BuildHouseAd(root, creative); }});
    return templates;
}

Template HouseAdDebuggerTemplate() {
    return {"AdDebugger", BuildDebugger};
}

} // namespace tendrio::scenes
