#include "platform/cloud/AuthClient.h"

#include <algorithm>
#include <array>

#include "platform/async/Waits.h"
#include "platform/base/Log.h"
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

void Keep(const std::filesystem::path& file, const Value& account) {
    for (const auto& copy : CopiesOf(file)) {
        if (LoadValue(copy) != account) StoreValue(copy, account);
    }
}

} // namespace

AuthClient::AuthClient(protocol::Endpoint& server, const std::filesystem::path& folder)
    : _server(server), _file(folder / "account.json") {
    for (const auto& copy : CopiesOf(_file)) {
        const Value account = LoadValue(copy);
        if (!Adopt(account)) continue;
        Keep(_file, account);
        break;
    }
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
