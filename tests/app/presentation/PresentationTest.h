/*
 * Sets up a bootstrap system that holds a single service template, launches into a scene that the
 * caller fills, and hands back the running service from the locator.
 */
#pragma once

#include "framework/bootstrap/BootstrapSystem.h"
#include "framework/injection/DependencyHooks.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scenes.h"
#include "scenes/app/AppServices.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/PlayTest.h"

namespace tendrio::app {

/// Starts the app with one service, on a scene of the test's own. The scene "Empty" is there to leave it for.
class PresentationTest : public PlayTest {
protected:
    template <class Service>
    Service& LaunchService(Template service, std::function<void()> scene = [] {}) {
        // Captures by copy, so that running it does not depend on this call's arguments still
        // being alive.
        const auto install = [=] {
            const auto system = std::make_shared<BootstrapSystem>();
            system->Objects = {service};
            // Each load gives out the same system object, the one that lists the service.
            Resources::Register<BootstrapSystem>(BootstrapSystem::ResourceName, [system] { return system; });
            BootstrapSystem::Install();
            Scenes::Register("First", [scene] {
                scene();
                // Comes after the caller's objects, so they exist when the hook is created.
                SceneDependencyHook::Create();
            });
            Scenes::Register("Empty", [] {});
        };
        Launch({install, "First"});
        return DependencyLocator::Resolve<Service>();
    }

    void LeaveScene() {
        // Runs frames until the load is done, so callers can check at once what outlived the
        // scene.
        const auto load = Scenes::LoadAsync("Empty");
        WaitUntil("the scene is gone", [&] { return load->IsDone(); });
    }
};

} // namespace tendrio::app
