/*
 * Keeps a versus room as one document with a document for each player beneath it, and turns
 * snapshots of those into calls on the base class. Attach writes the player's document whole;
 * later writes merge into it, so the seat's fields and the run's fields share one record and a
 * write leaves alone what it does not name. One listener hears the whole collection, and
 * OnPlayersChanged picks the rival out of each snapshot. The player's own writes are not awaited
 * and their failures are dropped.
 */
#include "game/services/match/FirestoreMatchService.h"

#include <algorithm>

#include "platform/cloud/Client.h"

namespace tendrio::game {
namespace {

using cloud::DocumentSnapshot;
using cloud::Map;

constexpr ProgressKeys PlayerKeys{.score = "score",
                                  .alive = "alive",
                                  .attached = "attached",
                                  .anchorId = "anchorId",
                                  .finalScore = "final",
                                  .fingerprint = "fingerprint"};

Task<bool> CreateIn(cloud::Transaction& transaction, std::string path, Map meta) {
    // The look and the write belong to one transaction, so of two hosts who draw the same code
    // only one can find it free.
    if ((co_await transaction.Get(path)).Exists()) co_return false;
    transaction.Set(std::move(path), std::move(meta));
    co_return true;
}

} // namespace

FirestoreMatchService::FirestoreMatchService(std::shared_ptr<FenkBackend> fenk)
    : CloudMatchService(std::move(fenk), {"document database", "players already in it", SilenceTimeout}) {}

Task<bool> FirestoreMatchService::TryCreate(std::string code, Map meta) {
    return Documents().RunTransaction(
        [path = RoomPath(code), meta](cloud::Transaction& transaction) { return CreateIn(transaction, path, meta); });
}

Task<CloudMatchService::RoomSnapshot> FirestoreMatchService::ReadRoom(std::string code) {
    const DocumentSnapshot room = co_await Documents().Get(RoomPath(code));
    if (!room.Exists()) co_return RoomSnapshot{};
    const cloud::QuerySnapshot players = co_await Documents().List(PlayersPath(code));
    // Player documents are never removed, so somebody coming back finds their own still listed. It
    // must not count: their own and one other give 1.
    const auto isOther = [this](const DocumentSnapshot& player) { return player.Id() != Uid(); };
    co_return RoomSnapshot{room.data, static_cast<int>(std::ranges::count_if(players.documents, isOther))};
}

void FirestoreMatchService::Attach() {
    Map player = PlayerKeys.NewRound();
    player.insert(
        {{"name", SelfName()}, {"x", 0.0}, {"y", 0.0}, {"ready", 0}, {"updatedAt", cloud::ServerTimestamp{}}});
    cloud::IgnoreFailure(Documents().Set(OwnPath(), std::move(player)));
}

void FirestoreMatchService::Listen() {
    _listener = Documents().ListenToCollection(PlayersPath(RoomCode()),
                                               [this](const auto& players) { OnPlayersChanged(players); });
}

void FirestoreMatchService::WriteReady(int round) {
    // The fresh run goes out in the same write as the ready round, so no snapshot shows one
    // without the other.
    Map fields = PlayerKeys.NewRound();
    fields["ready"] = round;
    WriteOwn(std::move(fields));
}

void FirestoreMatchService::PublishProgress(const MatchProgress& progress) {
    WriteOwn(PlayerKeys.Sample(progress));
}

void FirestoreMatchService::PublishFinal(int finalScore) {
    WriteOwn(PlayerKeys.Final(finalScore));
}

void FirestoreMatchService::WriteOwn(Map fields) {
    if (!InMatch()) return;
    fields["updatedAt"] = cloud::ServerTimestamp{};
    cloud::IgnoreFailure(Documents().Merge(OwnPath(), std::move(fields)));
}

void FirestoreMatchService::OnPlayersChanged(const cloud::QuerySnapshot& players) {
    const auto rival =
        std::ranges::find_if(players.documents, [this](const auto& each) { return MayBeRival(each.Id()); });
    if (rival == players.documents.end()) return;
    // Taken before ApplySeat, whose handlers may leave the room or destroy the service. The run
    // must not be applied after that.
    const LifeSign staying = Staying();
    ApplySeat(rival->Id(), rival->data);
    if (staying) ApplyProgress(PlayerKeys.Read(rival->data), false);
}

} // namespace tendrio::game
