/*
 * Runs the player's stay in a room, from opening or joining it to the rounds against a rival.
 * Create and Join talk to the server and, on success, take a seat, which puts a fresh Stay in
 * _stay; outside a room that pointer is null. What is heard of the room then arrives through the
 * Apply, Lose and Regain methods, which update the stay and raise events, while Tick ends the run
 * of a rival gone silent. Listeners may leave the room during an event, so code that still needs
 * the stay afterwards takes a sign from Staying beforehand and checks it.
 */
#include "game/services/match/CloudMatchService.h"

#include <algorithm>
#include <limits>

#include "game/services/cloud/UntilDisposed.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "protocol/Path.h"

namespace tendrio::game {
namespace {

constexpr char NoSuchRoom[] = "No room with that code.";

// Drawn without knowing whether the code is free; that comes out when Create tries it.
std::string NewCode() {
    constexpr std::string_view Alphabet = CloudMatchService::CodeAlphabet;
    std::string code(CloudMatchService::CodeLength, ' ');
    for (char& character : code) character = Alphabet[Random::Range(0, static_cast<int>(Alphabet.size()))];
    return code;
}

/// A typed code becomes part of a path, so only one that could have been drawn is looked up.
ErrorText CheckCode(std::string_view code) {
    if (CharacterCount(code) != CloudMatchService::CodeLength)
        return Format("Codes are {0} characters.", CloudMatchService::CodeLength);
    // No room can have such a code, so the answer is the one for an unknown room, given without
    // asking the server.
    if (code.find_first_not_of(CloudMatchService::CodeAlphabet) != std::string_view::npos) return NoSuchRoom;
    return std::nullopt;
}

/// What the player reads when the server turns a room away at one of its bounds, by the words of its refusal.
struct BoundRefusal {
    std::string_view refusal;
    std::string_view shown;
};

// The first row whose words occur in the refusal wins, so a phrase that contains another must
// stand before it. The words have to match the server's exactly, or the player gets the general
// answer.
constexpr BoundRefusal BoundRefusals[] = {
    {"you hold too many rooms", "You have too many rooms open. A room that nobody plays in closes after half an hour."},
    {"too many rooms are open from here", "Too many rooms are open on your network. Try again later."},
    {"you opened rooms too fast", "You opened rooms too fast. Try again in a minute."},
    {"rooms were opened too fast", "Rooms were opened too fast on your network. Try again in a minute."},
    {"you looked into too many rooms", "You looked up too many rooms. Try again in a minute."},
    {"too many rooms were looked into", "Too many rooms were looked up on your network. Try again in a minute."},
    {"the room is full", CloudMatchService::RoomFullMessage},
    {"the room has seen too many players", "Too many players have been in that room. Make a new one."},
};

std::string_view ShownForBound(std::string_view refusal) {
    for (const auto& [said, shown] : BoundRefusals) {
        if (refusal.find(said) != std::string_view::npos) return shown;
    }
    return "The server is busy. Try again in a minute.";
}

} // namespace

std::string CloudMatchService::RoomPath(std::string_view code) {
    return protocol::ChildOf("matches", code);
}

void CloudMatchService::CreateMatch(GameMode mode, CreateCallback onReady) {
    using Limits = std::numeric_limits<int>;
    // The random number goes into the room's record along with the mode, and whoever joins reads
    // the settings back from there.
    Create({Random::Range(Limits::min(), Limits::max()), mode}, UntilDisposed(*this, onReady));
}

// A code that TryCreate turns down leads to another draw, up to CreateAttempts times. A cloud
// error ends the attempts at once, with its explanation as the answer.
Task<> CloudMatchService::Create(RoomSettings settings, CreateCallback onReady) {
    if (!IsConnected()) co_return Answer(onReady, std::nullopt, FenkBackend::NotConnected);
    _settings.mode = settings.mode;

    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        const std::string code = NewCode();
        try {
            if (!co_await TryCreate(code, RoomRecords::NewMeta(settings, Uid(), SelfName()))) continue;
        } catch (const cloud::CloudError& error) {
            co_return Answer(onReady, std::nullopt, Explain(error, "open a room"));
        }
        // The seat comes before listening, because what is heard is applied to _stay without a
        // null check.
        TakeSeat(code, settings);
        Listen();
        co_return Answer(onReady, code, std::nullopt);
    }
    Answer(onReady, std::nullopt, "Couldn't open a room. Try again.");
}

