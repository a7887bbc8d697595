/*
 * Holds the cloud client once it arrives and throws for callers that ask earlier.
 */
#include "app/backend/BackendService.h"

#include "app/startup/BackendStartup.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {

void BackendService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

Task<> BackendService::Initialize() {
    return IsInitialized() ? CompletedTask() : GetComponent<BackendStartup>()->Run();
}

const BackendService::FirebaseData& BackendService::Firebase() const {
    if (!_firebase) throw std::logic_error("The cloud is not ready yet");
    return *_firebase;
}

void BackendService::UseCloud(cloud::Client& client) {
    // Stored before the flag is set, because Set runs the waiting actions at once and they may
    // call Firebase().
    _firebase = FirebaseData{client};
    _firebaseReady.Set();
}

} // namespace tendrio::app
