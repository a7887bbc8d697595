/*
 * Stores players' ghost runs and reads them back. A player has one document, with a slot for each
 * field and period, and a publish fills one slot and then flags the ghost on the player's board
 * row, where the rankings pick it up. A fetch reads the owner's document and takes the slot asked
 * for.
 */
#include <algorithm>

#include "game/services/cloud/CloudCalls.h"
#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/FenkBackend.h"
#include "platform/cloud/DocumentClient.h"

namespace tendrio::game {
namespace {

using namespace CloudDocuments;
using cloud::ServerTimestamp;

std::optional<FenkBackend::GhostRecord> ReadGhost(const cloud::DocumentSnapshot& ghosts, const std::string& field,
                                                  bool weekly) {
    const cloud::Value& slot = ghosts[GhostSlot(field, weekly)];
    std::string data = slot["data"].AsText().value_or("");
    // A weekly run counts only in the week stamped on it: one stamped 12 is no ghost in week 13,
    // though its data is still there.
    if (data.empty() || (weekly && slot["week"] != FenkWeek::Current())) return std::nullopt;
    return FenkBackend::GhostRecord{.uid = ghosts.Id(),
                                    .name = ghosts["displayName"].AsText().value_or(AnonymousName),
                                    .score = ReadScore(slot["score"]),
                                    .data = std::move(data)};
}

} // namespace

Task<> FenkBackend::PublishGhost(std::string field, std::string payload, int score, bool weekly, DoneCallback onDone) {
    if (!MayWrite() || payload.empty()) co_return Answer(onDone, false);

    cloud::Map slot{{"score", std::max(score, 0)}, {"data", std::move(payload)}, {"updatedAt", ServerTimestamp{}}};
    if (weekly) slot["week"] = FenkWeek::Current();
    // A merge, so the player's other slots stay. The name goes along because `ReadGhost` takes the
    // owner's name from this document and not from the board.
    const Task<> write = Documents().Merge(
        Own(GhostsRoot),
        {{"displayName", Username()}, {GhostSlot(field, weekly), std::move(slot)}, {"updatedAt", ServerTimestamp{}}});
    const bool stored = co_await OrWarn(write, "PublishGhost failed: ");
    // The flag follows the stored run, or a board could offer a ghost that cannot be fetched. Its
    // own write is not awaited: if that fails, a warning is logged and `onDone` still hears true.
    if (stored) MarkGhostAvailable(field, weekly);
    Answer(onDone, stored);
}

void FenkBackend::MarkGhostAvailable(const std::string& field, bool weekly) {
    const cloud::Map flag{{GhostFlagField(field), true}};
    if (weekly) {
        // An update, since a merge would put a row without a name or a score on the week's board.
        OrWarn(Documents().Update(Own(WeeklyScores(FenkWeek::Current())), flag),
               "weekly ghost flag failed -- the weekly row was not there to write it to. Publish the weekly ghost "
               "after SubmitWeeklyScore succeeds. ");
        return;
    }
    // The local profile is marked before the server has answered, and only for a ghost on the
    // global board, as the weekly branch has returned by now.
    if (field == FieldEndless) _profile.hasGhostEndless = true;
    if (field == FieldTimeTrial) _profile.hasGhostTimeTrial = true;
    OrWarn(Documents().Merge(Own(GlobalScores), flag), "ghost flag failed: ");
}

Task<> FenkBackend::FetchGhost(std::string uid, std::string field, bool weekly, GhostCallback onResult) {
    if (!_ready) co_return Answer(onResult, std::nullopt, NotConnected);
    // Nobody's ghost is simply absent, so there is no error text. A missing or outdated slot is
    // answered the same way below; only a failed read brings a text.
    if (uid.empty()) co_return Answer(onResult, std::nullopt, std::nullopt);
    const auto ghosts = co_await OrWarn(Documents().Get(protocol::ChildOf(GhostsRoot, uid)), "FetchGhost failed: ");
    if (!ghosts) co_return Answer(onResult, std::nullopt, "Couldn't load that run.");
    Answer(onResult, ReadGhost(*ghosts, field, weekly), std::nullopt);
}

} // namespace tendrio::game
