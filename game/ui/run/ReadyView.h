#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/sim/GameMode.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The big word before a run, "ready" and then "drop", or a smaller prompt that breathes while the hero hangs and
/// waits. Taps go through it to the game.
class ReadyView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 200;
    static constexpr bool CardReadyStyle = true;

    struct Widgets {
        Handle<Label> readyModeTag;
        /// Its font size is that of the countdown.
        Handle<Label> readyLabel;
    };

    /// The scene's to change. A tap prompt is drawn smaller than the countdown, by `promptFontScale`, and may shrink
    /// further to fit, down to `promptMinFontScale` of that; each share counts between 0.1 and 1.
    struct Settings {
        float promptFontScale = 0.42f;
        float promptMinFontScale = 0.55f;
    };
    Settings settings;

    explicit ReadyView(Widgets widgets) : _widgets(widgets), _baseFontSize(widgets.readyLabel->FontSize()) {}

    static std::string DropText();

    /// May be called in every frame: only a new text is punched.
    void Populate(GameMode mode, bool dropping);
    void PopulatePrompt(GameMode mode, std::string_view promptKeyOrLiteral);

private:
    void OnCreate() override;
    void OnEnable() override { AnimateReady(_animation.Restart(DestroyToken())); }
    void OnDisable() override;

    void ApplyStrings();
    Task<> AnimateReady(CancellationToken token);
    Task<> Breathe(CancellationToken token);

    Widgets _widgets;
    float _baseFontSize;
    GameMode _mode = GameMode::Endless;
    bool _dropping = false;
    std::optional<std::string> _prompt;
    std::string _lastLabelText;
    bool _entranceRunning = false;
    CancellationSource _animation;
};

} // namespace tendrio::game
