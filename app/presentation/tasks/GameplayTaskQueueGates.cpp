/*
 * Ties holds on the task queue to scene events, so that a menu counts as a consumer while it is
 * up.
 */
#include "app/presentation/tasks/GameplayTaskQueueGates.h"

#include "framework/injection/DependencyLocator.h"
#include "framework/ui/UIMenu.h"

namespace tendrio::app {

void GameplayTaskQueueGate::InjectDependencies() {
    _service = DependencyLocator::Resolve<GameplayTaskQueueService>();
}

void GameplayTaskQueueMenuConsumer::OnFirstFrame() {
    const Handle menu = GetComponent<UIMenu>();
    menu->OnShowStart.Register({*this, &GameplayTaskQueueMenuConsumer::Reserve});
    menu->OnHideStart.Register({*this, &GameplayTaskQueueMenuConsumer::Free});
    // Covers a menu shown before the registration above. A repeated Reserve replaces the hold, so
    // the count does not grow.
    if (menu->DisplayState() == UIElement::DisplayStateMode::Shown) Reserve();
}

} // namespace tendrio::app
