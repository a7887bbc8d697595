#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/services/ILeaderboardService.h"
#include "platform/async/Task.h"
#include "platform/cloud/Snapshot.h"

namespace tendrio::cloud {
class Client;
class DocumentClient;
class RoomClient;
} // namespace tendrio::cloud

namespace tendrio::game {

/// The game's side of the cloud: the player's account and profile, the boards and the ghosts, in the layout of
/// CloudDocuments.h. The leaderboard service, the ghost store and the room service share one.
///
/// Every operation answers its callback once, inside the call when no request is needed, and nobody need await it.
/// Make it with `std::make_shared`: an operation under way keeps it alive, so that a write begun just before the game's
/// scene ends is still finished.
class FenkBackend : public std::enable_shared_from_this<FenkBackend> {
public:
    using InitializeCallback = ILeaderboardService::InitializeCallback;
    using ProfileCallback = ILeaderboardService::ProfileCallback;
    using RowsCallback = ILeaderboardService::RowsCallback;
    using RankCallback = ILeaderboardService::RankCallback;

    struct GhostRecord {
        std::string uid;
        std::string name;
        int score = 0;
        std::string data; ///< In GhostRunCodec's text.
    };
    using GhostCallback = std::function<void(std::optional<GhostRecord> record, ErrorText error)>;

    /// How a board write ended. A refusal is what the server answers the same write every time.
    enum class WriteOutcome { Written, Failed, Refused };
    using WriteCallback = std::function<void(WriteOutcome outcome)>;

    /// Which rows a rank window holds: those above a score or those below it.
    enum class Side { Above, Below };

    static constexpr char NotConnected[] = "Not connected.";
    /// Why the start-up failed when the server made no account for the device: too many were made from its network
    /// lately. The game stays signed out until it starts again.
    static constexpr char SignUpsRefused[] = "Too many sign-ups here. Restart later.";

    /// The client is null in a game without a server, whose start-up then fails.
    explicit FenkBackend(Handle<cloud::Client> client) : _client(std::move(client)) {}

    /// Signed in, with the profile read. A new account is ready a moment before it has its generated name.
    bool Ready() const { return _ready; }
    bool Finished() const { return _ready || _lastError; }
    /// Why the start-up failed: `SignUpsRefused`, or what the log says.
    const ErrorText& LastError() const { return _lastError; }

    const std::string& Uid() const { return _uid; }
    const std::string& Username() const { return _profile.username; }
    bool HasUsername() const { return !_profile.username.empty(); }
    const std::string& CountryCode() const { return _profile.countryCode; }
    bool ProfileFinalized() const { return _profile.finalized; }
    bool FreeRenameUsed() const { return _profile.freeRenameUsed; }
    bool UsernameSelectedByUser() const { return _profile.usernameSelectedByUser; }
    /// As read at start-up; submits leave them alone.
    int BestEndless() const { return _profile.bestEndless; }
    int BestTimeTrial() const { return _profile.bestTimeTrial; }
    int BestStars() const { return _profile.bestStars; }
    bool HasGhostEndless() const { return _profile.hasGhostEndless; }
    bool HasGhostTimeTrial() const { return _profile.hasGhostTimeTrial; }

    /// Null without a client, also once the engine has shut it down.
    cloud::DocumentClient* Db() const;
    cloud::RoomClient* Rtdb() const;
    /// Where the device keeps what is the server's; none without a client.
    std::optional<std::filesystem::path> Folder() const;

    Task<> Initialize(InitializeCallback onDone);
    Task<> ClaimUsername(std::string raw, ProfileCallback onResult);
    Task<> FinalizeProfile(std::string raw, std::string countryCode, ProfileCallback onResult);

    Task<> SubmitScore(std::string field, int value, WriteCallback onDone);
    Task<> SubmitWeeklyScore(std::string field, int value, int weekIndex, WriteCallback onDone);

    Task<> FetchTopFrom(std::string board, std::string field, int limit, RowsCallback onResult);
    /// Nearest first, without the player's own row.
    Task<> FetchRankWindow(std::string field, int score, int limit, int weekIndex, Side side, RowsCallback onResult);
    /// For each threshold the lowest global row at or above it. It fails only when a query did and none found a row.
    Task<> FetchNearestAbove(std::string field, std::vector<int> thresholds, RowsCallback onResult);
    /// Players with equal values share the better rank.
    Task<> FetchPlayerRankFrom(std::string board, std::string field, int score, RankCallback onResult);

    Task<> PublishGhost(std::string field, std::string payload, int score, bool weekly, DoneCallback onDone);
    Task<> FetchGhost(std::string uid, std::string field, bool weekly, GhostCallback onResult);

private:
    struct Profile {
        std::string username;
        std::string countryCode;
        bool finalized = false;
        bool freeRenameUsed = false;
        bool usernameSelectedByUser = false;
        int bestEndless = 0;
        int bestTimeTrial = 0;
        int bestStars = 0;
        bool hasGhostEndless = false;
        bool hasGhostTimeTrial = false;
    };

    static Profile ReadProfile(const cloud::DocumentSnapshot& stored);

    /// These two tell whether the start-up can go on.
    Task<bool> SignIn();
    Task<bool> LoadProfile();
    void Fail(std::string message);
    Task<> ClaimRandomUsername();
    Task<ErrorText> Claim(std::string raw);
    Task<ErrorText> Finalize(std::string raw, std::string countryCode);

    void MarkGhostAvailable(const std::string& field, bool weekly);

    bool MayWrite() const { return _ready && HasUsername(); }
    cloud::DocumentClient& Documents() const;
    /// The path of the player's document in a collection.
    std::string Own(std::string_view collection) const;

    Handle<cloud::Client> _client;
    bool _initStarted = false;
    bool _ready = false;
    ErrorText _lastError;
    std::string _uid;
    Profile _profile;
};

} // namespace tendrio::game
