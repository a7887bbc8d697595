#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"

namespace tendrio::game {

/// How the shared card dresses for one panel.
struct CardStyle {
    /// In design units.
    float height = 0;
    /// No frame, and a light dim that lets taps through to the game.
    bool readyStyle = false;
    bool notched = false;
    /// The panel draws its own frame.
    bool frameless = false;
    /// 0 stands for the style's usual dim.
    std::uint8_t dimAlpha = 0;

    /// Frameless, over a screen that is nearly black.
    static constexpr CardStyle Offer(float height) { return {.height = height, .frameless = true, .dimAlpha = 230}; }
};

/// Shows one panel at a time: on the shared card, over a dim layer, or full screen beside the card. There is no
/// history; to go back, show the earlier panel again.
class OverlayController final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardWidth = 419;

    struct Widgets {
        Handle<GameObject> overlay;
        Handle<Image> dimImage;
        Handle<RectTransform> card;
        Handle<Image> cardImage;
        /// Optional, as are the sprites.
        Handle<Outline> cardOutline;
        std::shared_ptr<Sprite> cardSprite;
        std::shared_ptr<Sprite> cardNotchedSprite;
    };

    explicit OverlayController(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Only registered panels are switched on and off.
    void RegisterPanel(GameObject& panel);
    RectTransform& Card() const { return *_widgets.card; }
    /// The scale at which a panel fits the canvas's width.
    float CardFit() const;

    /// The style is for panels on the card.
    void ShowPanel(GameObject& panel, const CardStyle& style = {});
    void Hide();

private:
    void OnDisable() override { _scaleIn.Cancel(); }

    /// Follows the window as it is resized.
    void OnLateFrame() override;

    void ActivateOnly(const GameObject* panel);
    void HideCard();
    void BringUpCard();
    void Dress(const CardStyle& style);

    Widgets _widgets;
    std::vector<Handle<GameObject>> _panels;
    CancellationSource _scaleIn;
    /// The scale that what is showing was given.
    float _fit = 1;
};

} // namespace tendrio::game
