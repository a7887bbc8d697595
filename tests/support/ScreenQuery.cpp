#include "tests/support/ScreenQuery.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "platform/base/Strings.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/events/Handlers.h"
#include "platform/ui/text/Label.h"
#include "tests/support/PlayError.h"

namespace tendrio::ScreenQuery {
namespace {

constexpr float FaintestVisibleAlpha = 0.02f;
/// In pixels: a glyph's box is a little larger than its ink.
constexpr float ClipTolerance = 1;

/// Why something cannot be done; none when it can.
using Obstacle = std::optional<std::string>;

bool Matches(const GameObject& object, std::span<const std::string_view> names) {
    if (object.Name() != names.back()) return false;
    std::size_t unmatched = names.size() - 1;
    for (const GameObject* above = object.Parent(); above && unmatched > 0; above = above->Parent()) {
        if (above->Name() == names[unmatched - 1]) --unmatched;
    }
    return unmatched == 0;
}

void CollectMatches(GameObject& object, std::span<const std::string_view> names, std::vector<GameObject*>& found) {
    if (Matches(object, names)) found.push_back(&object);
    for (GameObject* child : object.Children()) CollectMatches(*child, names, found);
}

Rect VisibleArea(const PlacedGraphic& placed) {
    const Rect picture = Rect::FromMinMax({}, Screen::Size());
    return placed.clip ? picture.Intersection(*placed.clip) : picture;
}

/// The box around the lines of a label, in its own space.
Rect TextBox(const Label& label, const Rect& rect) {
    const auto alignment = static_cast<int>(label.Alignment());
    const Vector2 place{static_cast<float>(alignment % 3) / 2, 1 - static_cast<float>(alignment / 3) / 2};
    const Vector2 extent = label.Layout().Extent();
    const Vector2 corner = rect.Min() + (rect.Size() - extent) * place;
    return Rect::FromMinMax(corner, corner + extent);
}

bool IsInView(const PlacedGraphic& placed) {
    const Rect seen = VisibleArea(placed).Intersection(placed.toScreen.Bounds(placed.rect));
    return placed.alpha >= FaintestVisibleAlpha && seen.width > 0 && seen.height > 0;
}

const Label* VisibleLabel(const PlacedGraphic& placed) {
    const auto* label = dynamic_cast<const Label*>(placed.graphic);
    return label && IsInView(placed) && label->GetColor().a >= FaintestVisibleAlpha ? label : nullptr;
}

Obstacle WhyHidden(const GameObject& object) {
    for (const GameObject* above = &object; above; above = above->Parent()) {
        if (!above->ActiveSelf()) return fmt::format("is hidden: \"{}\" is inactive", above->Name());
    }
    const bool seen = std::ranges::any_of(CanvasStack::Graphics(), [&](const PlacedGraphic& placed) {
        return placed.graphic->Owner().IsChildOf(object) && IsInView(placed);
    });
    return seen ? Obstacle{} : "is hidden: it is faded out, has no size, lies out of view or has no graphic";
}

/// The control that a tap on `start` is meant for.
GameObject* TapReceiver(GameObject* start) {
    GameObject* clicked = NearestHandler<IPointerClickHandler>(start);
    GameObject* control = NearestHandler<Selectable>(start);
    if (clicked && control) return control->IsChildOf(*clicked) ? control : clicked;
    if (clicked || control) return clicked ? clicked : control;
    return NearestHandler<IPointerPressHandler>(start);
}

Obstacle WhyDead(const GameObject* receiver) {
    if (!receiver) return "is dead: nothing there takes taps";
    const Selectable* control = receiver->GetComponent<Selectable>();
    if (control && !control->IsInteractable()) return "is dead: it is not interactable";
    const Button* button = receiver->GetComponent<Button>();
    if (button && !button->OnClick.HasHandlers()) return "is dead: nobody listens to its button";
    return std::nullopt;
}

Vector2 PointOf(const GameObject& object, Vector2 fraction) {
    const RectTransform& element = RectTransform::Of(object);
    return element.LocalToScreen().Point(element.LocalRect().Min() + element.Size() * fraction);
}

Obstacle WhyUntouchable(GameObject& object, Touch touch, Vector2 fraction) {
    if (Obstacle hidden = WhyHidden(object)) return hidden;
    const Vector2 point = PointOf(object, fraction);
    if (!Rect::FromMinMax({}, Screen::Size()).Contains(point)) return "lies outside the picture";
    const Graphic* graphic = CanvasStack::Raycast(point);
    if (!graphic) return "is dead: nothing there catches the pointer";

    GameObject& hit = graphic->Owner();
    GameObject* meant = TapReceiver(&object);
    GameObject* reached = TapReceiver(&hit);
    // A caption lets taps through to its button, and a wrapper stands for the control inside it.
    const bool throughCaption = meant && meant != &object && reached == meant && object.IsChildOf(hit);
    const bool takenByInnerControl = touch == Touch::Tap && meant == &object && reached != meant;
    if (!(hit.IsChildOf(object) || throughCaption) || takenByInnerControl)
        return fmt::format("is covered: the pointer lands on \"{}\"", hit.Path());

    if (touch == Touch::Drag && !NearestHandler<IDragHandler>(&hit)) return "is dead: nothing there takes drags";
    return touch == Touch::Tap ? WhyDead(reached) : std::nullopt;
}

/// The one match of `target` that meets no obstacle.
template <class Check>
GameObject& Single(std::string_view target, Check obstacleOf) {
    GameObject* chosen = nullptr;
    std::vector<std::string> reasons;
    for (GameObject* object : FindAll(target)) {
        if (const Obstacle obstacle = obstacleOf(*object)) {
            reasons.push_back(fmt::format("\"{}\" {}", object->Path(), *obstacle));
        } else if (const GameObject* other = std::exchange(chosen, object)) {
            throw PlayError(fmt::format("\"{}\" could mean \"{}\" or \"{}\"", target, other->Path(), object->Path()));
        }
    }
    if (chosen) return *chosen;
    throw PlayError(reasons.empty() ? fmt::format("There is no object \"{}\"", target) : Join(reasons, "\n"));
}

/// The height of its letters' em on a phone 390 pixels wide, whatever the size of this screen.
float PhonePixels(const Label& label, const PlacedGraphic& placed) {
    constexpr float PhoneWidth = 390;
    const float em = placed.toScreen.Bounds(Rect::FromMinMax({}, {0, label.Layout().FontSize()})).height;
    return em * PhoneWidth / static_cast<float>(Screen::Width());
}

Obstacle WhyClipped(const Label& label, const PlacedGraphic& placed, std::span<const std::string> names) {
    // A name may shrink to about two thirds of the size it is set at, and never to where letters blur together at
    // arm's length.
    constexpr float LeastNameShare = 0.65f, LeastNamePixels = 8.5f;
    if (label.LacksGlyph()) return "has a character that no font has";
    const bool holdsAName = std::ranges::any_of(
        names, [&](const std::string& name) { return !name.empty() && Contains(label.Text(), name); });
    const AutoSize& fitting = label.GetTextStyle().autoSize;
    const float size = label.Layout().FontSize();
    const bool shrunk = fitting.enabled && size < fitting.max;
    const bool tooSmall = size < LeastNameShare * fitting.max || PhonePixels(label, placed) < LeastNamePixels;
    if (holdsAName && shrunk && tooSmall)
        return fmt::format("shrinks to {:.1f} pixels of a phone, too small to read", PhonePixels(label, placed));
    const bool cutOnPurpose = holdsAName && label.GetTextStyle().overflow == TextOverflow::Ellipsis;
    if (label.Overflows() && !cutOnPurpose) return "does not fit its rect";
    const Rect text = placed.toScreen.Bounds(TextBox(label, placed.rect));
    const Rect seen = VisibleArea(placed).Intersection(text);
    const bool scrolls = label.Owner().GetComponentInParent<ScrollRect>() != nullptr;
    const bool cutAtASide = seen.width < text.width - ClipTolerance;
    const bool cutAboveOrBelow = seen.height < text.height - ClipTolerance;
    // A list's rows slide in from its side as they fade in.
    const bool arriving = placed.alpha < 0.5f;
    if (scrolls && (seen.height <= 0 || arriving)) return std::nullopt;
    return cutAtASide || (cutAboveOrBelow && !scrolls) ? "is cut by a mask or the picture's edge" : Obstacle{};
}

/// On the screen, without the air above and below the letters.
Rect InkBox(const Label& label, const PlacedGraphic& placed) {
    constexpr float AirInEms = 0.25f;
    const Rect lines = TextBox(label, placed.rect);
    const Vector2 air{0, AirInEms * label.Layout().FontSize()};
    const Rect ink = placed.toScreen.Bounds(Rect::FromMinMax(lines.Min() + air, lines.Max() - air));
    return VisibleArea(placed).Intersection(ink);
}

/// A plate or a dim layer: what lies under it is not meant to be read.
bool Hides(const PlacedGraphic& placed, Vector2 pixel) {
    constexpr float LeastAlpha = 0.5f;
    return !dynamic_cast<const Label*>(placed.graphic) && placed.alpha * placed.graphic->GetColor().a >= LeastAlpha &&
           placed.toScreen.Bounds(placed.rect).Contains(pixel);
}

/// What a run's frame is made of, told apart by the names that the screens give their layers.
enum class Layer {
    None,    ///< Not part of a run's frame: a card, or what lies under it.
    Hud,     ///< A piece of a HUD, fixed to the frame.
    World,   ///< A label or marker that follows something in the world.
    Backdrop ///< Drawn across the view behind everything else.
};

/// Each child of these is one piece of the HUD.
constexpr std::string_view HudFrames[] = {"HudContainer", "VersusHud", "ChallengerRaceHud"};
/// Each of these is one label over the world, apart from "Popups", each child of which is one.
constexpr std::string_view WorldLabels[] = {"Popups",    "GhostLabel", "RivalPill", "BotLabel0",
                                            "BotLabel1", "BotLabel2",  "YouMarker"};
constexpr std::string_view Backdrops[] = {"FinishLine"};

bool IsOneOf(const GameObject& object, std::span<const std::string_view> names) {
    return std::ranges::find(names, object.Name()) != names.end();
}

struct Piece {
    const GameObject* object = nullptr;
    Layer layer = Layer::None;
};

Piece PieceOf(const GameObject& owner) {
    const GameObject* below = nullptr;
    for (const GameObject* above = &owner; above; below = above, above = above->Parent()) {
        if (IsOneOf(*above, Backdrops)) return {above, Layer::Backdrop};
        if (above->Name() == "Popups") return {below, below ? Layer::World : Layer::None};
        if (IsOneOf(*above, WorldLabels)) return {above, Layer::World};
        if (IsOneOf(*above, HudFrames)) return {below, below ? Layer::Hud : Layer::None};
    }
    return {};
}

/// Where a graphic of a run's frame shows, in screen pixels.
struct Shown {
    Piece piece;
    Rect area;
    std::string text;
};

/// A world sprite that stands at the screen's edge for someone out of view: it is read like a label over the world.
constexpr std::string_view EdgeMarker = "Edge", EdgeMarkerFace = "Disc";

void CollectEdgeMarkers(const GameObject& object, std::vector<const SpriteRenderer*>& found) {
    if (!object.ActiveInHierarchy()) return;
    for (const GameObject* child : object.Children()) {
        const auto* face = child->Name() == EdgeMarkerFace && object.Name() == EdgeMarker
                               ? child->GetComponent<SpriteRenderer>()
                               : nullptr;
        if (face && child->ActiveInHierarchy() && face->Enabled() && face->GetColor().a >= FaintestVisibleAlpha)
            found.push_back(face);
        CollectEdgeMarkers(*child, found);
    }
}

void AddEdgeMarkers(std::span<const PlacedGraphic> graphics, std::vector<Shown>& shown) {
    const Camera* camera = Camera::Current();
    if (!camera) return;
    std::vector<const SpriteRenderer*> faces;
    for (const GameObject* root : Scenes::Roots()) CollectEdgeMarkers(*root, faces);
    const Rect picture = Rect::FromMinMax({}, Screen::Size());
    for (const SpriteRenderer* face : faces) {
        const Bounds bounds = face->WorldBounds();
        const Rect world = Rect::FromMinMax({bounds.Min().x, bounds.Min().y}, {bounds.Max().x, bounds.Max().y});
        const Rect area = picture.Intersection(camera->WorldToScreen().Bounds(world));
        if (area.width <= 0 || area.height <= 0) continue;
        // The world is drawn under the whole canvas, so any card hides it.
        const bool underACard = std::ranges::any_of(graphics, [&](const PlacedGraphic& over) {
            return PieceOf(over.graphic->Owner()).layer == Layer::None && Hides(over, area.Center());
        });
        const GameObject* marker = face->Owner().Parent();
        if (!underACard) shown.push_back({{marker, Layer::World}, area, {}});
    }
}

std::vector<Shown> RunFrame() {
    const auto graphics = CanvasStack::Graphics();
    std::vector<Shown> shown;
    for (auto placed = graphics.begin(); placed != graphics.end(); ++placed) {
        const Piece piece = PieceOf(placed->graphic->Owner());
        if (piece.layer != Layer::Hud && piece.layer != Layer::World) continue;
        if (!IsInView(*placed) || placed->graphic->GetColor().a < FaintestVisibleAlpha) continue;
        const auto* label = dynamic_cast<const Label*>(placed->graphic);
        if (label && label->Text().empty()) continue;
        const Rect area =
            label ? InkBox(*label, *placed) : VisibleArea(*placed).Intersection(placed->toScreen.Bounds(placed->rect));
        // A card over the run hides what is under it.
        const bool underACard = std::any_of(std::next(placed), graphics.end(), [&](const PlacedGraphic& over) {
            return PieceOf(over.graphic->Owner()).layer == Layer::None && Hides(over, area.Center());
        });
        if (!underACard) shown.push_back({piece, area, label ? label->Text() : std::string()});
    }
    AddEdgeMarkers(graphics, shown);
    return shown;
}

std::string Describe(const Shown& shown) {
    const std::string path = shown.piece.object->Path();
    return shown.text.empty() ? fmt::format("\"{}\"", path) : fmt::format("\"{}\" in \"{}\"", shown.text, path);
}

bool Meet(const Rect& one, const Rect& other) {
    const Rect shared = one.Intersection(other);
    return shared.width > ClipTolerance && shared.height > ClipTolerance;
}

bool Within(const Rect& inner, const Rect& outer) {
    const Rect shared = inner.Intersection(outer);
    return shared.width >= inner.width - ClipTolerance && shared.height >= inner.height - ClipTolerance;
}

} // namespace

std::vector<GameObject*> FindAll(std::string_view target) {
    const std::vector<std::string_view> names = Split(target, '/');
    std::vector<GameObject*> found;
    for (GameObject* root : Scenes::Roots()) CollectMatches(*root, names, found);
    return found;
}

GameObject& Find(std::string_view target) {
    const std::vector<GameObject*> matches = FindAll(target);
    return matches.size() == 1 ? *matches.front() : Single(target, WhyHidden);
}

bool IsShowing(std::string_view target) {
    return std::ranges::any_of(FindAll(target), [](const GameObject* object) { return !WhyHidden(*object); });
}

std::string TextOf(std::string_view target) {
    const GameObject& object = Single(target, WhyHidden);
    for (const PlacedGraphic& placed : CanvasStack::Graphics()) {
        const Label* label = VisibleLabel(placed);
        if (label && label->Owner().IsChildOf(object)) return label->Text();
    }
    throw PlayError(fmt::format("\"{}\" shows no label", object.Path()));
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const PlacedGraphic& placed : CanvasStack::Graphics()) {
        const Label* label = VisibleLabel(placed);
        if (label && !label->Text().empty()) texts.push_back(label->Text());
    }
    return texts;
}

