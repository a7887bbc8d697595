/*
 * Gives an account its first name and later changes its name and country, keeping names unique
 * through one lock document per name. Each change runs as a transaction that reads what it needs,
 * decides, and only then writes the lock and the profile together. A refusal returns its text
 * before the first write.
 */
#include "game/services/cloud/ProfileTransactions.h"

#include "game/services/cloud/CloudDocuments.h"
#include "platform/base/Strings.h"

namespace tendrio::game::ProfileTransactions {
namespace {

using namespace CloudDocuments;
using cloud::DocumentSnapshot;
using cloud::ServerTimestamp;
using protocol::ChildOf;

constexpr char NameTaken[] = "That name is already taken.";

// The key is in lower case, so "Mira" and "MIRA" compete for the same lock.
std::string LockOf(std::string_view name) {
    return ChildOf(NameLocksRoot, ToLower(name));
}

cloud::Map NewLock(const std::string& uid) {
    return {{"uid", uid}, {"createdAt", ServerTimestamp{}}};
}

Task<ErrorText> ClaimIn(cloud::Transaction& transaction, std::string uid, std::string name) {
    const DocumentSnapshot lock = co_await transaction.Get(LockOf(name));
    // Any existing lock refuses the claim, even one held by this same account; `FinalizeIn` is the
    // one that compares owners.
    if (lock.Exists()) co_return NameTaken;

    cloud::Map profile = IdentityFields(name, "");
    profile.insert({{"usernameSelectedByUser", false}, {"profileFinalized", false}, {"freeRenameUsed", false}});
    // The zeros give the row its score fields from the start, but rankings skip values below 1, so
    // the player is not listed yet.
    profile.insert({{FieldEndless, 0}, {FieldTimeTrial, 0}, {FieldStars, 0}, {"updatedAt", ServerTimestamp{}}});
    transaction.Set(lock.path, NewLock(uid)).Merge(ChildOf(GlobalScores, uid), std::move(profile));
    co_return std::nullopt;
}

Task<ErrorText> FinalizeIn(cloud::Transaction& transaction, std::string uid, std::string name,
                           std::string countryCode) {
    const DocumentSnapshot profile = co_await transaction.Get(ChildOf(GlobalScores, uid));
    const auto oldName = profile["displayName"].AsText();
    if (!oldName) co_return "Your profile is not ready. Please reconnect and try again.";
    const std::string oldKey = profile["nameLower"].AsText().value_or(ToLower(*oldName));

    const DocumentSnapshot newLock = co_await transaction.Get(LockOf(name));
    // The player's own lock is no obstacle, which lets them change just the country or the letter
    // case.
    if (newLock.Exists() && newLock["uid"] != uid) co_return NameTaken;
    DocumentSnapshot oldLock;
    // From "Mira" to "MIRA" the key stays the same. The old lock is then left empty, so the delete
    // below does not remove the lock that is still in use.
    if (!oldKey.empty() && oldKey != newLock.Id()) oldLock = co_await transaction.Get(ChildOf(NameLocksRoot, oldKey));
    // This read also belongs before the first write, because Firestore transactions want their
    // reads first.
    const DocumentSnapshot weeklyRow = co_await transaction.Get(ChildOf(BoardOf(LeaderboardPeriod::Weekly), uid));

    // The former lock is released only if it is this account's; one that is missing or held by
    // another stays untouched.
    if (oldLock["uid"] == uid) transaction.Delete(oldLock.path);
    if (!newLock.Exists()) transaction.Set(newLock.path, NewLock(uid));
    cloud::Map fields = IdentityFields(name, countryCode);
    // The weekly row is updated before the profile flags join the fields, so it receives the
    // identity alone.
    if (weeklyRow.Exists()) transaction.Update(weeklyRow.path, fields);
    fields.insert({{"usernameSelectedByUser", true}, {"profileFinalized", true}, {"freeRenameUsed", true}});
    fields["updatedAt"] = ServerTimestamp{};
    transaction.Update(profile.path, std::move(fields));
    co_return std::nullopt;
}

} // namespace

Task<ErrorText> Claim(cloud::DocumentClient& documents, std::string uid, std::string name) {
    // The arguments are captured by value, as the transaction can outlast this call, and its body
    // may run again if the documents change meanwhile.
    return documents.RunTransaction([=](cloud::Transaction& transaction) { return ClaimIn(transaction, uid, name); });
}

Task<ErrorText> Finalize(cloud::DocumentClient& documents, std::string uid, std::string name, std::string countryCode) {
    return documents.RunTransaction(
        [=](cloud::Transaction& transaction) { return FinalizeIn(transaction, uid, name, countryCode); });
}

} // namespace tendrio::game::ProfileTransactions
