#include "server/documents/DocumentRules.h"

#include <algorithm>
#include <optional>

#include "platform/base/Strings.h"
#include "server/FieldRules.h"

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

bool IsNameKey(std::string_view key) {
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789_";
    return key.size() >= 3 && key.size() <= 16 && key.find_first_not_of(Alphabet) == std::string_view::npos;
}

void AllowAll(const Change&) {}

void CheckNotDeleted(const Change& change) {
    Require(!change.after.IsNull(), "this document cannot be deleted");
}

std::optional<std::string> NameKeyOf(const Value& record) {
    const auto name = record["displayName"].AsText();
    if (!name) return std::nullopt;
    return ToLower(*name);
}

bool Holds(Commit& commit, const std::string& uid, const std::string& key) {
    return IsNameKey(key) && commit.DraftOf(ChildOf("usernames", key)).after["uid"] == uid;
}

std::string ProfileOf(const std::string& uid) {
    return ChildOf("scores", uid);
}

/// Where the server notes which weekly rows of a player carry a name, so that they follow the player's lock. Nobody
/// may read or write it.
std::string NamedRowsOf(const std::string& uid) {
    return ChildOf("namedRows", uid);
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

/// A weekly row or a ghost shows the name of its writer, and only one that the writer holds. The game may write a name
/// that only the device knows, when every name that it tried was taken, and its scores must still count: such a name
/// gives way to the name of the writer's profile, or to none at all, and never reaches other players.
void KeepToHeldName(Commit& commit, const std::string& uid, const std::string& path) {
    const Value& after = commit.DraftOf(path).after;
    const auto key = NameKeyOf(after);
    if (after.IsNull() || !key || Holds(commit, uid, *key)) return;

    Map fields = after.Fields();
    const auto profileKey = NameKeyOf(commit.DraftOf(ProfileOf(uid)).after);
    if (profileKey && Holds(commit, uid, *profileKey)) {
        fields["displayName"] = commit.DraftOf(ProfileOf(uid)).after["displayName"];
        if (fields.contains("nameLower")) fields["nameLower"] = *profileKey;
    } else {
        fields.erase("displayName");
        fields.erase("nameLower");
    }
    commit.Stage({protocol::WriteKind::Set, path, std::move(fields)});
}

void CheckProfile(const Change& change) {
    CheckNotDeleted(change);
    CheckNameLower(change);
    const auto key = NameKeyOf(change.after);
    if (!key || change.before["displayName"] == change.after["displayName"]) return;
    Require(Holds(change.commit, change.uid, *key), "a new name needs its lock");
}

void CheckWeeklyRow(const Change& change) {
    CheckNotDeleted(change);
    CheckNameLower(change);
    KeepToHeldName(change.commit, change.uid, std::string(change.path));
    if (!NameKeyOf(change.commit.DraftOf(std::string(change.path)).after)) return;

    const std::string index = NamedRowsOf(change.uid);
    List paths = change.commit.DraftOf(index).after["rows"].Items();
    if (std::ranges::count(paths, Value(change.path)) > 0) return;
    paths.emplace_back(std::string(change.path));
    change.commit.Stage({protocol::WriteKind::Set, index, {{"rows", std::move(paths)}}});
}

void CheckGhost(const Change& change) {
    CheckNotDeleted(change);
    KeepToHeldName(change.commit, change.uid, std::string(change.path));
}

/// A released name leaves the writer's records with it: they take the name of the profile, or lose theirs.
void ReleaseName(const Change& change) {
    const std::string key(IdOf(change.path));
    Require(NameKeyOf(change.commit.DraftOf(ProfileOf(change.uid)).after) != key,
            "a name cannot be released while the profile shows it");
    std::vector<std::string> records = {ChildOf("ghosts", change.uid)};
    for (const Value& row : change.commit.DraftOf(NamedRowsOf(change.uid)).after["rows"].Items())
        records.push_back(row.AsText().value_or(""));
    for (const std::string& record : records) {
        if (!record.empty() && NameKeyOf(change.commit.DraftOf(record).after) == key)
            KeepToHeldName(change.commit, change.uid, record);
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
}

void CheckMatchPlayer(const Change& change) {
    const std::string room(ParentOf(ParentOf(change.path)));
    Require(!change.commit.DraftOf(room).after.IsNull(), "there is no such room");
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
}

bool AnyoneMay(Reading reading, std::string_view collection) {
    return MayRead(std::nullopt, reading, collection);
}

void StageAndCheck(const std::string& uid, std::span<const protocol::Write> writes, Commit& commit) {
    std::map<std::string, const WriteRule*> rules;
    for (const protocol::Write& write : writes) {
        rules[write.path] = &WriteRuleFor(uid, write.path);
        commit.Stage(write);
    }
    for (const auto& [path, rule] : rules) {
        const auto& [before, after] = commit.DraftOf(path);
        Require(rule->fields.empty() || after.IsNull() || FieldsConform(before, after, rule->fields),
                "a field of " + path + " is unknown, or of the wrong type or size");
        rule->check({uid, path, before, after, commit});
    }
}

} // namespace tendrio::server
