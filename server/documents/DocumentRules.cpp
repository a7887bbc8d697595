#include "server/documents/DocumentRules.h"

#include <algorithm>
#include <optional>

#include "platform/base/Strings.h"
#include "platform/base/WallClock.h"
#include "server/FieldRules.h"
#include "server/documents/InventoryLedgers.h"
#include "server/documents/NameRules.h"

namespace tendrio::server {
namespace {

using protocol::ChildOf;
using protocol::IdOf;
using protocol::ParentOf;

/// In a pattern "*" is any segment and "{me}" the caller's ID; without a caller it is anybody's.
bool Matches(std::string_view pattern, std::string_view path, std::optional<std::string_view> uid) {
    const auto fits = [uid](std::string_view wanted, std::string_view segment) {
        if (wanted == "{me}") return !uid || segment == *uid;
        return wanted == "*" || wanted == segment;
    };
    return std::ranges::equal(Split(pattern, '/'), Split(path, '/'), fits);
}

struct ReadRule {
    std::string_view collection;
    std::vector<Reading> readings;
};

bool MayRead(std::optional<std::string_view> uid, Reading reading, std::string_view collection) {
    using enum Reading;
    static const ReadRule rules[] = {
        {"scores", {Get, Query}},
        {"leaderboards/*/scores", {Get, Query}},
        {"usernames", {Get}},
        {"ghosts", {Get}},
        {"matches", {Get}},
        {"matches/*/players", {List, Listen}},
        {"config", {Get, List, Listen}},
        {"users/{me}/*", {Get, List, Listen}},
        // The records of what the account took, which the game pages through by `Seq`.
        {"users/{me}/ledgerTaken", {Query}},
    };
    return std::ranges::any_of(rules, [&](const ReadRule& rule) {
        return std::ranges::count(rule.readings, reading) > 0 && Matches(rule.collection, collection, uid);
    });
}

constexpr std::size_t MaxGhostText = 100'000;

constexpr FieldRule GhostSlotFields[] = {
    {"score", IsScore},
    {"data", IsText<MaxGhostText>},
    {"week", IsInteger},
    {"updatedAt", IsTimestamp},
};

bool IsGhostSlot(const Value& slot) {
    return FieldsConform({}, slot, GhostSlotFields);
}

constexpr FieldRule GhostFields[] = {
    {"displayName", IsName},    {"updatedAt", IsTimestamp},      {"endless", IsGhostSlot},
    {"timeTrial", IsGhostSlot}, {"endless_weekly", IsGhostSlot}, {"timeTrial_weekly", IsGhostSlot},
};

constexpr FieldRule RowFields[] = {
    {"displayName", IsName},
    {"nameLower", IsName},
    {"countryCode", IsText<2>},
    {"countrySelectedByUser", IsFlag},
    {"usernameSelectedByUser", IsFlag},
    {"profileFinalized", IsFlag},
    {"freeRenameUsed", IsFlag},
    {"endless", IsScore},
    {"timeTrial", IsScore},
    {"stars", IsScore},
    {"ghost_endless", IsFlag},
    {"ghost_timeTrial", IsFlag},
    {"updatedAt", IsTimestamp},
};

constexpr FieldRule NameLockFields[] = {{"uid", IsName}, {"createdAt", IsTimestamp}};

constexpr FieldRule MatchFields[] = {
    {"seed", IsInteger}, {"mode", IsInteger}, {"hostUid", IsName}, {"hostName", IsName}, {"createdAt", IsTimestamp},
};

constexpr FieldRule MatchPlayerFields[] = {
    {"name", IsName},       {"t", IsFiniteNumber},      {"x", IsFiniteNumber}, {"y", IsFiniteNumber},
    {"score", IsInteger},   {"alive", IsFlag},          {"attached", IsFlag},  {"anchorId", IsInteger},
    {"ax", IsFiniteNumber}, {"ay", IsFiniteNumber},     {"final", IsInteger},  {"fingerprint", IsInteger},
    {"ready", IsInteger},   {"updatedAt", IsTimestamp},
};

/// What a batch does to one document, all its writes taken together.
struct Change {
    const std::string& uid;
    std::string_view path;
    const Value& before;
    const Value& after;
    Commit& commit;

