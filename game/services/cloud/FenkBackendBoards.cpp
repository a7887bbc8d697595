/*
 * Sends scores to the boards and reads rankings from them, one coroutine per request. A request
 * that the backend is not ready for, or may not write, is answered at once; the others await the
 * document client, turn a cloud failure into an outcome or an empty result, and then answer. The
 * row queries go through `ReadRows`, so they agree on what counts as a row. An answer without rows
 * but with a text means failure, while an empty list with no text means that nobody matched.
 */
#include <algorithm>
#include <set>

#include "game/services/cloud/CloudCalls.h"
#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/FenkBackend.h"
#include "platform/base/Math.h"
#include "platform/cloud/DocumentClient.h"

namespace tendrio::game {
namespace {

using namespace CloudDocuments;
using cloud::Comparison;
using cloud::Filter;
using cloud::Order;
using cloud::Query;
using Rows = ILeaderboardService::Rows;

constexpr int MaxWindowRows = 500;
constexpr int NoRank = ILeaderboardService::NoRank;

// A negative value is stored as zero, so -5 becomes 0.
cloud::Map ScoreFields(const std::string& field, int value) {
    return {{field, std::max(value, 0)}, {"updatedAt", cloud::ServerTimestamp{}}};
}

/// The same write meets the same refusal from the access rules or the value checks.
Task<FenkBackend::WriteOutcome> OutcomeOf(Task<> write, std::string warning) {
    using enum FenkBackend::WriteOutcome;
    // Only a `CloudError` becomes an outcome; any other exception leaves the task.
    try {
        co_await write;
        co_return Written;
    } catch (const cloud::CloudError& error) {
        Log::Warning("[FenkBackend] {}{}", warning, error.what());
        // These two codes give `Refused`, on which the leaderboard service stops sending the
        // value. Every other code gives `Failed`, and the value stays owed.
        const bool lasting =
            error.Code() == cloud::ErrorCode::PermissionDenied || error.Code() == cloud::ErrorCode::InvalidArgument;
        co_return lasting ? Refused : Failed;
    }
}

/// In the query's order, without those who have yet to score.
Task<Rows> ReadRows(cloud::DocumentClient& documents, Query query) {
    const cloud::QuerySnapshot found = co_await documents.Run(query);
    Rows rows;
    for (const cloud::DocumentSnapshot& row : found.documents) {
        const int value = ReadScore(row[query.field]);
        // The query's limit was applied before this, so fewer rows than the limit may come back
        // even on a long board.
        if (value < 1) continue;
        rows.push_back({.uid = row.Id(),
                        .name = row["displayName"].AsText().value_or(AnonymousName),
                        .countryCode = ReadCountry(row),
                        .value = value,
                        .hasGhost = row[GhostFlagField(query.field)] == true});
    }
    co_return rows;
}

/// Lowest first, each player once, and none with a ghost.
Rows AsRivals(Rows rows) {
    // The order is set before the repeats go, since the loop keeps the first row it meets of a
    // player. With rows A 950, B 700 and A 700, this gives B 700, A 700, A 950, and the last is
    // dropped.
    std::ranges::stable_sort(rows, {}, &LeaderboardRecord::value);
    Rows rivals;
    std::set<std::string> seen;
    for (LeaderboardRecord& row : rows) {
        row.hasGhost = false;
        if (seen.insert(row.uid).second) rivals.push_back(std::move(row));
    }
    return rivals;
}

} // namespace

Task<> FenkBackend::SubmitScore(std::string field, int value, WriteCallback onDone) {
    if (!MayWrite()) co_return Answer(onDone, WriteOutcome::Failed);
    const Task<> write = Documents().Merge(Own(GlobalScores), ScoreFields(field, value));
    Answer(onDone, co_await OutcomeOf(write, "SubmitScore failed: "));
}

Task<> FenkBackend::SubmitWeeklyScore(std::string field, int value, int weekIndex, WriteCallback onDone) {
    if (!MayWrite()) co_return Answer(onDone, WriteOutcome::Failed);
    // Rows are shown with the name and country they hold themselves. The global row got its
    // identity with the profile, but this may be the first write to the week's row, so the
    // identity goes along with the score.
    cloud::Map row = IdentityFields(Username(), CountryCode());
    row.merge(ScoreFields(field, value));
    const Task<> write = Documents().Merge(Own(WeeklyScores(weekIndex)), std::move(row));
    Answer(onDone, co_await OutcomeOf(write, "SubmitWeeklyScore failed: "));
}

Task<> FenkBackend::FetchTopFrom(std::string board, std::string field, int limit, RowsCallback onResult) {
    if (!_ready) co_return Answer(onResult, std::nullopt, NotConnected);
    const Query query{.collection = board, .field = field, .order = Order::Descending, .limit = limit};
    auto rows = co_await OrWarn(ReadRows(Documents(), query), "FetchTop failed: ");
    if (!rows) co_return Answer(onResult, std::nullopt, "Couldn't load rankings.");
    Answer(onResult, std::move(rows), std::nullopt);
}

Task<> FenkBackend::FetchRankWindow(std::string field, int score, int limit, int weekIndex, Side side,
                                    RowsCallback onResult) {
    if (!_ready) co_return Answer(onResult, std::nullopt, NotConnected);
    const bool above = side == Side::Above;
    // Both directions sort away from the score, so that the limit keeps the closest rows. With
    // score 500 and limit 2, the scores 520, 600 and 900 above it give 520 and 600. An equal score
    // is in neither window. A limit of 0 becomes 1, and 900 becomes 500.
    const Query query{.collection = WeeklyScores(weekIndex),
                      .field = field,
                      .filter = Filter{above ? Comparison::Greater : Comparison::Less, score},
                      .order = above ? Order::Ascending : Order::Descending,
                      .limit = std::clamp(limit, 1, MaxWindowRows)};
    const std::string warning = above ? "FetchRankWindowAbove failed: " : "FetchRankWindowBelow failed: ";
    auto rows = co_await OrWarn(ReadRows(Documents(), query), warning);
    if (!rows) co_return Answer(onResult, std::nullopt, "Couldn't reach the board.");
    // The player's stored score can differ from the one passed in, which puts their own row in the
    // window. It goes after the limit was applied, so the answer can be one row short.
    std::erase_if(*rows, [this](const LeaderboardRecord& row) { return row.uid == _uid; });
    Answer(onResult, std::move(rows), std::nullopt);
}

Task<> FenkBackend::FetchNearestAbove(std::string field, std::vector<int> thresholds, RowsCallback onResult) {
    if (!_ready) co_return Answer(onResult, std::nullopt, NotConnected);
    // The queries are all made before the first is awaited, so that they need not wait for each
    // other.
    std::vector<Task<std::optional<Rows>>> queries;
    for (const int threshold : thresholds) {
        const Query query{
            .collection = GlobalScores, .field = field, .filter = Filter{Comparison::AtLeast, threshold}, .limit = 1};
        queries.push_back(
            OrWarn(ReadRows(Documents(), query), fmt::format("FetchNearestAbove({}) failed: ", threshold)));
    }

    Rows found;
    bool anyFailed = false;
    for (const auto& query : queries) {
        if (const auto rows = co_await query) {
            found.insert(found.end(), rows->begin(), rows->end());
        } else {
            anyFailed = true;
        }
    }
    // Some rivals are better than none: if one query fails and another finds a row, the rows are
    // answered without an error. The error is kept for a failure that leaves nothing to show.
    if (found.empty() && anyFailed) co_return Answer(onResult, std::nullopt, "Couldn't load rivals.");
    Answer(onResult, AsRivals(std::move(found)), std::nullopt);
}

Task<> FenkBackend::FetchPlayerRankFrom(std::string board, std::string field, int score, RankCallback onResult) {
    if (!_ready) co_return Answer(onResult, NoRank, NotConnected);
    // A score below 1 has no rank, just as `ReadRows` lists no such row. That is no error, so
    // there is no text.
    if (score < 1) co_return Answer(onResult, NoRank, std::nullopt);
    const Query better{.collection = board, .field = field, .filter = Filter{Comparison::Greater, score}};
    const auto count = co_await OrWarn(Documents().Count(better), "FetchPlayerRank failed: ");
    if (!count) co_return Answer(onResult, NoRank, "Couldn't load rank.");
    // The rank is one more than the number of higher scores, so equal scores share it: among 900,
    // 700, 700 and 500, a 700 has one above it and is second. The saturating steps keep a huge
    // count from overflowing.
    Answer(onResult, SaturatingAdd(SaturatingCast<int>(*count), 1), std::nullopt);
}

} // namespace tendrio::game
