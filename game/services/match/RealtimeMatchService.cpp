/*
 * Splits what a player shares into a seat, which tells who is in the room and ready for which
 * round, and a live record, which carries the run. Child listeners feed the rival's changes in
 * both to the base class, while orders left with the server close the live record and remove the
 * seat if the connection breaks. Server stamps settle who keeps a contested seat. After an outage,
 * FindRoomAgain first finds out whether the room still exists, and only then does a rival's
 * missing seat count as leaving. Code that goes on after an await or an event takes a LifeSign
 * beforehand, because the stay may have ended meanwhile.
 */
#include "game/services/match/RealtimeMatchService.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/base/Log.h"
#include "platform/cloud/Client.h"

namespace tendrio::game {
namespace {

using cloud::IgnoreFailure;
using cloud::Map;
using cloud::ServerTimestamp;
using cloud::Value;

constexpr ProgressKeys LiveKeys{
    .score = "s", .alive = "a", .attached = "at", .anchorId = "an", .finalScore = "fin", .fingerprint = "fp"};

Map NewRoundFields() {
    Map fields = LiveKeys.NewRound();
    // An update keeps the fields it does not name, so the marks left by an earlier disconnection
    // or final score have to be cleared by name.
    fields.insert({{"dc", false}, {"dAt", 0}});
    return fields;
}

Map NewLiveRecord() {
    Map record = NewRoundFields();
    // merge adds only the fields that are still missing, so the values of the new round win over
    // those of the empty sample.
    record.merge(LiveKeys.Sample({}));
    return record;
}

// Written by the server when the connection breaks and by Detach when the player leaves in a
// round, so the rival reads both in the same way. The score is not named and stays as last
// published.
Map DisconnectedFields() {
    return {{LiveKeys.alive, false}, {"dc", true}, {"dAt", ServerTimestamp{}}};
}

int CountSeatsExceptOurs(const Value& seats, const std::string& uid) {
    // Has counts as 1 or 0. Two seats with the player's own among them give 1, and a player who
    // returns to their own seat is not kept out by it.
    return static_cast<int>(seats.Fields().size()) - seats.Has(uid);
}

/// How many others sat down before the player. Every device must count alike: a seat without a stamp is earlier than
/// any, and equal stamps go by user ID.
int SatDownBefore(const Value& seats, const std::string& uid) {
    const auto stampOf = [](const Value& seat) { return RoomRecords::ReadInteger(seat["joinedAt"]).value_or(0); };
    const std::int64_t stamped = stampOf(seats[uid]);
    // A player whose own stamp is missing ranks behind the stamped seats, and so gives way in a
    // full room. With equal stamps of 100 for a, b and c, player b counts only a, which gives 1.
    const std::int64_t mine = stamped != 0 ? stamped : std::numeric_limits<std::int64_t>::max();
    return static_cast<int>(std::ranges::count_if(seats.Fields(), [&](const auto& other) {
        const std::int64_t theirs = stampOf(other.second);
        return other.first != uid && std::tie(theirs, other.first) < std::tie(mine, uid);
    }));
}

// Detach does not wait for the removal, so its failure has to end here, in the log. Nothing of the
// service is used, which may be gone by the time the answer comes.
Task<> LogSeatRemoval(Task<> removal) {
    try {
        co_await removal;
        Log::Info("[Match] seat removed OK -- rival should now see 'left the room'.");
    } catch (const cloud::CloudError& error) {
        switch (error.Code()) {
            case cloud::ErrorCode::Unavailable:
                // What the server armed for the seat removes it once it misses the connection.
                Log::Warning("[Match] our seat was not removed, for want of a connection to the server: {}",
                             error.what());
                break;
            case cloud::ErrorCode::PermissionDenied:
                Log::Error("[Match] FAILED to remove our seat, refused by the server's rules: {}", error.what());
                break;
            default: Log::Error("[Match] FAILED to remove our seat: {}", error.what());
        }
    }
}

} // namespace

RealtimeMatchService::RealtimeMatchService(std::shared_ptr<FenkBackend> fenk)
    : CloudMatchService(std::move(fenk), {"realtime database", "seats already taken", SilenceTimeout}) {}

RealtimeMatchService::~RealtimeMatchService() {
    // Once the base's destructor runs, the overrides of this class can no longer be called, Detach
    // among them. The room has to be left while they still can.
    if (InMatch()) Leave();
}

Task<bool> RealtimeMatchService::TryCreate(std::string code, Map meta) {
    return Rooms().RunTransaction(RoomPath(code) + "/meta", [meta](const Value& current) -> std::optional<Value> {
        // Returning no value leaves the room that already holds this code untouched.
        if (!current.IsNull()) return std::nullopt;
        return meta;
    });
}

Task<CloudMatchService::RoomSnapshot> RealtimeMatchService::ReadRoom(std::string code) {
    // A single read of the whole room, so that meta and seats come from the same moment.
    const Value room = co_await Rooms().Get(RoomPath(code));
    co_return RoomSnapshot{room["meta"], CountSeatsExceptOurs(room["seats"], Uid())};
}

void RealtimeMatchService::Attach() {
    _rivalSeatLostMeanwhile = false;
    // Armed first, so that no moment is left in which a lost connection would leave the seat taken for good.
    SetLiveGuarded(true);
    IgnoreFailure(Rooms().OnDisconnectRemove(OwnSeatPath()));
    WriteSeat();
    IgnoreFailure(Rooms().Set(OwnLivePath(), NewLiveRecord()));
    Log::Info("[Match] ATTACH room={} uid={} -- seat written, disconnect-remove armed, listening for seat removals.",
              RoomCode(), Uid());
}

void RealtimeMatchService::WriteSeat() {
    _seatLost = false;
    // Replaces the seat whole: the ready round falls back to 0 and the stamp is new, so a player
    // who sits down again ranks behind those who stayed.
    IgnoreFailure(Rooms().Set(OwnSeatPath(), Map{{"name", SelfName()}, {"ready", 0}, {"joinedAt", ServerTimestamp{}}}));
}

void RealtimeMatchService::Listen() {
    _seatsListener = Rooms().ListenToChildren(SeatsPath());
    _seatsListener->Added.Subscribe(*this, &RealtimeMatchService::OnSeatChanged);
    _seatsListener->Changed.Subscribe(*this, &RealtimeMatchService::OnSeatChanged);
    _seatsListener->Removed.Subscribe(*this, &RealtimeMatchService::OnSeatRemoved);
    _seatsListener->Failed.Subscribe([](const auto& error) { Log::Error("[Match] seats listener: {}", error.what()); });

    _liveListener = Rooms().ListenToChildren(LivePath());
    // Removals of live records are not listened for. That a player has left is told by the seat
    // alone.
    _liveListener->Added.Subscribe(*this, &RealtimeMatchService::OnLiveChanged);
    _liveListener->Changed.Subscribe(*this, &RealtimeMatchService::OnLiveChanged);
    _liveListener->Failed.Subscribe([](const auto& error) { Log::Error("[Match] live listener: {}", error.what()); });
    // These events belong to the client, which can outlast the room, so the subscriptions are held
    // and dropped one by one. Those above go with their listeners.
    _connectionWatch = Rooms().ConnectionLost.SubscribeScoped([this] { LoseConnection(); });
    _reconnectionWatch = Rooms().ConnectionEstablished.SubscribeScoped([this] {
        if (ConnectionWasLost()) FindRoomAgain();
    });
}

/// Two joiners may both have found a seat free. The server's stamps say which of them keeps it.
Task<CloudMatchService::SeatCheck> RealtimeMatchService::VerifySeat() {
    const LifeSign staying = Staying();
    const std::optional<Value> seats = co_await ReadSeats();
    if (!staying) co_return SeatCheck::LeftMeanwhile;
    if (!seats) {
        Log::Warning("[Match] seat verification read failed; assuming the seat is ours.");
        co_return SeatCheck::Kept;
    }

    // Seats are counted from 0: with two to a room, 0 or 1 ahead keeps the seat, and the third to
    // sit down finds 2 ahead and gives it back.
    const int ahead = SatDownBefore(*seats, Uid());
    if (ahead < MaxSeats) co_return SeatCheck::Kept;
    Log::Info("[Match] JOIN lost the race for room={}: {} seats stamped ahead of ours. Standing back up.", RoomCode(),
              ahead);
    // The path contains the room code, which is empty outside a room, so it is built before
    // leaving. Detach does not remove the live record, hence the separate removal.
    const std::string live = OwnLivePath();
    Leave();
    IgnoreFailure(Rooms().Remove(live));
    co_return SeatCheck::Lost;
}

Task<std::optional<Value>> RealtimeMatchService::ReadSeats() {
    try {
        co_return co_await Rooms().Get(SeatsPath());
    } catch (const cloud::CloudError&) {
        co_return std::nullopt;
    }
}

void RealtimeMatchService::Detach() {
    if (!InMatch()) return Log::Warning("[Match] LEAVE called with no seat reference; nothing to remove.");
    // The listeners go before the seat does, or OnSeatRemoved could take the player's own leaving
    // for a seat lost in an outage.
    _seatsListener.reset();
    _liveListener.reset();
    _connectionWatch.Reset();
    _reconnectionWatch.Reset();
    // At exit the client may go first, and then the server has done all this.
    if (!Backend().Rtdb()) return;

    // An order left armed would still write to this room when the connection breaks later on. In
    // round 0 there is no run to close, and the removed seat tells the rival enough.
    SetLiveGuarded(false);
    if (Round() > 0) UpdateLive(DisconnectedFields());
    Log::Info("[Match] LEAVE room={} round={} uid={} -- removing our seat.", RoomCode(), Round(), Uid());
    // Disarmed last, so that the seat goes even if the connection breaks in between.
    LogSeatRemoval(Rooms().Remove(OwnSeatPath()));
    IgnoreFailure(Rooms().CancelOnDisconnect(OwnSeatPath()));
}

// A seat lost in an outage is taken again here, when the player is next ready, and not as soon as
// the connection returns. A call for round 4 then goes out as round 1.
void RealtimeMatchService::SetReady(int round) {
    if (InMatch() && _seatLost) {
        // The rival saw this player leave, and will count rounds as with any newcomer.
        WriteSeat();
        RestartRounds();
        round = 1;
    }
    CloudMatchService::SetReady(round);
}

void RealtimeMatchService::WriteReady(int round) {
    // PublishFinal disarmed the guard at the end of the last run. It is armed again before the
    // rival can hear that the player is ready.
    SetLiveGuarded(true);
    IgnoreFailure(Rooms().Set(OwnSeatPath() + "/ready", round));
    UpdateLive(NewRoundFields());
}

void RealtimeMatchService::WithdrawReady() {
    // Writing below a removed seat would bring it back with nothing in it but this field.
    if (!_seatLost) IgnoreFailure(Rooms().Set(OwnSeatPath() + "/ready", 0));
}

void RealtimeMatchService::PublishProgress(const MatchProgress& progress) {
    if (InMatch()) UpdateLive(LiveKeys.Sample(progress));
}

void RealtimeMatchService::PublishFinal(int finalScore) {
    if (!InMatch()) return;
    // The run is over, so a connection lost from here on must not mark the finished record as
    // disconnected.
    SetLiveGuarded(false);
    Map fields = LiveKeys.Final(finalScore);
    fields.insert({{"dc", false}, {"dAt", ServerTimestamp{}}});
    UpdateLive(std::move(fields));
}

void RealtimeMatchService::UpdateLive(Map fields) {
    IgnoreFailure(Rooms().Update(OwnLivePath(), std::move(fields)));
}

void RealtimeMatchService::SetLiveGuarded(bool guarded) {
    // The previous state comes back from the exchange, and only a change is sent to the server.
    if (std::exchange(_liveGuarded, guarded) == guarded) return;
    IgnoreFailure(guarded ? Rooms().OnDisconnectUpdate(OwnLivePath(), DisconnectedFields())
                          : Rooms().CancelOnDisconnect(OwnLivePath()));
}

void RealtimeMatchService::OnSeatChanged(const std::string& uid, const Value& seat) {
    if (MayBeRival(uid)) {
        ApplySeat(uid, seat);
    } else if (uid != Uid()) {
        // There is a rival whenever this is reached: without one, MayBeRival accepts everybody but
        // the player, so RivalUid has a value to read.
        Log::Warning("[Match] ignoring an extra seat ({}) in room {}; our rival is {}.", uid, RoomCode(), *RivalUid());
    }
}

void RealtimeMatchService::OnSeatRemoved(const std::string& uid, const Value&) {
    if (uid == Uid()) _seatLost = true;
    // Without a rival this differs for every uid, so the going of an extra seat ends here too.
    if (uid != RivalUid()) return;
    // The room may have gone with the server, the rival's seat in it.
    if (ConnectionWasLost()) {
        Log::Info("[Match] opponent seat gone ({}) while our connection was lost -- looking for the room.", uid);
        _rivalSeatLostMeanwhile = true;
        return;
    }
    Log::Info("[Match] opponent seat removed ({}) -- they left the room.", uid);
    LoseRivalSeat();
}

void RealtimeMatchService::LoseRivalSeat() {
    // The event raised by LoseRival may end the stay, and then there is no room in which to look
    // for another rival.
    const LifeSign staying = Staying();
    LoseRival();
    if (staying) AdoptRemainingSeat();
}

/// The listeners' news of the new connection and this answer may come in either order: a rival's seat heard gone
/// first waits for it.
Task<> RealtimeMatchService::FindRoomAgain() {
    const LifeSign staying = Staying();
    Value meta;
    try {
        meta = co_await Rooms().Get(RoomPath(RoomCode()) + "/meta");
    } catch (const cloud::CloudError& error) {
        // The next connection looks again.
        if (staying) Log::Info("[Match] could not look for room={}: {}", RoomCode(), error.what());
        co_return;
    }
    // If the connection came back twice, two searches may be under way. The first to be answered
    // settles the matter and the other stops here.
    if (!staying || !ConnectionWasLost()) co_return;
    if (meta.IsNull()) {
        // Lets go as Detach does but writes nothing, since a write would create records at the
        // code of a room that is gone.
        _seatsListener.reset();
        _liveListener.reset();
        _connectionWatch.Reset();
        _reconnectionWatch.Reset();
        // A room opened at the code on this server is not to hear of the player.
        SetLiveGuarded(false);
        IgnoreFailure(Rooms().CancelOnDisconnect(OwnSeatPath()));
        co_return LoseRoom();
    }
    // Taken and cleared before RegainConnection, whose handlers may leave the room or destroy the
    // service. The local copy can still be read after that.
    const bool rivalLeft = std::exchange(_rivalSeatLostMeanwhile, false);
    RegainConnection();
    if (!staying || !rivalLeft) co_return;
    Log::Info("[Match] opponent seat removed ({}) while our connection was lost -- they left the room.",
              RivalUid().value_or(""));
    LoseRivalSeat();
}

/// A seat that was ignored as extra will not be told of again.
Task<> RealtimeMatchService::AdoptRemainingSeat() {
    const LifeSign staying = Staying();
    const std::optional<Value> seats = co_await ReadSeats();
    // A newcomer's seat may have been heard during the read and have made its player the rival,
    // who must not be replaced.
    if (!staying || !seats || RivalUid()) co_return;
    for (const auto& [uid, seat] : seats->Fields()) {
        if (uid == Uid()) continue;
        Log::Info("[Match] adopting the remaining seat ({}) as our rival.", uid);
        co_return ApplySeat(uid, seat);
    }
}

void RealtimeMatchService::OnLiveChanged(const std::string& uid, const Value& record) {
    // While there is no rival, the record of anybody else gets through as well.
    if (MayBeRival(uid)) ApplyProgress(LiveKeys.Read(record), RoomRecords::ReadFlag(record["dc"]));
}

} // namespace tendrio::game
