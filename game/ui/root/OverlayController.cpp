/*
 * Switches one registered panel on and the others off, and prepares what lies behind it: the
 * dimmed, styled card for a panel that is a child of the card, nothing for one beside it. Hide
 * takes down panel and card but leaves the overlay object active. A check late in each frame
 * rescales what is showing once the canvas's fit changes. Register a panel before showing it,
 * since ShowPanel activates registered ones only.
 */
#include "game/ui/root/OverlayController.h"

#include <algorithm>
#include <utility>

#include "game/ui/kit/UiKit.h"
#include "kit/tween/UITween.h"
#include "platform/ui/Canvas.h"

namespace tendrio::game {
namespace {

// A dimAlpha of 0 falls back to 70 for the ready style and 150 otherwise, so a fully clear dim
// cannot be asked for this way; the 230 of Offer is used as given.
Color DimColor(const CardStyle& style) {
    constexpr int ReadyAlpha = 70;
    constexpr int UsualAlpha = 150;
    const int usual = style.readyStyle ? ReadyAlpha : UsualAlpha;
    return Color::Bytes(3, 5, 18, style.dimAlpha != 0 ? style.dimAlpha : usual);
}

Vector3 FlatScale(float scale) {
    return {scale, scale, 1};
}

} // namespace

void OverlayController::RegisterPanel(GameObject& panel) {
    if (std::ranges::find(_panels, Handle(panel)) == _panels.end()) _panels.emplace_back(panel);
}

float OverlayController::CardFit() const {
    const Canvas* canvas = Canvas::RootOf(*this);
    return canvas ? UiKit::WidthFit(&canvas->Rt()) : 1;
}

void OverlayController::ShowPanel(GameObject& panel, const CardStyle& style) {
    _widgets.overlay->SetActive(true);
    ActivateOnly(&panel);

    if (!panel.IsChildOf(Card().Owner())) {
        HideCard();
        _fit = CardFit();
        panel.GetTransform().SetLocalScale(FlatScale(_fit));
        return;
    }
    Dress(style);
    // A card that is already up is only dressed anew, so going from one card panel to another does
    // not replay the scale-in.
    if (!Card().ActiveSelf() || !panel.ActiveSelf()) BringUpCard();
}

void OverlayController::Hide() {
    _scaleIn.Cancel();
    ActivateOnly(nullptr);
    HideCard();
}

void OverlayController::OnLateFrame() {
    const float fit = CardFit();
    // Stores the new fit and compares the old one: 1 then 0.8 goes on to rescale, 0.8 then 0.8
    // stops here.
    if (std::exchange(_fit, fit) == fit) return;
    // A running scale-in would keep pulling the card toward the old fit.
    _scaleIn.Cancel();
    Card().SetLocalScale(FlatScale(fit));
    for (const Handle<GameObject>& panel : _panels) {
        if (panel && !panel->IsChildOf(Card().Owner())) panel->GetTransform().SetLocalScale(FlatScale(fit));
    }
}

// Null switches all panels off. Handles whose object is gone are skipped.
void OverlayController::ActivateOnly(const GameObject* panel) {
    // A panel that goes may raise an event whose handler registers another, so walk by index.
    for (std::size_t index = 0; index < _panels.size(); ++index) {
        if (GameObject* registered = _panels[index].Get()) registered->SetActive(registered == panel);
    }
}

void OverlayController::HideCard() {
    Card().SetActive(false);
    _widgets.dimImage->SetEnabled(false);
    _widgets.dimImage->SetRaycastTarget(false);
}

void OverlayController::BringUpCard() {
    constexpr float StartScale = 0.85f;
    constexpr float Seconds = 0.3f;
    _fit = CardFit();
    Card().SetActive(true);
    // With a fit of 0.8 the card grows from 0.68 to 0.8, passing it slightly before settling, as a
    // back ease does.
    Card().SetLocalScale(FlatScale(StartScale * _fit));
    UITween::DOScale(Card(), FlatScale(_fit), Seconds, EaseType::EaseOutBack, _scaleIn.Restart(DestroyToken()));
}

void OverlayController::Dress(const CardStyle& style) {
    Card().SetSize(Vector2{CardWidth, style.height} * UiKit::K);

    Image& dim = *_widgets.dimImage;
    dim.SetEnabled(true);
    dim.SetRaycastTarget(!style.readyStyle);
    dim.SetColor(DimColor(style));

    Image& frame = *_widgets.cardImage;
    const bool framed = !style.readyStyle && !style.frameless;
    frame.SetEnabled(framed);
    frame.SetRaycastTarget(framed);
    // Without a sprite for the chosen shape, the frame keeps the one it had.
    if (const auto& sprite = style.notched ? _widgets.cardNotchedSprite : _widgets.cardSprite) frame.SetSprite(sprite);
    if (_widgets.cardOutline) _widgets.cardOutline->SetEnabled(false);
}

} // namespace tendrio::game