    bool Creates() const { return before.IsNull() && !after.IsNull(); }
};

void AllowAll(const Change&) {}

void CheckNotDeleted(const Change& change) {
    Require(!change.after.IsNull(), "this document cannot be deleted");
}

std::optional<std::string> NameKeyOf(const Value& record) {
    const auto name = record["displayName"].AsText();
    if (!name) return std::nullopt;
    return ToLower(*name);
}

DocumentReader ReaderOf(Commit& commit) {
    return [&commit](const std::string& path) { return commit.DraftOf(path).after; };
}

std::string ProfileOf(const std::string& uid) {
    return ChildOf("scores", uid);
}

constexpr NameFields BoardName = {"displayName", "nameLower"};

/// Holds the name in a record that others read to one that its writer may show.
void KeepToShownName(Commit& commit, const std::string& uid, const std::string& path, NameFields fields) {
    const Value& after = commit.DraftOf(path).after;
    if (after.IsNull()) return;
    Value shown = WithShownName(ReaderOf(commit), uid, after, fields);
    if (shown != after) commit.Stage({protocol::WriteKind::Set, path, shown.Fields()});
}

/// `nameLower` is what the boards search by, so it may only be the lower-case form of the name beside it.
void CheckNameLower(const Change& change) {
    if (change.after["nameLower"] == change.before["nameLower"] &&
        change.after["displayName"] == change.before["displayName"])
        return;
    const Value& lower = change.after["nameLower"];
    const auto key = NameKeyOf(change.after);
    Require(lower.IsNull() || (key ? lower == *key : lower == ""), "nameLower is the lower-case form of displayName");
}

void CheckProfile(const Change& change) {
    CheckNotDeleted(change);
    CheckNameLower(change);
    const auto key = NameKeyOf(change.after);
    if (!key || change.before["displayName"] == change.after["displayName"]) return;
    Require(HoldsName(ReaderOf(change.commit), change.uid, *key), "a new name needs its lock");
}

/// The game's week numbers: whole weeks since Monday, 5 January 1970, in UTC. The server's clock and a phone's may
/// disagree by a little, and a week may turn while a submit is on its way, so the weeks beside the current one are
/// taken too.
constexpr std::int64_t WeekZeroMs = 345'600'000;
constexpr std::int64_t WeekMs = 604'800'000;
constexpr int WeeksAside = 1;
/// How far back weekly boards can be read, and so how far back a player's rows follow a rename: the work of a rename
/// stays bounded however long a player plays, and whatever was written before weeks were checked. The game reads
/// only the board of the current week.
constexpr int WeeksInReach = 104;

int CurrentWeek() {
    return static_cast<int>((WallClock::UnixMilliseconds() - WeekZeroMs) / WeekMs);
}

std::string WeeklyRowOf(int week, const std::string& uid) {
    return ChildOf(ChildOf(ChildOf("leaderboards", std::to_string(week)), "scores"), uid);
}

/// The week of a weekly board's path, written as the game writes it.
std::optional<int> WeekOf(std::string_view path) {
    const auto segments = Split(path, '/');
    if (segments.size() < 2 || segments[0] != "leaderboards") return std::nullopt;
    const auto week = ParseInt(segments[1]);
    if (!week || std::to_string(*week) != segments[1]) return std::nullopt;
    return week;
}

bool IsWithinWeeks(std::string_view path, int behind, int ahead) {
    const auto week = WeekOf(path);
    const int current = CurrentWeek();
    return week && *week >= current - behind && *week <= current + ahead;
}

bool IsInReach(const Value& row) {
    return IsWithinWeeks(row.AsText().value_or(""), WeeksInReach, WeeksAside);
}

/// Where the server notes which weekly rows of a player carry a name, so that they follow the player's lock: `rows`
/// holds their paths, and `complete` is set once the rows from before the list are in it. Nobody may read or write it.
std::string NamedRowsOf(const std::string& uid) {
    return ChildOf("namedRows", uid);
}

/// Rows written before the list was kept are found once, in the weeks that a rename reaches.
void AddRowsFromBefore(Commit& commit, const std::string& uid, List& rows) {
    const int current = CurrentWeek();
    for (int week = current - WeeksInReach; week <= current + WeeksAside; ++week) {
        const Value path = WeeklyRowOf(week, uid);
        if (NameKeyOf(commit.DraftOf(*path.AsText()).after) && std::ranges::count(rows, path) == 0)
            rows.push_back(path);
    }
}

/// The player's list of named rows, brought up to date and staged. Rows out of reach leave it: nobody can read them.
List TidyNamedRows(Commit& commit, const std::string& uid) {
    const std::string index = NamedRowsOf(uid);
    const Value& stored = commit.DraftOf(index).after;
    List rows = stored["rows"].Items();
    if (stored["complete"] != true) AddRowsFromBefore(commit, uid, rows);
    std::erase_if(rows, [](const Value& row) { return !IsInReach(row); });
    commit.Stage({protocol::WriteKind::Set, index, {{"rows", rows}, {"complete", true}}});
    return rows;
}

void CheckWeeklyRow(const Change& change) {
    const std::string path(change.path);
    Require(IsWithinWeeks(path, WeeksAside, WeeksAside), "a weekly row is for the current week or one beside it");
    CheckNotDeleted(change);
    CheckNameLower(change);
    KeepToShownName(change.commit, change.uid, path, BoardName);
    if (!NameKeyOf(change.commit.DraftOf(path).after)) return;

    List rows = TidyNamedRows(change.commit, change.uid);
    if (std::ranges::count(rows, Value(path)) > 0) return;
    rows.emplace_back(path);
    change.commit.Stage({protocol::WriteKind::Set, NamedRowsOf(change.uid), {{"rows", rows}, {"complete", true}}});
}

void CheckGhost(const Change& change) {
    CheckNotDeleted(change);
    KeepToShownName(change.commit, change.uid, std::string(change.path), BoardName);
}

/// A released name leaves the writer's records with it: they take the name of the profile, or lose theirs.
void ReleaseName(const Change& change) {
    const std::string key(IdOf(change.path));
    Require(NameKeyOf(change.commit.DraftOf(ProfileOf(change.uid)).after) != key,
            "a name cannot be released while the profile shows it");
    std::vector<std::string> records = {ChildOf("ghosts", change.uid)};
    for (const Value& row : TidyNamedRows(change.commit, change.uid)) records.push_back(*row.AsText());
    for (const std::string& record : records) {
        if (NameKeyOf(change.commit.DraftOf(record).after) == key)
            KeepToShownName(change.commit, change.uid, record, BoardName);
    }
}

void CheckNameLock(const Change& change) {
    const bool claims = change.Creates() && change.after["uid"] == change.uid && IsNameKey(IdOf(change.path));
    const bool releases = change.after.IsNull() && change.before["uid"] == change.uid;
    Require(claims || releases, "a name is claimed when it is free and released by its owner");
    if (releases) ReleaseName(change);
}

void CheckMatch(const Change& change) {
    Require(change.Creates() && change.after["hostUid"] == change.uid, "a room is created once, by its host");
    KeepToShownName(change.commit, change.uid, std::string(change.path), {"hostName"});
}

void CheckMatchPlayer(const Change& change) {
    const std::string room(ParentOf(ParentOf(change.path)));
    Require(!change.commit.DraftOf(room).after.IsNull(), "there is no such room");
    KeepToShownName(change.commit, change.uid, std::string(change.path), {"name"});
}

/// Entries may arrive before their log, so the owner is recorded apart from both.
void ClaimLog(const Change& change) {
    const std::string claim = ChildOf("logOwners", Split(change.path, '/')[1]);
    const Value& owner = change.commit.DraftOf(claim).after;
    if (owner.IsNull()) change.commit.Stage({protocol::WriteKind::Set, claim, {{"uid", change.uid}}});
    Require(owner["uid"] == change.uid, "a log belongs to its first writer");
}

void CheckFeedback(const Change& change) {
    const Map& fields = change.after.Fields();
    const auto author = std::ranges::find_if(fields, [](const auto& field) { return field.first.ends_with("UserID"); });
    const auto namesAnother = [&](const auto& field) {
        return field.first.ends_with("UserID") && field.second != change.uid;
    };
    Require(change.Creates() && author != fields.end() && std::ranges::none_of(fields, namesAnother),
            "feedback is created once, in its author's name");
}

struct WriteRule {
    std::string_view document;
    void (*check)(const Change&);
    /// Empty where no other player can read the document.
    std::span<const FieldRule> fields = {};
};

constexpr WriteRule WriteRules[] = {
    {"scores/{me}", CheckProfile, RowFields},
    {"leaderboards/*/scores/{me}", CheckWeeklyRow, RowFields},
    {"usernames/*", CheckNameLock, NameLockFields},
    {"ghosts/{me}", CheckGhost, GhostFields},
    {"matches/*", CheckMatch, MatchFields},
    {"matches/*/players/{me}", CheckMatchPlayer, MatchPlayerFields},
    {"users/{me}/*/*", AllowAll},
    {"logs/*", ClaimLog},
    {"logs/*/logs/*", ClaimLog},
    {"feedback/*", CheckFeedback},
};

const WriteRule& WriteRuleFor(const std::string& uid, const std::string& path) {
    Require(IsDocumentPath(path), "only a document can be written");
    // What the account took of the ledger entries that it forgot: its owner reads it, and the server alone writes it.
    Require(!Matches("users/*/ledgerTaken/*", path, uid), "only the server writes " + path);
    const auto rule =
        std::ranges::find_if(WriteRules, [&](const WriteRule& each) { return Matches(each.document, path, uid); });
    Require(rule != std::end(WriteRules), "you may not write " + path);
    return *rule;
}

} // namespace

bool IsDocumentPath(std::string_view path) {
    return protocol::SplitPath(path).size() % 2 == 0;
}

void CheckRead(const std::string& uid, Reading reading, std::string_view path) {
    const bool isDocument = IsDocumentPath(path);
    const bool fitsPath = reading == Reading::Listen || isDocument == (reading == Reading::Get);
    Require(fitsPath && MayRead(uid, reading, isDocument ? ParentOf(path) : path),
            "you may not read " + std::string(path));
    Require(!path.starts_with("leaderboards/") || IsWithinWeeks(path, WeeksInReach, WeeksAside),
            "that week's board is not kept");
}

bool AnyoneMay(Reading reading, std::string_view collection) {
    return MayRead(std::nullopt, reading, collection);
}

std::optional<std::string_view> RankedFieldOf(std::string_view collection) {
    // The game pages through the records of what an account took by `Seq` alone, and there are tens of thousands.
    if (Matches("users/*/ledgerTaken", collection, std::nullopt)) return "Seq";
    return std::nullopt;
}

std::optional<std::string> MatchCodeOf(std::string_view path) {
    const Segments segments = protocol::SplitPath(path);
    if (segments.size() < 2 || segments[0] != "matches") return std::nullopt;
    return segments[1];
}

bool IsMatchDocument(std::string_view path) {
    return MatchCodeOf(path) && protocol::SplitPath(path).size() == 2;
}

void StageAndCheck(const std::string& uid, std::span<const protocol::Write> writes, Commit& commit) {
    std::map<std::string, const WriteRule*> rules;
    for (const protocol::Write& write : writes) {
        rules[write.path] = &WriteRuleFor(uid, write.path);
        commit.Stage(write);
    }
    for (const auto& [path, rule] : rules) KeepLedgerGains(path, commit);
    for (const auto& [path, rule] : rules) {
        const auto& [before, after] = commit.DraftOf(path);
        Require(rule->fields.empty() || after.IsNull() || FieldsConform(before, after, rule->fields),
                "a field of " + path + " is unknown, or of the wrong type or size");
        rule->check({uid, path, before, after, commit});
    }
}

} // namespace tendrio::server
