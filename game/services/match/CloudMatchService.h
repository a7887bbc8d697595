#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/services/IMatchService.h"
#include "game/services/cloud/FenkBackend.h"
#include "game/services/match/RoomRecords.h"

namespace tendrio::game {

/// The rules of a versus room, whichever database holds it: codes, who may join, who the rival is, when a round starts
/// and when the rival's run has ended. A subclass reads and writes the records and tells this class what it hears. Who
/// won is for the driver to decide.
///
/// An event's handler may leave the room, or dispose of or destroy the service. Dispose ends the routines under way.
class CloudMatchService : public IMatchService, public Tracked {
public:
    /// Without the letters and digits that look alike.
    static constexpr std::string_view CodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    static constexpr int CodeLength = 4;
    static constexpr int CreateAttempts = 5;
    static constexpr int MaxSeats = 2;
    static constexpr char RoomFullMessage[] = "Sorry. Room is full.";

    bool InMatch() const final { return _stay != nullptr; }
    std::string RoomCode() const final { return _stay ? _stay->code : ""; }
    int Seed() const final { return _settings.seed; }
    std::string OpponentName() const final { return _stay ? _stay->rivalName : ""; }
    GameMode Mode() const final { return _settings.mode; }
    bool OpponentPresent() const final { return _stay && _stay->rivalUid; }
    int Round() const final { return _stay ? _stay->round : 0; }

    void CreateMatch(GameMode mode, CreateCallback onReady) final;
    void JoinMatch(std::string_view code, JoinCallback onReady) final;
    void SetReady(int round) override;
    void Leave() final;
    void Tick(float dt) final;
    void Dispose() final;

protected:
    /// The words and the patience that differ between the databases.
    struct Traits {
        const char* databaseName;
        /// Follows a count, in the log line of a refused join.
        const char* occupantsPhrase;
        float silenceTimeout;
    };

    /// A room as it was read before joining. `meta` is null when there is no such room.
    struct RoomSnapshot {
        cloud::Value meta;
        int otherPlayers = 0;
    };

    enum class SeatCheck { Kept, Lost, LeftMeanwhile };

    CloudMatchService(std::shared_ptr<FenkBackend> fenk, Traits traits) : _fenk(std::move(fenk)), _traits(traits) {}

    /// These two throw `CloudError`. The first tells whether the code was still free.
    virtual Task<bool> TryCreate(std::string code, cloud::Map meta) = 0;
    virtual Task<RoomSnapshot> ReadRoom(std::string code) = 0;
    /// Writes the player's records in the room.
    virtual void Attach() = 0;
    /// Whether a joiner may keep the seat just taken. One that is lost has been given back.
    virtual Task<SeatCheck> VerifySeat() { return CompletedTask(SeatCheck::Kept); }
    virtual void Listen() = 0;
    /// Also called outside a room.
    virtual void Detach() = 0;
    virtual void WriteReady(int round) = 0;
    virtual void WithdrawReady() = 0;

    const FenkBackend& Backend() const { return *_fenk; }
    const std::string& Uid() const { return _fenk->Uid(); }
    std::string SelfName() const { return _fenk->HasUsername() ? _fenk->Username() : "Player"; }
    static std::string RoomPath(std::string_view code);

    /// The rest is for use inside a room. This turns false when the player leaves it.
    LifeSign Staying() const { return _stay->Life(); }
    const std::optional<std::string>& RivalUid() const { return _stay->rivalUid; }
    /// The rival, or anybody else while there is none.
    bool MayBeRival(const std::string& uid) const { return uid != Uid() && RivalUid().value_or(uid) == uid; }

    /// A record with the rival's "name" and "ready". The first one heard makes its player the rival.
    void ApplySeat(const std::string& uid, const cloud::Value& seat);
    void ApplyProgress(const MatchProgress& progress, bool disconnected);
    void LoseRival();
    /// The player's own connection, not the rival's: the round under way is nobody's. Once until it is back.
    void LoseConnection();
    /// Since the connection was lost, nothing heard of the room tells whether it is still there.
    bool ConnectionWasLost() const { return _stay->connectionLost; }
    /// The connection is back, in a room that is still there.
    void RegainConnection();
    /// The room ended with the server while the connection was lost. The subclass has let go of its records.
    void LoseRoom();
    /// Counts from round 1 again, as whoever has just sat down does.
    void RestartRounds();

private:
    /// All that lasts from taking a seat until leaving.
    struct Stay : Tracked {
        std::string code;
        std::optional<std::string> rivalUid;
        /// Kept after the rival has left, for the card that says so.
        std::string rivalName;

        int round = 0;
        int readyRound = 0;
        int rivalReadyRound = 0;

        /// From a round's start until the rival's end has been reported.
        bool rivalRunning = false;
        /// From a lost connection until the room has been found again, or gone.
        bool connectionLost = false;
        int rivalScore = 0;
        float silentSeconds = 0;
    };

    bool IsConnected() const { return IsAlive() && _fenk->Ready() && _fenk->Db(); }
    Task<> Create(RoomSettings settings, CreateCallback onReady);
    Task<> Join(std::string code, JoinCallback onReady);
    ErrorText RefusalOf(const std::string& code, const RoomSnapshot& room) const;
    void TakeSeat(std::string code, RoomSettings settings);
    std::string Explain(const cloud::CloudError& error, std::string_view action) const;

    void StandDown();
    void TryStartRound();
    void ReportRivalFinished(int score, bool disconnected);

    std::shared_ptr<FenkBackend> _fenk;
    const Traits _traits;
    RoomSettings _settings;
    std::unique_ptr<Stay> _stay;
};

} // namespace tendrio::game
