#pragma once

#include <array>
#include <string>

#include "game/ui/kit/Shaker.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// Asks for one to five stars, and sends who gives four or more to the store. After either answer the card fades, hides
/// itself and says so.
class RateUsView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 520;
    static constexpr float CardWidth = 360;
    static constexpr bool CardFrameless = true;
    static constexpr int StarCount = 5;

    struct Widgets {
        /// On the panel itself.
        Handle<CanvasGroup> canvasGroup;
        Handle<RectTransform> characterRect;
        Handle<Label> titleText;
        Handle<Label> subtitleEnjoyText;
        Handle<Label> subtitleRateText;
        Handle<RectTransform> starsContainer;
        /// The target graphic of each is its star.
        std::array<Handle<Button>, StarCount> starButtons;
        Handle<Button> laterBtn;
        Handle<Label> laterText;
        Handle<Button> rateBtn;
        Handle<Label> rateText;
    };

    struct StoreLinks {
        std::string appPage;
        /// Opened when the app's page cannot be.
        std::string frontPage;
    };

    RateUsView(Widgets widgets, StoreLinks store);

    Event<> OnLater;
    Event<int /*rating*/, bool /*openedStore*/> OnRateSubmitted;
    Event<> OnClose;

    /// 0 stands for no stars yet.
    void Show(int initialRating);
    int CurrentRating() const { return _rating; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnStarSelected(int star);
    void OnLaterPressed();
    void OnRatePressed();
    void OpenStore() const;

    void ApplyStrings();
    void PaintStars();
    RectTransform& Star(int index) const { return _widgets.starButtons[index]->Rt(); }
    float RestingScale(int index) const;

    /// Ends the running animation with the panel and the row of stars at rest.
    CancellationToken Interrupt();
    Task<> AnimateOpen(CancellationToken token);
    Task<> AnimateStarSelection(CancellationToken token);
    Task<> AnimateRateButton(bool alreadyShown, CancellationToken token);
    Task<> PromptForStars(CancellationToken token);
    Task<> StarAttractLoop(CancellationToken token);
    Task<> Close();

    Widgets _widgets;
    StoreLinks _store;
    Vector2 _characterHome;
    Shaker _starsShaker;
    int _rating = 0;
    bool _isClosing = false;
    float _bobTime = 0;
    /// Tells a late closing that the card has been shown again since.
    int _showings = 0;
    CancellationSource _animation;
    CancellationSource _attract;
};

} // namespace tendrio::game
