#pragma once

#include "app/backend/AuthenticationService.h"
#include "app/startup/levels/LevelsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/scene/Application.h"
#include "tests/play/GameTest.h"

namespace tendrio::app {

/// The fixture of tests that run the whole app, from its first scene and against the real server's core. Prepare
/// `Cloud()`, call `LaunchAppToMenu()`, and play; after `Restart()`, `WaitUntilLoaded()`.
class AppTest : public game::GameTest {
protected:
    template <class Service>
    static Service& The() {
        return DependencyLocator::Resolve<Service>();
    }

    /// Begins to load the sample level in place of the game, which is quicker; so does every restart.
    void LaunchAppOnSample() {
        beforeStart = [earlier = beforeStart] {
            if (earlier) earlier();
            Application::Get().AfterFirstScene.Subscribe([] { The<LevelsService>().CurrentIndex = 1; });
        };
        LaunchApp();
    }

    /// The player's document as the server has it, such as "global/prefs"; null when there is none.
    cloud::Value Saved(const std::string& document) {
        WaitUntil("the saves are sent", [] { return cloud::Default().Documents().PendingSaveCount() == 0; });
        return Cloud().Operator().Get("users/" + The<AuthenticationService>().UserID() + "/" + document);
    }

    /// The message of the popup that comes next, which is dismissed.
    std::string DismissPopup() {
        WaitUntilTappable("InfoPopup/AcceptButton");
        std::string message = TextOf("InfoPopup/Message");
        TapWhenReady("InfoPopup/AcceptButton");
        return message;
    }
};

} // namespace tendrio::app