Vector2 PointToTouch(std::string_view target, Touch touch, Vector2 fraction) {
    return PointOf(Single(target, [&](GameObject& object) { return WhyUntouchable(object, touch, fraction); }),
                   fraction);
}

std::optional<std::string> WhyNotTappable(std::string_view target) {
    try {
        PointToTouch(target, Touch::Tap, anchor::Center);
        return std::nullopt;
    } catch (const PlayError& error) {
        return error.what();
    }
}

std::vector<std::string> ClippedLabels(std::span<const std::string> names) {
    std::vector<std::string> report;
    for (const PlacedGraphic& placed : CanvasStack::Graphics()) {
        const Label* label = VisibleLabel(placed);
        if (!label || label->Text().empty()) continue;
        if (const Obstacle fault = WhyClipped(*label, placed, names))
            report.push_back(fmt::format("\"{}\" in \"{}\" {}", label->Text(), label->Owner().Path(), *fault));
    }
    return report;
}

std::vector<std::string> OverlappingLabels() {
    std::vector<std::string> report;
    const auto& graphics = CanvasStack::Graphics();
    for (auto under = graphics.begin(); under != graphics.end(); ++under) {
        const Label* first = VisibleLabel(*under);
        if (!first) continue;
        for (auto over = std::next(under); over != graphics.end(); ++over) {
            const Label* second = VisibleLabel(*over);
            if (!second) continue;
            const Rect shared = InkBox(*first, *under).Intersection(InkBox(*second, *over));
            if (shared.width <= ClipTolerance || shared.height <= ClipTolerance) continue;
            if (std::any_of(under, over, [&](const PlacedGraphic& between) { return Hides(between, shared.Center()); }))
                continue;
            report.push_back(
                fmt::format("\"{}\" in \"{}\" overlaps \"{}\"", second->Text(), second->Owner().Path(), first->Text()));
        }
    }
    return report;
}

