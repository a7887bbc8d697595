#pragma once

#include "platform/audio/AudioSource.h"

namespace tendrio::app {

class AudioService;

/// One source of the audio service's pool, on the same object as it.
class AudioSourceEntry : public Component {
public:
    AudioSource& Source() const { return *_source; }

    /// The source follows `target` until it is freed.
    void ConstraintPosition(Transform& target, Vector3 offset) const;
    void FreePosition() const;

    /// Changes whenever the source goes back to the pool.
    int Turn() const { return _turn; }
    void EndTurn();

private:
    void OnAttach() override;

    Handle<AudioSource> _source;
    int _turn = 0;
};

/// A claim on a pooled source. It is a plain value, which lasts until it or a copy is disposed; later disposals do
/// nothing, whoever has the source by then.
class AudioEntryReservation {
public:
    AudioEntryReservation() = default;
    AudioEntryReservation(AudioService& service, AudioSourceEntry& entry);

    bool IsHeld() const { return _entry && _entry->Turn() == _turn; }
    AudioSourceEntry& Entry() const { return *_entry; }
    AudioSource& Source() const { return _entry->Source(); }

    void Dispose() const;
    void DisposeWith(Component& owner) const;
    /// In seconds of game time.
    void DisposeAfterDuration(float duration) const;
    void DisposeAfterPlayback() const;

    void ConstraintPosition(Transform& target, Vector3 offset) const { _entry->ConstraintPosition(target, offset); }
    void FreePosition() const { _entry->FreePosition(); }

private:
    Handle<AudioService> _service;
    Handle<AudioSourceEntry> _entry;
    int _turn = 0;
};

} // namespace tendrio::app
