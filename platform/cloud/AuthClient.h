#pragma once

#include <filesystem>
#include <optional>
#include <string>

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
/// but the server. An account that the server does not know is given up, so that the next sign-in makes a new one.
class AuthClient : public Tracked {
public:
    AuthClient(protocol::Endpoint& server, const std::filesystem::path& folder);

    /// Known from the start when an earlier launch signed in, without asking the server.
    const std::optional<User>& CurrentUser() const { return _user; }

    /// The current user, or a new one when there is none. Calls that overlap get the same account.
    Task<User> SignInAnonymously();
    /// Forgets the account for good.
    void SignOut();

    /// A copy of the account that exists but cannot be read, when no copy can. Until the next start, no account is made
    /// and none is written, so that the old one stays to be found again.
    const std::optional<std::filesystem::path>& UnreadableAccount() const { return _unreadable; }

private:
    friend class Client;

    Task<> SignUp();
    /// False when it is no whole account.
    bool Adopt(const Value& account);
    void GiveUpRejectedAccount();

    protocol::Endpoint& _server;
    std::filesystem::path _file;
    std::optional<User> _user;
    std::optional<std::string> _secret;
    std::optional<std::filesystem::path> _unreadable;
    Task<> _signUp = CompletedTask();
    Event<> _accountChanged;
};

} // namespace tendrio::cloud