void CloudMatchService::JoinMatch(std::string_view code, JoinCallback onReady) {
    // Brings the code to one form before it is checked and looked up. Join takes it as a string of
    // its own, since the caller's view may be gone by the time the server answers.
    Join(ToUpper(Trim(code)), UntilDisposed(*this, onReady));
}

Task<> CloudMatchService::Join(std::string code, JoinCallback onReady) {
    if (!IsConnected()) co_return Answer(onReady, 0, FenkBackend::NotConnected);
    if (const ErrorText refusal = CheckCode(code)) co_return Answer(onReady, 0, refusal);

    RoomSnapshot room;
    try {
        room = co_await ReadRoom(code);
    } catch (const cloud::CloudError& error) {
        co_return Answer(onReady, 0, Explain(error, "join that room"));
    }
    if (const ErrorText refusal = RefusalOf(code, room)) co_return Answer(onReady, 0, refusal);

    // RefusalOf has already turned away a room whose settings do not read, so there is a value to
    // dereference.
    TakeSeat(code, *RoomRecords::ReadSettings(room.meta));
    // The room was read before the seat was taken, and two players may both have seen the last
    // seat free, so the seat is checked once more.
    const SeatCheck seat = co_await VerifySeat();
    if (seat == SeatCheck::LeftMeanwhile) co_return;
    if (seat == SeatCheck::Lost) co_return Answer(onReady, 0, RoomFullMessage);
    // Only now, so that the lobby hears that it has joined before it hears who is there.
    Listen();
    Answer(onReady, Seed(), std::nullopt);
}

// Gives nothing when the player may sit down. The missing record is tested first, since the later
// tests read its fields.
ErrorText CloudMatchService::RefusalOf(const std::string& code, const RoomSnapshot& room) const {
    if (room.meta.IsNull()) return NoSuchRoom;
    if (!RoomRecords::ReadSettings(room.meta)) return "That room is broken. Make a new one.";
    if (room.meta["hostUid"] == Uid()) return "That's your own room.";
    if (room.otherPlayers < MaxSeats) return std::nullopt;
    Log::Info("[Match] JOIN refused room={}: {} {}.", code, room.otherPlayers, _traits.occupantsPhrase);
    return RoomFullMessage;
}

void CloudMatchService::TakeSeat(std::string code, RoomSettings settings) {
    // Leaving does not cancel a request under way, so two of them may each end in a seat.
    if (_stay) Leave();
    // Must follow Leave, which sets the mode back to the time trial and would undo it.
    _settings = settings;
    _stay = std::make_unique<Stay>();
    _stay->code = std::move(code);
    Attach();
}

// The action completes both "Failed to" in the log and "Couldn't" on the screen, so it has to be a
// bare verb phrase such as "open a room".
std::string CloudMatchService::Explain(const cloud::CloudError& error, std::string_view action) const {
    Log::Error("[Match] Failed to {}: {}", action, error.what());
    switch (error.Code()) {
        case cloud::ErrorCode::PermissionDenied:
            return fmt::format(
                "The server rejected it: the {}'s access rules for /matches are not published. See "
                "docs/Brevanto-Versus.md.",
                _traits.databaseName);
        case cloud::ErrorCode::Unavailable: return "Can't reach the server. Check your connection.";
        case cloud::ErrorCode::Unauthenticated: return "Not signed in. Restart the app.";
        case cloud::ErrorCode::ResourceExhausted: return std::string(ShownForBound(error.Detail()));
        default: return fmt::format("Couldn't {}. Check the log for details.", action);
    }
}

void CloudMatchService::Leave() {
    // Comes first, while the stay is still there to detach.
    Detach();
    _stay.reset();
    _settings.mode = GameMode::TimeTrial;
}

void CloudMatchService::Dispose() {
    EndLife();
    if (InMatch()) Leave();
}

void CloudMatchService::ApplySeat(const std::string& uid, const cloud::Value& seat) {
    const LifeSign staying = Staying();
    if (!_stay->rivalUid) {
        // With round 3 kept from the last rival, a new one's ready for round 1 would never start
        // anything. This comes before the event, since a listener may call SetReady in it and that
        // ready would be withdrawn.
        if (_stay->round > 0) RestartRounds();
        const std::string written = seat["name"].AsText().value_or("");
        const std::string name = written.empty() ? "Rival" : written;
        _stay->rivalUid = uid;
        _stay->rivalName = name;
        OnOpponentJoined.Raise(Seed(), name);
        if (!staying) return;
    }

    const int ready = RoomRecords::ReadInt(seat["ready"]);
    // A seat may be heard again with the same ready number, which must not raise the event twice.
    if (std::exchange(_stay->rivalReadyRound, ready) == ready) return;
    // Tells only of a rival who is ahead: ready for 2 against the player's 1 is announced, but
    // against the player's own 2 the round simply starts. A withdrawn ready, 0, is not announced.
    if (ready > 0 && ready > _stay->readyRound) OnOpponentReady.Raise(ready);
    if (staying) TryStartRound();
}

