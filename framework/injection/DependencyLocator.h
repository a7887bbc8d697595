#pragma once

#include <stdexcept>

#include "framework/core/async/AsyncExtensions.h"
#include "framework/injection/DependencySource.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/base/TypeName.h"

namespace tendrio {

/// Where the app's services find each other: one slot for each type, holding one source. A later registration wins,
/// with a warning. Store a resolved component as a Handle: `_save = DependencyLocator::Resolve<SaveService>();`.
class DependencyLocator {
public:
    template <class T>
    static void RegisterSource(std::shared_ptr<DependencySource<T>> source) {
        if (Slot<T>()) Log::Warning("An {0} Dependency is Already Registered", TypeName<T>());
        Slot<T>() = std::move(source);
    }
    template <class T>
    static void RegisterSingle(std::shared_ptr<T> instance) {
        RegisterSource<T>(std::make_shared<SingleDependencySource<T>>(std::move(instance)));
    }
    /// For a component: the slot keeps its memory, also after it is destroyed.
    template <std::derived_from<Component> T>
    static void RegisterSingle(T& component) {
        RegisterSingle(std::static_pointer_cast<T>(component.shared_from_this()));
    }
    template <class T>
    static void RegisterLazy(DependencySource<T>::Factory factory) {
        RegisterSource<T>(std::make_shared<LazyDependencySource<T>>(std::move(factory)));
    }
    template <class T>
    static void RegisterTransient(DependencySource<T>::Factory factory) {
        RegisterSource<T>(std::make_shared<TransientDependencySource<T>>(std::move(factory)));
    }

    /// Registers a component until it is destroyed; its slot is emptied then, whatever that holds.
    template <std::derived_from<Component> T>
    static void BindBehaviour(T* component) {
        if (!component || !component->IsAlive())
            return Log::Error("Can't Bind ({0}) as a Component Dependency", TypeName<T>());
        RegisterSingle(*component);
        AsyncExtensions::GetActiveDestroyCancellationToken(component).RegisterForGood(UnregisterSource<T>);
    }

    template <class T>
    static void UnregisterSource() {
        Slot<T>().reset();
    }

    /// These three throw std::invalid_argument for an empty slot.
    template <class T>
    static DependencySource<T>& GetSource() {
        if (!Slot<T>()) ThrowMissing<T>();
        return *Slot<T>();
    }
    /// Shares ownership, which a transient service needs.
    template <class T>
    static std::shared_ptr<T> ResolveShared() {
        return GetSource<T>().Resolve();
    }
    template <class T>
    static T& Resolve() {
        if (T* service = TryResolve<T>()) return *service;
        ThrowMissing<T>();
    }

    /// Null for an empty slot, and for a source that gives nothing.
    template <class T>
    static T* TryResolve() {
        if (!Slot<T>()) return nullptr;
        const std::shared_ptr<T> service = ResolveShared<T>();
        if (service.use_count() == 1)
            throw std::logic_error(fmt::format("Nothing Keeps The {0}: Use ResolveShared", TypeName<T>()));
        return service.get();
    }

private:
    template <class T>
    [[noreturn]] static void ThrowMissing() {
        throw std::invalid_argument(fmt::format("No Dependency Source Registered For Type ({0})", TypeName<T>()));
    }

    template <class T>
    struct Storage {
        std::shared_ptr<DependencySource<T>> source;
    };
    template <class T>
    static std::shared_ptr<DependencySource<T>>& Slot() {
        return ProcessState<Storage<T>>().source;
    }
};

} // namespace tendrio
