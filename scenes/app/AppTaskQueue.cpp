/*
 * Wraps the gameplay task queue service in a template whose builder adds that one component and
 * nothing else.
 */
#include "app/presentation/tasks/GameplayTaskQueueService.h"
#include "platform/scene/GameObject.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {

Template GameplayTaskQueueTemplate() {
    return {"Gameplay Task Queue", [](GameObject& root) { root.AddComponent<app::GameplayTaskQueueService>(); }};
}

} // namespace tendrio::scenes
