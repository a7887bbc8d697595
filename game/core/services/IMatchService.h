#pragma once

#include <string>
#include <string_view>

#include "game/core/services/Answer.h"
#include "game/core/sim/GameMode.h"
#include "platform/base/Event.h"

namespace tendrio::game {

/// What a versus peer publishes while it runs, in simulation units.
struct MatchProgress {
    float t = 0; ///< Seconds since the peer's run started.
    float x = 0;
    float y = 0;
    int score = 0;
    bool alive = false;
    bool attached = false;
    int anchorId = 0; ///< 0 when none is held.
    float ax = 0;
    float ay = 0;
    int finalScore = 0;  ///< Read as -1 while the peer's run goes on. PublishProgress does not send it.
    int fingerprint = 0; ///< Equal on both peers when they play the same level.
};

/// Live one-against-one rooms.
class IMatchService {
public:
    using CreateCallback = std::function<void(std::optional<std::string> code, ErrorText error)>;
    using JoinCallback = std::function<void(int seed, ErrorText error)>;

    virtual ~IMatchService() = default;

    virtual bool InMatch() const = 0;
    /// Empty outside a room.
    virtual std::string RoomCode() const = 0;
    virtual int Seed() const = 0;
    virtual std::string OpponentName() const = 0;
    virtual GameMode Mode() const = 0;
    virtual bool OpponentPresent() const = 0;
    virtual int Round() const = 0;

    /// Opens a new room and takes its first seat.
    virtual void CreateMatch(GameMode mode, CreateCallback onReady) = 0;
    virtual void JoinMatch(std::string_view code, JoinCallback onReady) = 0;
    virtual void SetReady(int round) = 0;
    virtual void PublishProgress(const MatchProgress& progress) = 0;
    virtual void PublishFinal(int finalScore) = 0;
    virtual void Leave() = 0;
    /// Times the opponent's silence; called every fixed step while playing or spectating.
    virtual void Tick(float dt) = 0;
    /// Also leaves the room.
    virtual void Dispose() = 0;

    /// The room's seed and the opponent's name.
    Event<int, const std::string&> OnOpponentJoined;
    /// Both seats are ready for this round.
    Event<int> OnRoundStart;
    /// The opponent is ready for this round.
    Event<int> OnOpponentReady;
    Event<const MatchProgress&> OnOpponentProgress;
    /// The final score, and whether the opponent vanished or fell silent rather than finished.
    Event<int, bool> OnOpponentFinished;
    Event<> OnOpponentLeft;
    /// The player's own connection to the room was lost: what the rival did meanwhile, and whether the room is still
    /// there, nobody can tell. Raised once for each loss.
    Event<> OnConnectionLost;
    /// The connection is back, and the room still there. What the rival did meanwhile follows.
    Event<> OnConnectionBack;
    /// The connection is back, and the room gone with the server that held it: nobody left it, and the player is no
    /// longer in a room.
    Event<> OnRoomGone;
};

} // namespace tendrio::game
