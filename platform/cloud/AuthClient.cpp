#include "platform/cloud/AuthClient.h"

#include <algorithm>
#include <array>

#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "platform/cloud/ValueFiles.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"

namespace tendrio::cloud {
namespace {

/// The ID comes from the server and names a folder here.
bool IsUserId(std::string_view uid) {
    constexpr std::size_t MaxLength = 64;
    return !uid.empty() && uid.size() <= MaxLength &&
           std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); });
}

/// The secret is the only key to all that the player owns, so it is kept twice.
std::array<std::filesystem::path, 2> CopiesOf(const std::filesystem::path& file) {
    return {file, file.string() + ".spare"};
}

/// A copy that cannot be read may hold another account, so it is moved away before it is written over, or else kept.
void Keep(const std::filesystem::path& file, const Value& account) {
    for (const auto& copy : CopiesOf(file)) {
        const LoadedValue found = LoadIrreplaceableValue(copy);
        if (found.state == LoadedValue::State::Unreadable) {
            std::error_code failure;
            std::filesystem::rename(copy, copy.string() + ".damaged", failure);
            if (failure) continue;
            Log::Warning("[Cloud] {} is set aside as {}.damaged, and made anew from the other copy.", copy.string(),
                         copy.string());
        }
        if (found.value != account) StoreValue(copy, account);
    }
}

} // namespace

AuthClient::AuthClient(protocol::Endpoint& server, const std::filesystem::path& folder)
    : _server(server), _file(folder / "account.json") {
    std::optional<std::filesystem::path> unreadable;
    for (const auto& copy : CopiesOf(_file)) {
        const LoadedValue account = LoadIrreplaceableValue(copy);
        if (account.state == LoadedValue::State::Unreadable && !unreadable) unreadable = copy;
        if (!Adopt(account.value)) continue;
        Keep(_file, account.value);
        return;
    }
    if (!unreadable) return;
    // Signing up would write a new secret over the only key to the old account.
    _unreadable = unreadable;
    Log::Warning("[Cloud] No copy of the account in {} can be read, so none is made anew until one can.",
                 folder.string());
    Notices::Post({NoticeKind::AccountUnreadable, unreadable->string()});
}

Task<User> AuthClient::SignInAnonymously() {
    if (_user) co_await NextFrame();
    if (!_user && _signUp.IsDone()) _signUp = SignUp();
    if (!_user) co_await _signUp;
    if (!_user) throw CloudError(ErrorCode::Unauthenticated, "signed out meanwhile");
    co_return *_user;
}

void AuthClient::SignOut() {
    for (const auto& copy : CopiesOf(_file)) RemoveFile(copy);
    _user.reset();
    _secret.reset();
    _accountChanged.Raise();
}

Task<> AuthClient::SignUp() {
    if (_unreadable) {
        co_await NextFrame();
        throw CloudError(ErrorCode::Unavailable, "the account cannot be read from " + _unreadable->string());
    }
    Connection connection(_server, protocol::Channel::Documents, Connection::Caller::Stranger);
    const Value account = co_await connection.Request(protocol::op::SignUp, {});
    if (!Adopt(account)) throw CloudError(ErrorCode::Unavailable, "the server's answer is no account");
    Keep(_file, account);
    _accountChanged.Raise();
}

bool AuthClient::Adopt(const Value& account) {
    const std::string uid = account["uid"].AsText().value_or("");
    const auto createdAt = account["createdAt"].AsTimestamp();
    if (!IsUserId(uid) || !createdAt || !account["secret"].AsText()) return false;
    _user = {uid, *createdAt};
    _secret = account["secret"].AsText();
    return true;
}

void AuthClient::GiveUpRejectedAccount() {
    if (!_user) return;
    // The server may only have been started on the wrong database, so the way back is kept.
    const std::filesystem::path kept = _file.parent_path() / _user->uid / "rejected-account.json";
    StoreValue(kept, LoadValue(_file));
    Log::Warning("[Cloud] The server does not know the account {}; it is set aside as {}.", _user->uid, kept.string());
    SignOut();
}

} // namespace tendrio::cloud
