#pragma once

#include <optional>

#include "platform/async/Cancellation.h"

namespace tendrio {

/// Hands its owner one token at a time. Taking another cancels the operation that still runs; the source of one that
/// ended normally serves again.
class CancellationTokenRecycler : public Tracked {
public:
    /// Gives the token back at the end of its life; that cancels nothing.
    class [[nodiscard]] Handle {
    public:
        Handle(CancellationTokenRecycler& recycler, CancellationToken token)
            : _recycler(recycler), _token(std::move(token)) {}
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle() { Dispose(); }

        const CancellationToken& Token() const { return _token; }
        void Dispose();

    private:
        tendrio::Handle<CancellationTokenRecycler> _recycler;
        CancellationToken _token;
    };

    /// Every token is cancelled with `link`.
    explicit CancellationTokenRecycler(CancellationToken link = {}) : _link(std::move(link)) {}

    CancellationToken Take();
    /// Any token but the present one is ignored.
    void Return(const CancellationToken& token);
    Handle Lease() { return {*this, Take()}; }

    /// Cancels a running lease, and keeps an idle source.
    void Clean();
    void Cancel();

private:
    CancellationToken _link;
    std::optional<CancellationSource> _source;
    bool _leased = false;
};

} // namespace tendrio
