#pragma once

#include <memory>
#include <stdexcept>

#include "app/startup/loading/LoadingOperation.h"
#include "app/startup/loading/LoadingScreen.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class LoadingBusyError : public std::logic_error {
public:
    LoadingBusyError() : std::logic_error("A loading operation is already running") {}
};

/// Runs one operation at a time behind the loading screen. However it ends, the screen goes and the next may begin.
class LoadingService : public Component, public IBindDependency, public IPreCache {
public:
    Handle<LoadingScreen> Screen;

    /// Null while idle.
    const ILoadingOperation* Current() const { return _current.get(); }
    Task<> Load(std::shared_ptr<ILoadingOperation> operation);

    void BindDependencies() override;
    void PreCache() override { Screen->SetActive(false); }

private:
    std::shared_ptr<ILoadingOperation> _current;
};

} // namespace tendrio::app
