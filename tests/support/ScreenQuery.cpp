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
#include "platform/ui/ScreenRole.h"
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

/// As dense as this, a graphic hides what lies under it.
constexpr float PlateAlpha = 0.5f;

/// A plate or a dim layer: what lies under it is not meant to be read.
bool Hides(const PlacedGraphic& placed, Vector2 pixel) {
    return !dynamic_cast<const Label*>(placed.graphic) && placed.alpha * placed.graphic->GetColor().a >= PlateAlpha &&
           placed.toScreen.Bounds(placed.rect).Contains(pixel);
}

/// What a run's frame is made of, told apart by the roles that the screens give their parts.
enum class Layer {
    None,   ///< Not part of a run's frame: a card, or what lies under it.
    Hud,    ///< A piece of a HUD, fixed to the frame.
    World,  ///< A label or marker that follows something in the world.
    Banner, ///< Follows the world across the view.
    Hero,   ///< The player's figure.
    Thing   ///< Something else in the world.
};

struct Piece {
    const GameObject* object = nullptr;
    Layer layer = Layer::None;
    /// A line of feedback that rises from what it tells of: it is not a tag to be kept clear.
    bool feedback = false;
};

Piece PieceOf(const GameObject& owner) {
    const GameObject* below = nullptr;
    for (const GameObject* above = &owner; above; below = above, above = above->Parent()) {
        const auto* tag = above->GetComponent<ScreenRoleTag>();
        if (!tag) continue;
        switch (tag->Role()) {
            case ScreenRole::HudGroup: return {below, below ? Layer::Hud : Layer::None};
            case ScreenRole::WorldLabelGroup: return {below, below ? Layer::World : Layer::None, true};
            case ScreenRole::WorldLabel: return {above, Layer::World};
            case ScreenRole::Banner: return {above, Layer::Banner};
            case ScreenRole::Hero: return {above, Layer::Hero};
            case ScreenRole::WorldThing: return {above, Layer::Thing};
        }
    }
    return {};
}

/// Where a graphic of a run's frame shows, in screen pixels.
struct Shown {
    Piece piece;
    Rect area;
    std::string text;
    /// Of a graphic that is no label, which may hide what lies under it.
    bool plate = false;
    float alpha = 1;
};

/// A sprite fainter than this is a glow around a thing, not the thing.
constexpr float LeastBodyAlpha = 0.5f;

void CollectSprites(const GameObject& object, std::vector<const SpriteRenderer*>& found) {
    if (!object.ActiveInHierarchy()) return;
    const auto* sprite = object.GetComponent<SpriteRenderer>();
    if (sprite && sprite->Enabled() && sprite->GetColor().a >= LeastBodyAlpha) found.push_back(sprite);
    for (const GameObject* child : object.Children()) CollectSprites(*child, found);
}

/// The world's sprites that have a role: the hero, the things around him, and the markers at the edges that are read
/// like labels.
void AddWorldSprites(std::span<const PlacedGraphic> graphics, std::vector<Shown>& shown) {
    const Camera* camera = Camera::Current();
    if (!camera) return;
    std::vector<const SpriteRenderer*> sprites;
    for (const GameObject* root : Scenes::Roots()) CollectSprites(*root, sprites);
    const Rect picture = Rect::FromMinMax({}, Screen::Size());
    for (const SpriteRenderer* sprite : sprites) {
        const Piece piece = PieceOf(sprite->Owner());
        if (piece.layer == Layer::None || piece.layer == Layer::Hud || piece.layer == Layer::Banner) continue;
        const Bounds bounds = sprite->WorldBounds();
        const Rect world = Rect::FromMinMax({bounds.Min().x, bounds.Min().y}, {bounds.Max().x, bounds.Max().y});
        const Rect area = picture.Intersection(camera->WorldToScreen().Bounds(world));
        if (area.width <= 0 || area.height <= 0) continue;
        // The world is drawn under the whole canvas, so any card hides it.
        const bool underACard = std::ranges::any_of(graphics, [&](const PlacedGraphic& over) {
            return PieceOf(over.graphic->Owner()).layer == Layer::None && Hides(over, area.Center());
        });
        if (!underACard) shown.push_back({piece, area, {}, false, sprite->GetColor().a});
    }
}

float DensestMark(const Label& label) {
    float densest = 0;
    for (const PlacedMark& mark : label.Layout().Marks()) densest = std::max(densest, mark.color.a);
    return densest;
}

