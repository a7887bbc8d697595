#pragma once

#include <memory>

#include "app/config/gate/Version.h"
#include "app/data/RuntimePlatformData.h"
#include "framework/core/collections/KeyValueList.h"
#include "framework/injection/DependencyInjector.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/cloud/Listener.h"
#include "platform/cloud/Snapshot.h"
#include "platform/device/Localization.h"

namespace tendrio::app {

enum class PlatformState { Valid, VersionOutdated, RuntimeUpdated, Maintenance };

/// The document "config/platform".
struct PlatformConfigData {
    struct OperatingSystemData {
        std::optional<Version> MinimumVersion;
        bool Maintenance = false;

        static void MapFields(auto& self, auto field) {
            field("MinimumVersion", self.MinimumVersion);
            field("Maintenance", self.Maintenance);
        }
    };

    OperatingSystemData Android, IOS;
    /// The server's generation. Changing it sends every running app back to a fresh start.
    int Runtime = 0;

    /// The desktop stands in for Android.
    const OperatingSystemData& Current() const { return Android; }

    static void MapFields(auto& self, auto field) {
        field("Android", self.Android);
        field("IOS", self.IOS);
        field("Runtime", self.Runtime);
    }
};

/// The gate: it decides whether this build may run, at start-up and at each change of "config/platform". When it may
/// not, the gate leaves the level, tells the player why, and quits. There is no way back.
class PlatformService : public Component, public IBindDependency {
public:
    RuntimePlatformData<std::string> StoreURL;
    FallbackKeyValueSelect<PlatformState, LocalizedString> StateLocalizations;

    /// True when the app may go on. It needs the configuration cache, and throws for a malformed document.
    bool Initialize();
    PlatformState CheckState() const;
    void OpenStore() const;

    void BindDependencies() override { DependencyLocator::BindBehaviour(this); }

private:
    bool ProcessValidity();
    void DocumentChangeCallback(const cloud::DocumentSnapshot& snapshot);
    Task<> UpdateProcedure(PlatformState state);

    PlatformConfigData _config;
    /// As it was at start-up.
    int _runtime = 0;
    Version _appVersion;
    std::unique_ptr<cloud::Listener> _documentListener;
};

} // namespace tendrio::app
