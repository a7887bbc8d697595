/*
 * Translates between playable runs and the text payloads that the backend stores. Publishing
 * encodes a run and hands it over with its score; fetching decodes the record and puts the owner's
 * details on the run. Callbacks are wrapped before they reach the backend.
 */
#include "game/services/cloud/FirestoreGhostStore.h"

#include "game/core/ghosts/GhostRunCodec.h"
#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/UntilDisposed.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

using CloudDocuments::FieldFor;

std::optional<GhostRun> Decode(const FenkBackend::GhostRecord& record) {
    std::optional<GhostRun> run = GhostRunCodec::TryDecode(record.data);
    if (!run) {
        Log::Warning("[Ghosts] could not decode the stored run for {}.", record.name);
        return std::nullopt;
    }
    // The record's owner replaces whatever the payload says. Its score does so only when positive:
    // a record with 0 leaves a decoded 1200 as it is.
    run->ownerUid = record.uid;
    run->ownerName = record.name;
    if (record.score > 0) run->score = record.score;
    return run;
}

} // namespace

bool FirestoreGhostStore::HasPublished(GameMode mode) const {
    return mode == GameMode::TimeTrial ? _fenk->HasGhostTimeTrial() : _fenk->HasGhostEndless();
}

void FirestoreGhostStore::Publish(const GhostRun& run, LeaderboardPeriod period, DoneCallback onDone) {
    // A run that is not playable or cannot be encoded is answered with false here, before the
    // backend is asked.
    auto payload = run.IsPlayable() ? GhostRunCodec::Encode(run) : std::nullopt;
    if (!payload) return Answer(onDone, false);
    _fenk->PublishGhost(FieldFor(run.mode), std::move(*payload), run.score, period == LeaderboardPeriod::Weekly,
                        UntilDisposed(*this, onDone));
}

void FirestoreGhostStore::Fetch(std::string_view uid, GameMode mode, LeaderboardPeriod period, FetchCallback onResult) {
    // A record that does not decode is answered as no run, with the error passed on unchanged; the
    // cause is only in the log.
    const auto onRecord = [onResult](const std::optional<FenkBackend::GhostRecord>& record, const ErrorText& error) {
        Answer(onResult, record ? Decode(*record) : std::nullopt, error);
    };
    _fenk->FetchGhost(std::string(uid), FieldFor(mode), period == LeaderboardPeriod::Weekly,
                      WhileAlive(*this, onRecord));
}

} // namespace tendrio::game