std::vector<Shown> RunFrame() {
    const auto graphics = CanvasStack::Graphics();
    std::vector<Shown> shown;
    for (auto placed = graphics.begin(); placed != graphics.end(); ++placed) {
        const Piece piece = PieceOf(placed->graphic->Owner());
        if (piece.layer != Layer::Hud && piece.layer != Layer::World && piece.layer != Layer::Banner) continue;
        if (!IsInView(*placed) || placed->graphic->GetColor().a < FaintestVisibleAlpha) continue;
        const auto* label = dynamic_cast<const Label*>(placed->graphic);
        if (label && label->Text().empty()) continue;
        const Rect area =
            label ? InkBox(*label, *placed) : VisibleArea(*placed).Intersection(placed->toScreen.Bounds(placed->rect));
        // A card over the run hides what is under it.
        const bool underACard = std::any_of(std::next(placed), graphics.end(), [&](const PlacedGraphic& over) {
            return PieceOf(over.graphic->Owner()).layer == Layer::None && Hides(over, area.Center());
        });
        if (underACard) continue;
        const float alpha = placed->alpha * placed->graphic->GetColor().a;
        shown.push_back({piece, area, label ? label->Text() : std::string(), !label, alpha});
        // Words marked in a colour of their own stand on that plate.
        if (label && DensestMark(*label) >= PlateAlpha)
            shown.push_back({piece, area, {}, true, alpha * DensestMark(*label)});
    }
    AddWorldSprites(graphics, shown);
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

bool IsInTheWorld(Layer layer) {
    return layer == Layer::Hero || layer == Layer::Thing;
}

const char* Where(const Shown& shown) {
    return shown.piece.layer == Layer::Hud ? "of the HUD" : "over the world";
}

/// Two parts of the frame that a player would see run into each other, if these two do; `shown` is the whole frame.
std::optional<std::string> Clash(const Shown& one, const Shown& other, std::span<const Shown> shown) {
    // Fainter than this, a piece of the HUD that makes way for the hero is only a trace of itself.
    constexpr float TraceAlpha = 0.3f;
    const Layer a = one.piece.layer, b = other.piece.layer;
    if (one.piece.object == other.piece.object || !Meet(one.area, other.area)) return std::nullopt;
    if (IsInTheWorld(a) || IsInTheWorld(b)) {
        const Shown& thing = IsInTheWorld(a) ? one : other;
        const Shown& over = IsInTheWorld(a) ? other : one;
        if (IsInTheWorld(over.piece.layer)) return std::nullopt;
        if (thing.piece.layer == Layer::Hero && over.piece.layer == Layer::Hud && over.alpha >= TraceAlpha)
            return fmt::format("the hero {} runs under {} of the HUD", Describe(thing), Describe(over));
        if (over.text.empty() || over.piece.feedback) return std::nullopt;
        // Words on a plate of their own are read above whatever the world has under them. Words that fade with their
        // plate are still on it.
        const Vector2 crossing = thing.area.Intersection(over.area).Center();
        const float dense = std::min(PlateAlpha, PlateAlpha * over.alpha);
        const bool onAPlate = std::ranges::any_of(shown, [&](const Shown& plate) {
            return plate.plate && plate.alpha >= dense && !IsInTheWorld(plate.piece.layer) &&
                   plate.area.Contains(crossing);
        });
        if (onAPlate) return std::nullopt;
        return fmt::format("{} in the world lies across {} {}", Describe(thing), Describe(over), Where(over));
    }
    if (a == Layer::Banner || b == Layer::Banner) {
        const Shown& banner = a == Layer::Banner ? one : other;
        const Shown& tag = a == Layer::Banner ? other : one;
        if (tag.piece.layer != Layer::World || tag.piece.feedback) return std::nullopt;
        return fmt::format("{} over the world runs into the banner {}", Describe(tag), Describe(banner));
    }
    if (a == Layer::World && b == Layer::World) return std::nullopt;
    // Within the HUD, a piece may lie wholly on another's plate, its words or its pictures.
    const auto onThePlateOf = [](const Shown& top, const Shown& plate) {
        return plate.plate && Within(top.area, plate.area);
    };
    const bool onAPlate = a == Layer::Hud && b == Layer::Hud && (onThePlateOf(other, one) || onThePlateOf(one, other));
    if (onAPlate) return std::nullopt;
    return fmt::format("{} {} runs into {} {}", Describe(other), Where(other), Describe(one), Where(one));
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
    const auto holds = [&](Layer layer) {
        return std::ranges::any_of(shown, [&](const Shown& each) { return each.piece.layer == layer; });
    };
    // A frame that shows neither has nothing to judge, and a check that judged nothing must not pass.
    if (!holds(Layer::Hud)) report.emplace_back("the run's frame shows no piece of a HUD");
    if (!holds(Layer::World)) report.emplace_back("the run's frame shows no label over the world");

    std::set<std::pair<const GameObject*, const GameObject*>> told;
    const Rect safe = Screen::SafeArea();
    for (auto one = shown.begin(); one != shown.end(); ++one) {
        if (one->piece.layer == Layer::World && !Within(one->area, safe) &&
            told.emplace(one->piece.object, nullptr).second)
            report.push_back(fmt::format("{} over the world leaves the safe area", Describe(*one)));
        for (auto other = std::next(one); other != shown.end(); ++other) {
            std::optional<std::string> clash = Clash(*one, *other, shown);
            if (clash && told.emplace(one->piece.object, other->piece.object).second)
                report.push_back(std::move(*clash));
        }
    }
    return report;
}

} // namespace tendrio::ScreenQuery
