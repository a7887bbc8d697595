/*
 * Builds one sheet of slices, fills, masks, groups, effects and controls, and checks it by colour
 * at chosen places. The constructor adds the bands from top to bottom, and the methods that draw
 * shapes store probes beside them: a place in canvas units and the colour due there. One test
 * resizes the screen and compares the probes with a screenshot; the other moves the pointer and
 * counts allocations. A shape that is moved needs its probes moved with it.
 */
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Screenshot.h"
#include "platform/graphics/Sprite.h"
#include "platform/input/Input.h"
#include "platform/scene/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/Foldout.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/layout/LayoutFitter.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Label.h"
#include "tests/main/Allocations.h"
#include "tests/platform/ui/UiTest.h"

namespace tendrio {
namespace {

constexpr Color Night = Color::Rgb(0x0b1030), Gold = Color::Rgb(0xffd75e), Pink = Color::Rgb(0xff6c9d);

std::shared_ptr<Sprite> Art(const std::string& name) {
    return Resources::Load<Sprite>("UI/" + name);
}

/// A sheet with every way to draw, and the colours that it must show at chosen places.
class Picture : public UiTest {
protected:
    struct Probe {
        const char* what;
        Vector2 place;
        Color color;
    };

    Picture() {
        root.Add<Image>(Night);
        AddSlices(760);
        AddFills(500);
        AddClipsAndGroups(220);
        AddEffects(-50);
        // Comes last, since it steps a frame and leaves the dropdown open for the tests.
        AddControls(-240);
    }

    Image& AddImage(Vector2 position, Vector2 size, std::shared_ptr<Sprite> sprite, Color color) {
        return root.AddChild("Image").Place(anchor::Center, position, size).Add<Image>(std::move(sprite), color);
    }

    void AddSlices(float y) {
        AddImage({-200, y}, {400, 240}, Art("Surfaces/Plate"), Gold);
        AddImage({220, y}, {360, 240}, Art("Surfaces/Plate"), {}).SetGradient(Gradient{Gold, Pink});
        // The plate's corner is at {-400, y + 120}. Four units in from both sides must be empty,
        // while 45 across and 6 down must be filled; a corner stretched with the plate would still
        // be curving there.
        probes.push_back({"a slice's corner is round", {-396, y + 116}, Night});
        probes.push_back({"a slice's corner is not stretched", {-355, y + 114}, Gold});
        // 60 below the top of a plate 240 high is a quarter of the way from Gold to Pink.
        probes.push_back({"a gradient spans the slices", {220, y + 60}, Lerp(Gold, Pink, 0.25f)});
    }

    void AddFills(float y) {
        const auto addFill = [&](float x, std::shared_ptr<Sprite> sprite, FillMethod method, bool reversed,
                                 float amount) {
            Image& image = AddImage({x, y}, {180, 180}, std::move(sprite), Pink);
            image.SetFillMethod(method, reversed);
            image.SetFillAmount(amount);
        };
        addFill(-310, nullptr, FillMethod::Radial, false, 0.3f);
        addFill(-103, Art("Surfaces/Ring"), FillMethod::Radial, true, 0.7f);
        addFill(103, nullptr, FillMethod::Horizontal, false, 0.6f);
        addFill(310, Art("Icons/Heart"), FillMethod::Vertical, false, 0.6f);
        // A fill of 0.3 is 108 degrees, clockwise from the top. The place 70 right and 10 below
        // the centre lies at 98 degrees, the one 35 below at 117.
        probes.push_back({"before the clock's hand", {-240, y - 10}, Pink});
        probes.push_back({"after the clock's hand", {-240, y - 35}, Night});
        // The strip starts at x 13 and is 180 wide, so 60% of it ends at 121, between the two
        // probes.
        probes.push_back({"the filled part", {110, y}, Pink});
        probes.push_back({"the empty part", {135, y}, Night});
    }

