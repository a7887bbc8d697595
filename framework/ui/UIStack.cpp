/*
 * Pushes screens on a stack, building each from its template or reusing an idle one. A push takes
 * an instance out of its template's pool, appends it to `_instances` and displays it; the end of
 * its hide moves it back through `Retire`. The back of `_instances` is the top. Templates must be
 * registered before they are pushed, since registration creates the pool.
 */
#include "framework/ui/UIStack.h"

#include "framework/core/EngineExtensions.h"
#include "framework/ui/UIMenu.h"
#include "platform/base/Log.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/TypeName.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio {
namespace {

/// A template is a recipe: only a copy can tell what it makes.
std::type_index ElementTypeOf(const Template& screen) {
    // The sample stays inactive, and the scope exit destroys it on the throwing path too. `typeid`
    // on the reference yields the derived class, which a push by type looks up.
    GameObject& sample = screen.InstantiateInactive();
    const ScopeExit discard = [&] { sample.DestroyImmediately(); };
    const auto* element = sample.GetComponent<UIElement>();
    if (!element) throw std::invalid_argument(fmt::format("No UIElement Component Found on ({0})", screen.name));
    return typeid(*element);
}

void Display(UIElement& element) {
    // Going through `Open` records the menu as its page's current one; a bare `Show` would leave
    // the page counted as closed.
    if (auto* menu = dynamic_cast<UIMenu*>(&element)) return menu->Open();
    element.Show();
}

void SetGroundMode(UIElement& element, UIStack::GroundMode mode) {
    if (auto* listener = dynamic_cast<UIStack::IGround*>(&element)) listener->OnGroundChanged(mode);
    if (mode == UIStack::GroundMode::Foreground) element.Owner().SetAsLastSibling();
}

std::optional<int> FirstMatch(const std::vector<Handle<UIElement>>& instances, auto matches) {
    for (int index = 0; index < std::ssize(instances); ++index) {
        if (instances[index] && matches(*instances[index])) return index;
    }
    return std::nullopt;
}

} // namespace

void UIStack::PreCache() {
    for (const TemplateRef& screen : Definitions) RegisterTemplate(screen);
}

void UIStack::OnFirstFrame() {
    if (PushOnStart.Enabled()) Push(PushOnStart.Value());
}

bool UIStack::RegisterTemplate(const TemplateRef& screen) {
    if (_pools.contains(screen)) return false;
    // Probing comes before the pool is made, so a template that throws stays unregistered.
    // `try_emplace` keeps the first template when two share an element type; the second can still
    // be pushed by its reference.
    _templateOfType.try_emplace(ElementTypeOf(*screen), screen);
    _pools.try_emplace(screen);
    return true;
}

UIElement& UIStack::Push(const std::type_info& type) {
    const auto found = _templateOfType.find(type);
    if (found == _templateOfType.end())
        throw std::invalid_argument(fmt::format("No Definition with Type {0} Registered on Stack", TypeName(type)));
    return Push(found->second);
}

UIElement& UIStack::Push(const TemplateRef& screen) {
    if (!_pools.contains(screen)) {
        throw std::invalid_argument(fmt::format(
            "No Definition with Template {0} Registered on Stack, Register It First, Statically or Dynamically",
            screen->name));
    }
    auto& idle = _pools[screen];
    if (idle.empty()) idle.emplace_back(CreateInstance(screen));
    UIElement& element = *idle.back();
    idle.pop_back();

    // The element joins the list before `OnPush` and `Display` run, so `OnPush` can already find
    // it with `TryGetInstance`, and a hide that ends during `Display` finds it to retire.
    _instances.emplace_back(element);
    if (auto* listener = dynamic_cast<IPush*>(&element)) listener->OnPush();
    Display(element);

    // The element's handlers may have changed the stack meanwhile.
    if (_instances.size() > 1) SetGroundMode(*_instances[_instances.size() - 2], GroundMode::Background);
    if (!_instances.empty()) SetGroundMode(*_instances.back(), GroundMode::Foreground);
    return element;
}

UIElement& UIStack::CreateInstance(const TemplateRef& screen) {
    // Baked apart from the stack, so that a menu is the root of a page of its own.
    GameObject& copy = screen->InstantiateInactive();
    copy.SetParent(&Owner());
    copy.SetActive(true);
    UIElement& element = *copy.GetComponent<UIElement>();
    // Waking marked the element as shown, and in that state `Show` would only warn. `ApplyState`
    // resets this without signals.
    element.ApplyState(UIElement::DisplayStateMode::Hidden);

    copy.GetOrAddComponent<Canvas>();
    copy.GetOrAddComponent<CanvasGroup>();
    EngineExtensions::FillParent(element.Rt());
    // The lambda holds its own copy of `screen`, as it looks up the pool to return to after this
    // call has ended.
    element.OnHideEnd.Register(WhileAlive(*this, [this, &element, screen] { Retire(element, screen); }));
    if (auto* listener = dynamic_cast<IAssign*>(&element)) listener->Assign(*this);
    return element;
}

void UIStack::Retire(UIElement& element, const TemplateRef& screen) {
    const std::optional<int> index = TryGetInstance(element);
    if (!index) {
        return Log::Error(
            "Stacked UIElement {0} Hidden Without Being Registered, Please Don't Manually Re-Use Stacked "
            "UIElemenets, Always use Push()",
            element.ToString());
    }
    _instances.erase(_instances.begin() + *index);
    _pools[screen].emplace_back(element);
    // The list is already one shorter here: of three screens, hiding index 2 compares 2 with 2, so
    // it was the top, while hiding index 1 compares 1 with 2 and the foreground screen is not told
    // again.
    const bool wasTop = *index == std::ssize(_instances);
    if (wasTop && !_instances.empty()) SetGroundMode(*_instances.back(), GroundMode::Foreground);
}

bool UIStack::MoveToForeground(const UIElement& element) {
    const std::optional<int> index = TryGetInstance(element);
    if (!index) Log::Error("No Instance Found For Element {0}", element.ToString());
    return index && SwapWithTop(*index);
}

bool UIStack::MoveToForeground(const std::type_info& type) {
    const std::optional<int> index = TryGetInstance(type);
    if (!index) Log::Error("No Instance Found with Type {0}", TypeName(type));
    return index && SwapWithTop(*index);
}

bool UIStack::SwapWithTop(int index) {
    UIElement &chosen = *_instances[index], &top = *_instances.back();
    if (&chosen == &top) return false;
    // From A, B, C, choosing index 0 gives C, B, A. The references name elements and not slots, so
    // they still hold after the swap.
    std::swap(_instances[index], _instances.back());
    SetGroundMode(top, GroundMode::Background);
    SetGroundMode(chosen, GroundMode::Foreground);
    return true;
}

std::optional<int> UIStack::TryGetInstance(const UIElement& element) const {
    return FirstMatch(_instances, [&](const UIElement& instance) { return &instance == &element; });
}

std::optional<int> UIStack::TryGetInstance(const std::type_info& type) const {
    return FirstMatch(_instances, [&](const UIElement& instance) { return typeid(instance) == type; });
}

} // namespace tendrio
