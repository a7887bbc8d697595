#pragma once

#include <memory>

#include "game/core/services/IGhostStore.h"
#include "game/services/cloud/FenkBackend.h"

namespace tendrio::game {

/// The ghosts on the shared backend. It encodes and decodes the runs, and drops what is answered after Dispose.
class FirestoreGhostStore final : public IGhostStore, public Tracked {
public:
    explicit FirestoreGhostStore(std::shared_ptr<FenkBackend> fenk) : _fenk(std::move(fenk)) {}

    bool Available() const override { return _fenk->Ready(); }
    bool HasPublished(GameMode mode) const override;
    void Publish(const GhostRun& run, LeaderboardPeriod period, DoneCallback onDone) override;
    void Fetch(std::string_view uid, GameMode mode, LeaderboardPeriod period, FetchCallback onResult) override;
    void Dispose() override { EndLife(); }

private:
    std::shared_ptr<FenkBackend> _fenk;
};

} // namespace tendrio::game
