#pragma once

#include "platform/base/Log.h"

/// Wiring takes two steps: first everybody registers in the locator, then everybody resolves what it uses.
namespace tendrio {

class IBindDependency {
public:
    virtual ~IBindDependency() = default;
    virtual void BindDependencies() = 0;
};

class IInjectDependency {
public:
    virtual ~IInjectDependency() = default;
    virtual void InjectDependencies() = 0;
};

namespace DependencyInjector {

/// An exception is logged, and leaves the subject partly injected.
inline void Inject(IInjectDependency& subject) {
    Log::Exceptions([&] { subject.InjectDependencies(); });
}

} // namespace DependencyInjector
} // namespace tendrio
