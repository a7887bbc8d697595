#pragma once

#include "game/services/match/CloudMatchService.h"
#include "platform/cloud/DocumentClient.h"

namespace tendrio::game {

/// Versus rooms in the document database, for a host without a realtime one; the game itself uses RealtimeMatchService.
/// Nothing here is ever removed and no lost connection is noticed, so a rival who leaves can only fall silent.
///
///     matches/{code}                 seed, mode and host; written once
///     matches/{code}/players/{uid}   name, the round that the player is ready for, and the run of the present round
class FirestoreMatchService final : public CloudMatchService {
public:
    static constexpr float SilenceTimeout = 6;

    explicit FirestoreMatchService(std::shared_ptr<FenkBackend> fenk);

    void PublishProgress(const MatchProgress& progress) override;
    void PublishFinal(int finalScore) override;

private:
    Task<bool> TryCreate(std::string code, cloud::Map meta) override;
    Task<RoomSnapshot> ReadRoom(std::string code) override;
    void Attach() override;
    void Listen() override;
    void Detach() override { _listener.reset(); }
    void WriteReady(int round) override;
    void WithdrawReady() override { WriteOwn({{"ready", 0}}); }

    /// Does nothing outside a room.
    void WriteOwn(cloud::Map fields);
    void OnPlayersChanged(const cloud::QuerySnapshot& players);

    cloud::DocumentClient& Documents() const { return *Backend().Db(); }
    static std::string PlayersPath(std::string_view code) { return RoomPath(code) + "/players"; }
    std::string OwnPath() const { return PlayersPath(RoomCode()) + "/" + Uid(); }

    std::unique_ptr<cloud::Listener> _listener;
};

} // namespace tendrio::game
