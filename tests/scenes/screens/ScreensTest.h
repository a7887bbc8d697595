#pragma once

#include <fmt/core.h>

#include "game/core/services/NullAnalyticsService.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "scenes/screens/UiRoot.h"
#include "tests/support/PlayTest.h"
#include "tests/support/game/TestStore.h"

namespace tendrio::game {

/// The assembled screens with no driver behind them. The test calls the root as the driver would, and taps.
class ScreensTest : public PlayTest {
protected:
    using Lines = std::vector<std::string>;

    /// Notes "source>screen", with "!" after one that came up by itself.
    struct ScreenLog final : NullAnalyticsService {
        void ScreenShown(std::string_view screen, std::string_view source, bool automatic) override {
            lines.push_back(fmt::format("{}>{}{}", source, screen, automatic ? "!" : ""));
        }
        Lines lines;
    };

    ScreensTest() {
        ui.SetAnalytics(screens);
        ui.SetWallet(wallet);
    }

    /// From now on `Heard` has a line for each raising: the name, then the arguments, enums as their numbers.
    template <class... Args>
    void Listen(Event<Args...>& event, std::string name) {
        event.Subscribe(_listener, [this, name](Args... arguments) {
            _heard.push_back((name + ... + (" " + Spelled(arguments))));
        });
    }
    /// Since the last call.
    Lines Heard() { return std::exchange(_heard, {}); }
    Lines HeardOnTapping(std::string_view target) {
        Heard();
        Tap(target);
        return Heard();
    }
    /// Long enough for any card's entrance.
    void Settle() { Wait(1.5f); }

    GameObject& host = GameObject::Create("Game");
    FenkUIRoot& ui = AddScreens(host);
    std::shared_ptr<IWalletService> wallet = std::make_shared<PlayerPrefsWalletService>();
    std::shared_ptr<ScreenLog> screens = std::make_shared<ScreenLog>();

private:
    static FenkUIRoot& AddScreens(GameObject& parent) {
        GivenAStore();
        return scenes::AddUiRoot(parent);
    }
    static std::string Spelled(const LeaderboardEntry& entry) { return entry.id; }
    template <class T>
    static std::string Spelled(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<int>(value));
        } else {
            return fmt::format("{}", value);
        }
    }

    struct Listener : Tracked {
    } _listener;
    Lines _heard;
};

/// Listens to an event of the root under its own name.
#define LISTEN(event) Listen(ui.event, #event)

} // namespace tendrio::game
