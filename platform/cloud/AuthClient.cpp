#include "platform/cloud/AuthClient.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/async/Waits.h"
#include "platform/base/Files.h"
#include "platform/base/GuardedFile.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"
#include "platform/cloud/ValueFiles.h"
#include "platform/cloud/link/Connection.h"
#include "protocol/Messages.h"
#include "protocol/ValueJson.h"

namespace tendrio::cloud {
namespace {

namespace fs = std::filesystem;

/// The ID comes from the server and names a folder here.
bool IsUserId(std::string_view uid) {
    constexpr std::size_t MaxLength = 64;
    return !uid.empty() && uid.size() <= MaxLength &&
           std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); });
}

bool IsAccount(const Value& account) {
    return IsUserId(account["uid"].AsText().value_or("")) && account["createdAt"].AsTimestamp() &&
           !account["secret"].AsText().value_or("").empty();
}

/// The secret is the only key to all that the player owns, so it is kept twice.
std::array<fs::path, 2> CopiesOf(const fs::path& file) {
    return {file, file.string() + ".spare"};
}

/// What one copy holds. Anything there that is no account may still be the only trace of one, so it is never written
/// over: it is set aside first, or left as it is.
struct Copy {
    enum class State {
        Missing,
        Account,
        NoAccount,
        /// It could not be read this time, and may be at the next start; it is neither moved nor written.
        Passing,
    };

    State state = State::Missing;
    Value account;
    /// Why it is no account, for the log; never what it holds, which may be the secret.
    std::string trouble;
};

Copy Read(const fs::path& file) {
    GuardedFile copy(file);
    const FileRead read = copy.Read();
    if (copy.Standing() == GuardedFile::State::Missing) return {};
    if (copy.IsUnread())
        return {read.IsPassing() ? Copy::State::Passing : Copy::State::NoAccount, {}, std::strerror(read.error)};
    try {
        Value account = protocol::FromJson(*read.bytes);
        if (IsAccount(account)) return {Copy::State::Account, std::move(account)};
        return {Copy::State::NoAccount, {}, "it is no whole account"};
    } catch (const CloudError&) {
        return {Copy::State::NoAccount, {}, "it is damaged"};
    }
}

/// Writes each copy that does not hold the account yet, setting aside what it held first.
void Keep(const fs::path& file, const Value& account) {
    for (const auto& copy : CopiesOf(file)) {
        const Copy found = Read(copy);
        if (found.state == Copy::State::Account && found.account == account) continue;
        if (found.state == Copy::State::Passing) continue;
        if (found.state != Copy::State::Missing) {
            const auto aside = SetAside(copy);
            if (!aside) {
                Log::Warning(
                    "[Cloud] {} holds no account that is in use, and cannot be set aside, so it stays as it "
                    "is.",
                    copy.string());
                continue;
            }
            Log::Warning("[Cloud] {} is set aside as {}, and made anew from the account in use.", copy.string(),
                         aside->string());
        }
        StoreValue(copy, account);
    }
}

/// As `rejected-account.json` in the account's folder, or the first `rejected-account-N.json` that is free, and read
/// back whole; none when it cannot be kept.
std::optional<fs::path> KeepAside(const fs::path& folder, const Value& account) {
    constexpr int MostAccounts = 1000;
    const fs::path draft = folder / "rejected-account.draft";
    try {
        WriteFileAtomically(draft, protocol::ToJson(account), FileAccess::OwnerOnly);
    } catch (const std::exception& error) {
        Log::Warning("[Cloud] {}", error.what());
        return std::nullopt;
    }
    for (int number = 1; number <= MostAccounts; ++number) {
        const fs::path kept =
            folder / (number == 1 ? "rejected-account.json" : "rejected-account-" + std::to_string(number) + ".json");
        if (const int error = MoveWithoutReplacing(draft, kept)) {
            if (error == EEXIST) continue;
            Log::Warning("[Cloud] Cannot name {}: {}.", kept.string(), std::strerror(error));
            break;
        }
        const Copy found = Read(kept);
        if (found.state == Copy::State::Account && found.account == account) return kept;
        Log::Warning("[Cloud] {} does not read back as the account that was written.", kept.string());
        return std::nullopt;
    }
    RemoveFile(draft);
    return std::nullopt;
}

} // namespace

AuthClient::AuthClient(protocol::Endpoint& server, const std::filesystem::path& folder)
    : _server(server), _file(folder / "account.json") {
    std::optional<fs::path> noAccount;
    for (const auto& path : CopiesOf(_file)) {
        const Copy copy = Read(path);
        if (copy.state == Copy::State::NoAccount || copy.state == Copy::State::Passing) {
            Log::Warning("[Cloud] Cannot read the account in {}: {}.", path.string(), copy.trouble);
            if (!noAccount) noAccount = path;
        }
        if (copy.state == Copy::State::Account && std::ranges::find(_candidates, copy.account) == _candidates.end())
            _candidates.push_back(copy.account);
    }
    if (!_candidates.empty()) {
        Adopt(_candidates.front());
        _confirmed = _candidates.size() == 1;
        if (_confirmed) {
            Keep(_file, _account);
        } else {
            Log::Warning(
                "[Cloud] The two copies of the account in {} differ; neither is written until the server "
                "takes one.",
                folder.string());
        }
        return;
    }
    if (!noAccount) return;
    // Signing up would write a new secret over the only key to the old account.
    _unreadable = noAccount;
    Log::Warning("[Cloud] No copy of the account in {} can be read, so none is made anew until one can.",
                 folder.string());
    Notices::Post({NoticeKind::AccountUnreadable, noAccount->string()});
}

