#pragma once

/// The one place for process-wide state, so that a test can start the app many times in one process. Use it in place of
/// a mutable static. For the main thread only.
namespace tendrio {

namespace detail {
void OnProcessReset(void (*reset)());
}

/// The one `T`, made on first use. Give each user a struct of its own.
template <class T>
T& ProcessState() {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        // The pointer stands during the destructor, which may well come back here.
        detail::OnProcessReset([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

/// Destroys all such state, newest first. The engine does this when it shuts down.
void ResetProcessState();

} // namespace tendrio
