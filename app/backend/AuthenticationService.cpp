/*
 * Keeps a confirmed cloud user available to the app: an existing one is reused, otherwise an
 * anonymous sign-up is tried, and after a failure the client still gets a short grace to report a
 * user. The account queries read that same user through the backend service.
 */
#include "app/backend/AuthenticationService.h"

#include "app/backend/BackendExtensions.h"
#include "app/backend/diagnostics/CodeClock.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

void AuthenticationService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void AuthenticationService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
}

bool AuthenticationService::IsLoggedIn() const {
    // The readiness check comes first because Auth() throws until the cloud stage has passed.
    return _backend->IsFirebaseReady() && Auth().IsConfirmed();
}

const cloud::User& AuthenticationService::User() const {
    if (!IsLoggedIn()) throw std::logic_error("No cloud user is logged in");
    return *Auth().CurrentUser();
}

std::chrono::milliseconds AuthenticationService::CalculateAccountLifetime() const {
    return _backend->Timing.UtcNow() - GetAccountCreationTime();
}

int AuthenticationService::CalculateAccountDayLifetime() const {
    // Flooring counts whole days: 47 hours give 1, and a clock one hour behind the creation time
    // gives -1, not 0.
    return static_cast<int>(std::chrono::floor<std::chrono::days>(CalculateAccountLifetime()).count());
}

Task<Response<LocalGameError>> AuthenticationService::PrepareUserState(CancellationToken cancellation) {
    constexpr int MaxAttempts = 3;
    if (IsLoggedIn()) co_return true;
    const auto signUp =
        co_await CodeClockExtensions::Measure(AnonymousSignUp(cancellation, MaxAttempts), "Anonymous Signup");
    // A user who turns up during the grace counts as success; otherwise the sign-up's own error is
    // returned.
    if (signUp.IsSuccess() || co_await WaitForSignedInUser(cancellation)) co_return true;
    co_return signUp;
}

Task<Response<LocalGameError>> AuthenticationService::AnonymousSignUp(CancellationToken cancellation, int maxAttempts) {
    constexpr float PausePerAttempt = 0.5f;
    for (int attempt = 1;; ++attempt) {
        // CatchError would turn a cancellation into an error code, so WithCancellation sits
        // outside it to let the caller still stop the wait.
        const auto user =
            co_await WithCancellation(BackendExtensions::CatchError(Auth().SignInAnonymously()), cancellation);
        if (user.IsSuccess()) co_return true;
        // Only a Timeout is retried. With three attempts the pauses are 0.5 and 1 second, with
        // none after the last.
        if (attempt >= maxAttempts || user.Error() != LocalGameError::Timeout) co_return user.Error();

        Log::Warning("[AuthenticationService] AnonymousSignUp attempt {0}/{1} failed due to network error. Retrying...",
                     attempt, maxAttempts);
        co_await Delay(attempt * PausePerAttempt, cancellation);
    }
}

Task<bool> AuthenticationService::WaitForSignedInUser(CancellationToken cancellation) {
    const double deadline = Time::Realtime() + SignedInUserGraceSeconds;
    while (!IsLoggedIn() && Time::Realtime() < deadline) co_await NextFrame(cancellation);
    if (IsLoggedIn())
        Log::Warning("[AuthenticationService] Sign-in reported failure, but the user is signed in; continuing.");
    co_return IsLoggedIn();
}

} // namespace tendrio::app
