#include "framework/core/async/CancellationTokenRecycler.h"

namespace tendrio {

void CancellationTokenRecycler::Handle::Dispose() {
    if (const auto recycler = std::exchange(_recycler, nullptr)) recycler->Return(_token);
}

CancellationToken CancellationTokenRecycler::Take() {
    Clean();
    if (!_source) _source = CancellationSource::Linked(_link);
    _leased = true;
    return _source->Token();
}

void CancellationTokenRecycler::Return(const CancellationToken& token) {
    if (_source && _source->Token() == token) _leased = false;
}

void CancellationTokenRecycler::Clean() {
    if (_leased) Cancel();
}

void CancellationTokenRecycler::Cancel() {
    _leased = false;
    // Dropped first, so that a callback which takes a new lease gets a live token and keeps it.
    if (const auto source = std::exchange(_source, std::nullopt)) source->Cancel();
}

} // namespace tendrio
