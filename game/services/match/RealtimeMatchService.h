#pragma once

#include "game/services/match/CloudMatchService.h"
#include "platform/cloud/RoomClient.h"

namespace tendrio::game {

/// The game's versus rooms, in the realtime database. Each player writes only their own records and listens to the
/// other's. When a connection is lost the server closes that player's live record and removes the seat.
///
///     matches/{code}/meta          seed, mode and host; written once
///     matches/{code}/seats/{uid}   name, the round that the player is ready for, and when they sat down
///     matches/{code}/live/{uid}    the run of the present round
class RealtimeMatchService final : public CloudMatchService {
public:
    static constexpr float SilenceTimeout = 10;

    explicit RealtimeMatchService(std::shared_ptr<FenkBackend> fenk);
    ~RealtimeMatchService() override;

    void SetReady(int round) override;
    void PublishProgress(const MatchProgress& progress) override;
    void PublishFinal(int finalScore) override;

private:
    Task<bool> TryCreate(std::string code, cloud::Map meta) override;
    Task<RoomSnapshot> ReadRoom(std::string code) override;
    void Attach() override;
    Task<SeatCheck> VerifySeat() override;
    void Listen() override;
    void Detach() override;
    void WriteReady(int round) override;
    void WithdrawReady() override;

    void WriteSeat();
    void UpdateLive(cloud::Map fields);
    /// Whether the server is to close the live record when the connection is lost.
    void SetLiveGuarded(bool guarded);
    /// None when the read fails.
    Task<std::optional<cloud::Value>> ReadSeats();

    void OnSeatChanged(const std::string& uid, const cloud::Value& seat);
    void OnSeatRemoved(const std::string& uid, const cloud::Value& seat);
    /// Once the connection is back after a loss: a room that ended with its server is no rival leaving.
    Task<> FindRoomAgain();
    void LoseRivalSeat();
    Task<> AdoptRemainingSeat();
    void OnLiveChanged(const std::string& uid, const cloud::Value& record);

    cloud::RoomClient& Rooms() const { return *Backend().Rtdb(); }
    std::string SeatsPath() const { return RoomPath(RoomCode()) + "/seats"; }
    std::string LivePath() const { return RoomPath(RoomCode()) + "/live"; }
    std::string OwnSeatPath() const { return SeatsPath() + "/" + Uid(); }
    std::string OwnLivePath() const { return LivePath() + "/" + Uid(); }

    std::unique_ptr<cloud::ChildListener> _seatsListener;
    std::unique_ptr<cloud::ChildListener> _liveListener;
    Subscription _connectionWatch;
    Subscription _reconnectionWatch;
    bool _liveGuarded = false;
    /// The server removed the player's seat during an outage.
    bool _seatLost = false;
    /// The rival's seat was heard gone before the room was found again after an outage.
    bool _rivalSeatLostMeanwhile = false;
};

} // namespace tendrio::game
