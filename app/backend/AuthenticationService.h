#pragma once

#include "app/backend/BackendService.h"
#include "framework/core/Response.h"

namespace tendrio::app {

/// Makes sure of the player's anonymous account, which the cloud client keeps across launches and shares with the game.
class AuthenticationService : public Component, public IBindDependency, public IInjectDependency {
public:
    /// How long, in real time, a failed sign-up still waits for the client to report a user.
    static constexpr float SignedInUserGraceSeconds = 3;

    /// False before the cloud stage too, and while the client has yet to learn which copy of the account the server
    /// takes.
    bool IsLoggedIn() const;
    /// These throw std::logic_error while nobody is logged in.
    const cloud::User& User() const;
    std::string UserID() const { return User().uid; }
    UtcTime GetAccountCreationTime() const { return User().createdAt; }
    /// By the app's clock.
    std::chrono::milliseconds CalculateAccountLifetime() const;
    int CalculateAccountDayLifetime() const;

    Task<Response<LocalGameError>> PrepareUserState(CancellationToken cancellation);
    void SignOut() { Auth().SignOut(); }

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    cloud::AuthClient& Auth() const { return _backend->Firebase().Auth(); }
    Task<Response<LocalGameError>> AnonymousSignUp(CancellationToken cancellation, int maxAttempts);
    Task<bool> WaitForSignedInUser(CancellationToken cancellation);

    Handle<BackendService> _backend;
};

} // namespace tendrio::app