    void AddClipsAndGroups(float y) {
        RectTransform& window = AddPanel(root, "Window", {-250, y}, {300, 220}, Color::Black());
        window.Add<RectMask>();
        RectTransform& inner = AddPanel(window, "Inner", {100, 0}, {300, 160}, Pink);
        inner.Add<RectMask>();
        AddPanel(inner, "Turned", {-60, 0}, {500, 50}, Gold).SetLocalAngle(30);
        // The window reaches from x -400 to -100 and the inner mask from -300 to 0. The turned bar
        // runs through all three places, so each loss of Gold is the work of one mask: -330 is
        // left of the inner one, -90 is right of the outer one.
        probes.push_back({"inside both masks", {-210, y}, Gold});
        probes.push_back({"outside the inner mask", {-330, y - 69}, Color::Black()});
        probes.push_back({"outside the outer mask", {-90, y + 69}, Night});

        RectTransform& outer = AddPanel(root, "Half", {170, y}, {460, 220}, Color::Clear());
        outer.Add<CanvasGroup>().SetAlpha(0.5f);
        AddPanel(outer, "Plain", {-120, 0}, {220, 220});
        AddPanel(outer, "Quarter", {120, 0}, {220, 220}).Add<CanvasGroup>().SetAlpha(0.5f);
        probes.push_back({"one group", {50, y}, Lerp(Night, Color::White(), 0.5f)});
        // The alphas of nested groups multiply: 0.5 * 0.5 = 0.25.
        probes.push_back({"nested groups", {290, y}, Lerp(Night, Color::White(), 0.25f)});
    }

    void AddEffects(float y) {
        AddPanel(root, "Outlined", {-320, y}, {140, 140}, Pink).Add<Outline>(Gold, Vector2{10, -10});
        AddImage({-120, y}, {160, 160}, Art("Icons/Star"), Gold).Rt().Add<Shadow>(Pink, Vector2{8, -8});
        AddImage({90, y}, {240, 120}, Art("Surfaces/Round"), Gold).SetPreserveAspect(true);
        const auto texture = Texture::Create(1, 2);
        texture->SetPixels(std::array{Color32::From(Gold), Color32::From(Pink)});
        root.AddChild("Raw").Place(anchor::Center, {310, y}, {180, 160}).Add<RawImage>().SetTexture(texture);
        // The panel ends at -390 and the outline reaches 10 further.
        probes.push_back({"an outline", {-395, y}, Gold});
        // The rect ends at 210, but the picture, narrowed to its own aspect, ends before 170.
        probes.push_back({"beside a picture that keeps its aspect", {170, y}, Night});
        // The first row of pixels is the lower half on screen.
        probes.push_back({"a texture's first row", {310, y - 60}, Gold});
    }

    void AddControls(float y) {
        const ControlLook look{.plate = Art("Surfaces/Plate")};
        RectTransform& column = root.AddChild("Column").Place(anchor::Center, {0, y}, {800, 0}).SetPivot(anchor::Top);
        column.Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column(12));
        Foldout::AddTo(column.AddChild("Ads"), "Ads", look);
        Foldout& open = Foldout::AddTo(column.AddChild("Language"), "Language", look);
        open.SetExpanded(true);
        column.Add<ContentSizeFitter>(FitSides::Height);

        RectTransform& row = open.Content().AddChild("Row");
        row.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{.spacing = 12});
        Toggle::AddTo(row.AddChild("Toggle").SetSizeDelta({88, 88}), look).SetOn(true);
        Dropdown::AddTo(row.AddChild("Locale").SetSizeDelta({700, 88}), look)
            .SetOptions({"English", "Íslenska", "العربية"});
        // The layout has to place the row before the tap can find the dropdown.
        Step();
        Tap("Locale");
    }

    // Set up before the constructor's body runs, so the Add methods can push into it from there.
    std::vector<Probe> probes;
};

TEST_F(Picture, IsRightOnEveryShapeOfScreen) {
    for (const auto [width, height] : {std::pair{390, 844}, std::pair{780, 1688}, std::pair{1280, 720}}) {
        Screen::SetSize(width, height);
        Step();
        CheckScreen(fmt::format("widgets-{}x{}", width, height));
        const Screenshot shot = Screenshot::Take();
        for (const Probe& probe : probes) {
            const Vector2 pixel = PixelAt(probe.place);
            const Color32 seen = shot.Pixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
            const Color32 wanted = Color32::From(probe.color);
            // The worst of the three colour channels decides; alpha is not compared.
            const int error =
                std::max({std::abs(seen.r - wanted.r), std::abs(seen.g - wanted.g), std::abs(seen.b - wanted.b)});
            EXPECT_LE(error, 3) << probe.what << " at width " << width;
        }
    }
}

TEST_F(Picture, ASteadyFrameAllocatesNothing) {
    DrawList list;
    const auto hoverAndDraw = [&] {
        for (const float y : {-520.0f, -600.0f, 200.0f}) {
            Input::Feed(PointerMoved{PixelAt({0, y})});
            Step();
            list.Reset(Screen::Size());
            CanvasStack::Draw(list);
        }
    };
    // The first round lets storage grow to its size, and the list outlives each draw, so the
    // counted round can reuse it. The three heights move the pointer, which brings changes of
    // hover into the count.
    hoverAndDraw();
    EXPECT_EQ(CountAllocations(hoverAndDraw), 0);
}

} // namespace
} // namespace tendrio
