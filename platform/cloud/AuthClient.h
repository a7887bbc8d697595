#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/cloud/Vocabulary.h"
#include "protocol/Link.h"

namespace tendrio::cloud {

struct User {
    /// Public; letters and digits only.
    std::string uid;
    Timestamp createdAt;
};

/// The device's anonymous account. Its secret is kept in a file that only its owner can read, and is shown to nobody
/// but the server.
///
/// The account is kept twice, and the two copies are never merged blind: when they differ, the main copy's account is
/// used first, and neither is written until the server has taken one of the secrets; a copy whose secret it does not
/// know sends the client to the other copy, and one whose secret it takes is mended from the ID and age that the
/// server keeps under that secret. Only an account whose every copy's secret the server refuses is given up, once
/// it is kept aside, so that the next sign-in makes a new one. What lies in a copy's place and is no account is set
/// aside before an account is written there, and while no copy holds one, none is made.
class AuthClient : public Tracked {
public:
    AuthClient(protocol::Endpoint& server, const std::filesystem::path& folder);

    /// Known from the start when an earlier launch signed in, without asking the server.
    const std::optional<User>& CurrentUser() const { return _user; }
    /// False while the copies of the account differ and the server has taken neither secret; `SignInAnonymously`
    /// asks it.
    bool IsConfirmed() const { return _user && _confirmed; }

    /// The confirmed user, or a new one when there is none. Calls that overlap get the same account.
    Task<User> SignInAnonymously();
    /// Forgets the account for good.
    void SignOut();

    /// A copy of the account that is there but cannot be used, when no copy can, or the account that the server
    /// refused and that could not be kept aside. Until the next start, no account is made and none is written, so that
    /// the old one stays to be found again.
    const std::optional<std::filesystem::path>& UnreadableAccount() const { return _unreadable; }

private:
    friend class Client;

    Task<> Settle();
    Task<> Confirm(Value account);
    Task<> SignUp();
    void Adopt(const Value& account);
    /// `known` is what the server keeps under the secret of `account`.
    void Mend(const Value& account, const Value& known);
    void Accept(const Value& account);
    void Refuse(const Value& account);
    /// For a link on which the server refused the present secret.
    void RefuseCurrentSecret() { Refuse(_account); }
    void GiveUpRejectedAccount();
    void Forget();

    protocol::Endpoint& _server;
    std::filesystem::path _file;
    std::optional<User> _user;
    std::optional<std::string> _secret;
    Value _account;
    /// The accounts of the copies that the server has not refused, the one in use first.
    std::vector<Value> _candidates;
    std::vector<Value> _refused;
    bool _confirmed = true;
    std::optional<std::filesystem::path> _unreadable;
    Task<> _settling = CompletedTask();
    Event<> _accountChanged;
};

} // namespace tendrio::cloud