Task<User> AuthClient::SignInAnonymously() {
    if (IsConfirmed()) co_await NextFrame();
    if (!IsConfirmed() && _settling.IsDone()) _settling = Settle();
    if (!IsConfirmed()) co_await _settling;
    if (!IsConfirmed()) throw CloudError(ErrorCode::Unauthenticated, "signed out meanwhile");
    co_return *_user;
}

void AuthClient::SignOut() {
    for (const auto& copy : CopiesOf(_file)) RemoveFile(copy);
    Forget();
}

Task<> AuthClient::Settle() {
    while (_user && !_confirmed) co_await Confirm(_account);
    if (!_user) co_await SignUp();
}

Task<> AuthClient::Confirm(Value account) {
    Connection connection(_server, protocol::Channel::Documents, Connection::Caller::Stranger);
    Value known;
    try {
        known = co_await connection.Request(protocol::op::SignIn, {{"secret", account["secret"]}});
    } catch (const CloudError& failure) {
        if (failure.Code() != ErrorCode::Unauthenticated) throw;
        Refuse(account);
        co_return;
    }
    if (known["uid"] == account["uid"] && known["createdAt"] == account["createdAt"]) co_return Accept(account);
    Mend(account, known);
}

void AuthClient::Mend(const Value& account, const Value& known) {
    // The secret is the key to the account: a copy whose ID or age has changed around it is mended from what the
    // server keeps under it.
    Map fields = account.Fields();
    fields["uid"] = known["uid"];
    fields["createdAt"] = known["createdAt"];
    const Value mended = std::move(fields);
    const auto found = std::ranges::find(_candidates, account);
    if (!IsAccount(mended) || found == _candidates.end()) return Refuse(account);
    *found = mended;
    Log::Warning(
        "[Cloud] A copy of the account {} names another ID or age than the server keeps under its secret; it "
        "is mended from the server's answer.",
        mended["uid"].AsText().value());
    Accept(mended);
}

Task<> AuthClient::SignUp() {
    if (_unreadable) {
        co_await NextFrame();
        throw CloudError(ErrorCode::Unavailable, "the account cannot be read from " + _unreadable->string());
    }
    Connection connection(_server, protocol::Channel::Documents, Connection::Caller::Stranger);
    const Value account = co_await connection.Request(protocol::op::SignUp, {});
    if (!IsAccount(account)) throw CloudError(ErrorCode::Unavailable, "the server's answer is no account");
    Adopt(account);
    _candidates = {account};
    _confirmed = true;
    Keep(_file, account);
    _accountChanged.Raise();
}

void AuthClient::Adopt(const Value& account) {
    _account = account;
    _user = {account["uid"].AsText().value(), account["createdAt"].AsTimestamp().value()};
    _secret = account["secret"].AsText();
}

void AuthClient::Accept(const Value& account) {
    if (_confirmed || std::ranges::find(_candidates, account) == _candidates.end()) return;
    const bool changed = account != _account;
    Adopt(account);
    _candidates = {account};
    _confirmed = true;
    Keep(_file, account);
    const auto holding = std::ranges::count_if(CopiesOf(_file), [&](const fs::path& copy) {
        const Copy found = Read(copy);
        return found.state == Copy::State::Account && found.account == account;
    });
    Log::Warning("[Cloud] The server takes the account {}; {} of its two copies now hold it.", _user->uid, holding);
    if (changed) _accountChanged.Raise();
}

void AuthClient::Refuse(const Value& account) {
    if (!_user || std::erase(_candidates, account) == 0) return;
    _refused.push_back(account);
    if (_candidates.empty()) return GiveUpRejectedAccount();
    if (account != _account) return;
    Adopt(_candidates.front());
    _confirmed = false;
    Log::Warning("[Cloud] The server does not take the secret of one copy of the account {}; the other is tried.",
                 _user->uid);
    _accountChanged.Raise();
}

void AuthClient::GiveUpRejectedAccount() {
    // The server may only have been started on the wrong database, so the way back is kept first.
    for (const Value& account : _refused) {
        const std::string uid = account["uid"].AsText().value();
        const auto kept = KeepAside(_file.parent_path() / uid, account);
        if (!kept) {
            Log::Error(
                "[Cloud] The server does not know the account {}, and it cannot be kept aside, so {} stays "
                "as it is and no account is made in its place.",
                uid, _file.string());
            Notices::Post({NoticeKind::AccountNotKept, _file.string()});
            _unreadable = _file;
            return Forget();
        }
        Log::Warning("[Cloud] The server does not know the account {}; it is set aside as {}.", uid, kept->string());
    }
    for (const auto& copy : CopiesOf(_file)) {
        const Copy found = Read(copy);
        if (found.state == Copy::State::Account && std::ranges::find(_refused, found.account) != _refused.end())
            RemoveFile(copy);
    }
    Forget();
}

void AuthClient::Forget() {
    _user.reset();
    _secret.reset();
    _account = {};
    _candidates.clear();
    _refused.clear();
    _confirmed = true;
    _accountChanged.Raise();
}

} // namespace tendrio::cloud
