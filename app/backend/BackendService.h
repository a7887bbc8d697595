#pragma once

#include <optional>

#include "app/backend/Readiness.h"
#include "app/backend/TimingProperty.h"
#include "app/config/BuildEnvironment.h"
#include "app/config/LocalGameError.h"
#include "framework/core/collections/KeyValueList.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/cloud/Client.h"
#include "platform/device/Localization.h"

namespace tendrio::app {

/// The hub of all that needs the cloud: how far the start-up has come, the cloud's clients, the app's clock and the
/// words for its errors. The stages themselves are `BackendStartup`'s, on the same object. The game never calls it.
class BackendService : public Component, public IBindDependency {
public:
    struct FirebaseData {
        Handle<cloud::Client> App;

        cloud::DocumentClient& Firestore() const { return App->Documents(); }
        cloud::AuthClient& Auth() const { return App->Auth(); }
        cloud::RemoteConfigClient& RemoteConfig() const { return App->RemoteConfig(); }
    };

    struct ApplicationPauseReport {
        /// True on the way to the background, false on the way back.
        bool Pause = false;

        bool operator==(const ApplicationPauseReport&) const = default;
    };

    TimingProperty Timing;
    FallbackKeyValueSelect<LocalGameError, LocalizedString> ErrorLocalizations;
    SignalEvent<ApplicationPauseReport> ApplicationPauseEvent;

    static BuildEnvironmentType Environment() { return BuildEnvironment(); }

    /// Runs the start-up, or what an earlier call left undone of it; one call at a time. It never ends when the
    /// platform gate refuses this build.
    Task<> Initialize();

    bool IsInitialized() const { return _initialized.IsReady(); }
    SignalEvent<>& OnInitialize() { return _initialized.OnReady; }
    void SchedulePostInitializationAction(Delegate<void()> action) { _initialized.Schedule(std::move(action)); }

    bool IsFirebaseReady() const { return _firebaseReady.IsReady(); }
    SignalEvent<>& OnFirebaseReady() { return _firebaseReady.OnReady; }
    void SchedulePostFirebaseAction(Delegate<void()> action) { _firebaseReady.Schedule(std::move(action)); }
    /// Throws std::logic_error until the cloud stage has passed.
    const FirebaseData& Firebase() const;

    void BindDependencies() override;

private:
    friend class BackendStartup;

    void OnAttach() override { Timing.SetReference(*this); }
    void OnFrame() override { Timing.Tick.Update(); }
    void OnPause(bool paused) override { ApplicationPauseEvent.Invoke({paused}); }

    void UseCloud(cloud::Client& client);

    std::optional<FirebaseData> _firebase;
    Readiness _firebaseReady, _initialized;
};

} // namespace tendrio::app