std::vector<std::string> CrowdedRunFrame() {
    const std::vector<Shown> shown = RunFrame();
    std::vector<std::string> report;
    std::set<std::pair<const GameObject*, const GameObject*>> told;
    const Rect safe = Screen::SafeArea();
    for (auto one = shown.begin(); one != shown.end(); ++one) {
        if (one->piece.layer == Layer::World && !Within(one->area, safe) &&
            told.emplace(one->piece.object, nullptr).second)
            report.push_back(fmt::format("{} over the world leaves the safe area", Describe(*one)));
        for (auto other = std::next(one); other != shown.end(); ++other) {
            const bool bothOverTheWorld = one->piece.layer == Layer::World && other->piece.layer == Layer::World;
            // Within the HUD, a piece may set its words wholly on another's plate.
            const bool wordsOnAPlate = one->piece.layer == Layer::Hud && other->piece.layer == Layer::Hud &&
                                       one->text.empty() && !other->text.empty() && Within(other->area, one->area);
            if (one->piece.object == other->piece.object || bothOverTheWorld || wordsOnAPlate ||
                !Meet(one->area, other->area))
                continue;
            if (!told.emplace(one->piece.object, other->piece.object).second) continue;
            const auto where = [](const Shown& each) {
                return each.piece.layer == Layer::Hud ? "of the HUD" : "over the world";
            };
            report.push_back(
                fmt::format("{} {} runs into {} {}", Describe(*other), where(*other), Describe(*one), where(*one)));
        }
    }
    return report;
}

} // namespace tendrio::ScreenQuery
