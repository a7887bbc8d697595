#pragma once

#include "framework/injection/DependencyInjector.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

/// The start-up's place for seeding the document cache from a bundled file. No build ships one: the server's first
/// answer fills the cache.
class FirestoreBundleService : public Component, public IBindDependency {
public:
    Task<> Initialize(const CancellationToken&) { return CompletedTask(); }

    void BindDependencies() override { DependencyLocator::BindBehaviour(this); }
};

} // namespace tendrio::app