void CloudMatchService::LoseRival() {
    const LifeSign staying = Staying();
    // Nothing else would end the run of a rival whose seat went before the record was closed.
    ReportRivalFinished(_stay->rivalScore, true);
    if (!staying) return;

    _stay->rivalUid.reset();
    _stay->rivalReadyRound = 0;
    // Now, not when the next rival comes, who would see the old "ready" first and could start on it.
    StandDown();
    OnOpponentLeft.Raise();
}

void CloudMatchService::LoseConnection() {
    // Repeated losses count as one until RegainConnection clears the flag.
    if (std::exchange(_stay->connectionLost, true)) return;
    Log::Warning("[Match] lost the connection in room={} round={}.", RoomCode(), Round());
    // The silence that follows is the player's own, and no end of the rival's.
    _stay->rivalRunning = false;
    OnConnectionLost.Raise();
}

void CloudMatchService::RegainConnection() {
    _stay->connectionLost = false;
    Log::Info("[Match] the connection is back in room={}, which is still there.", RoomCode());
    OnConnectionBack.Raise();
}

void CloudMatchService::LoseRoom() {
    Log::Warning("[Match] room={} is gone with the server that held it: nobody left it, and a new room is needed.",
                 RoomCode());
    // Dropped without the Detach that Leave does, as the room itself is gone. It happens before
    // the event, so that a listener may open a new room at once without losing that stay here.
    _stay.reset();
    _settings.mode = GameMode::TimeTrial;
    OnRoomGone.Raise();
}

void CloudMatchService::RestartRounds() {
    _stay->round = 0;
    _stay->rivalRunning = false;
    StandDown();
}

// The server is written to only if a ready was standing.
void CloudMatchService::StandDown() {
    if (std::exchange(_stay->readyRound, 0) != 0) WithdrawReady();
}

void CloudMatchService::SetReady(int round) {
    if (!_stay) return;
    _stay->readyRound = round;
    // Written before the round can start, because a listener of the start may leave, and the stay
    // would be gone.
    WriteReady(round);
    TryStartRound();
}

// Called whenever either side's ready changes, so the later of the two starts the round. In round
// 1, the player's 2 and the rival's 1 give 1 and nothing happens; the rival's 2 then starts round
// 2. The state is set before the event, so listeners see the new round.
void CloudMatchService::TryStartRound() {
    const int round = std::min(_stay->readyRound, _stay->rivalReadyRound);
    if (round <= _stay->round) return;
    _stay->round = round;
    _stay->rivalRunning = true;
    _stay->rivalScore = 0;
    _stay->silentSeconds = 0;
    OnRoundStart.Raise(round);
}

void CloudMatchService::ApplyProgress(const MatchProgress& progress, bool disconnected) {
    // Before the first round there is no run that this could belong to.
    if (_stay->round == 0) return;
    const LifeSign staying = Staying();
    _stay->silentSeconds = 0;
    _stay->rivalScore = progress.score;
    OnOpponentProgress.Raise(progress);
    // A negative final score means none was given: -1 with a score of 120 reports 120.
    if (staying && !progress.alive)
        ReportRivalFinished(progress.finalScore >= 0 ? progress.finalScore : progress.score, disconnected);
}

void CloudMatchService::Tick(float dt) {
    // Silence counts only during the rival's run; any progress sets it back to 0.
    if (!_stay || !_stay->rivalRunning) return;
    _stay->silentSeconds += dt;
    if (_stay->silentSeconds >= _traits.silenceTimeout) ReportRivalFinished(_stay->rivalScore, true);
}

void CloudMatchService::ReportRivalFinished(int score, bool disconnected) {
    // The flag is cleared before the event, so a run ends once, although a final report, a silence
    // and a lost seat may each bring it here.
    if (std::exchange(_stay->rivalRunning, false)) OnOpponentFinished.Raise(score, disconnected);
}

} // namespace tendrio::game
