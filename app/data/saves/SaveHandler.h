#pragma once

#include <string>

#include "app/data/DocumentMapping.h"
#include "app/data/saves/SaveDataBlock.h"
#include "framework/core/signals/SignalEvent.h"

namespace tendrio::app {

class SaveService;

/// A save source: something that keeps one record of type `T` in one document. `ISaveLoad<>` is any such source.
template <class T = void>
class ISaveLoad;

template <>
class ISaveLoad<> {
public:
    virtual ~ISaveLoad() = default;

    /// The source raises it whenever its record has changed.
    SignalEvent<> OnSaveDirty;

    virtual cloud::Map WriteDocument() const = 0;
    /// Throws `MappingError`, and leaves the source as it is, for a document that does not fit the record.
    virtual void ReadDocument(const cloud::DocumentSnapshot& snapshot) = 0;
};

template <class T>
class ISaveLoad : public virtual ISaveLoad<> {
public:
    virtual T GetSaveData() const = 0;
    virtual void ApplySaveData(T data) = 0;

    cloud::Map WriteDocument() const final { return ToFields(GetSaveData()); }
    void ReadDocument(const cloud::DocumentSnapshot& snapshot) final {
        ApplySaveData(detail::ReadField<T>(snapshot.path, snapshot.data));
    }
};

/// Binds a source to its document. While it is hooked, which ends with its own life or the source's, every
/// `OnSaveDirty` puts the record into the save service's late batch.
class SaveHandler {
public:
    SaveHandler(ISaveLoad<>& source, std::string document);

    /// A source whose document is not in the block keeps its state.
    void Load(const SaveDataBlock& block) const;
    void Hook();
    void UnHook() { _hook = {}; }
    void Save() const;

private:
    ISaveLoad<>* _source;
    std::string _document;
    Handle<SaveService> _saveService;
    SignalEvent<>::ListenHandle _hook;
};

} // namespace tendrio::app
