/*
 * Lends pooled audio sources through reservations that can be copied and can outlive their turn. A
 * reservation notes the entry's turn when it is made, and each way to dispose checks that it is
 * still held, so a late or repeated disposal leaves the entry's next user alone.
 */
#include "app/presentation/audio/AudioEntryReservation.h"

#include "app/presentation/audio/AudioService.h"
#include "framework/core/async/AsyncExtensions.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {

void AudioSourceEntry::OnAttach() {
    _source = Owner().AddComponent<AudioSource>();
}

void AudioSourceEntry::ConstraintPosition(Transform& target, Vector3 offset) const {
    Owner().GetOrAddComponent<PositionConstraint>().Follow(target, offset);
}

void AudioSourceEntry::FreePosition() const {
    if (auto* constraint = GetComponent<PositionConstraint>()) constraint->Release();
}

void AudioSourceEntry::EndTurn() {
    // A reservation made in turn 3 no longer matches once this makes it 4.
    ++_turn;
    Source().Stop();
    Source().SetClip(nullptr);
    FreePosition();
}

AudioEntryReservation::AudioEntryReservation(AudioService& service, AudioSourceEntry& entry)
    : _service(service), _entry(entry), _turn(entry.Turn()) {}

void AudioEntryReservation::Dispose() const {
    if (IsHeld()) _service->Pool.Return(*_entry);
}

void AudioEntryReservation::DisposeWith(Component& owner) const {
    // Captured by value, as this reservation may be gone when the owner is destroyed; Dispose
    // checks only then whether the entry is still held.
    AsyncExtensions::GetActiveDestroyCancellationToken(owner).RegisterForGood([copy = *this] { copy.Dispose(); });
}

void AudioEntryReservation::DisposeAfterDuration(float duration) const {
    if (IsHeld()) _service->Recycler.ScheduleWithDuration(*this, duration);
}

void AudioEntryReservation::DisposeAfterPlayback() const {
    if (IsHeld()) _service->Recycler.ScheduleWithPlayback(*this);
}

} // namespace tendrio::app
