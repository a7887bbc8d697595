/*
 * Ties a save source to one document: Load fills the source from a block, and Hook or Save passes
 * its record to the save service.
 */
#include "app/data/saves/SaveHandler.h"

#include "app/data/saves/SaveService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

// The service is resolved here, so it must be bound before the first handler is made.
SaveHandler::SaveHandler(ISaveLoad<>& source, std::string document)
    : _source(&source), _document(std::move(document)), _saveService(DependencyLocator::Resolve<SaveService>()) {}

void SaveHandler::Load(const SaveDataBlock& block) const {
    if (const auto* snapshot = block.TryGetSnapshot(_document)) _source->ReadDocument(*snapshot);
}

void SaveHandler::Hook() {
    // By value, since the handler may be moved while it is hooked.
    _hook = _source->OnSaveDirty.Listen(
        [service = _saveService, source = _source, document = _document] { service->Save(*source, document); });
}

void SaveHandler::Save() const {
    _saveService->Save(*_source, _document);
}

} // namespace tendrio::app
