/*
 * Takes the player from start-up to a usable account, and later changes the name and country.
 * Initialize signs in, reads the profile with retries and, if it holds no name, claims a generated
 * one. Claim and Finalize refuse until _ready is set, check their input locally, leave the stored
 * change to a transaction and touch _profile only once that is accepted. A failed start-up leaves
 * its reason in _lastError.
 */
#include "game/services/cloud/FenkBackend.h"

#include "game/core/profile/CountryCatalog.h"
#include "game/services/cloud/CloudCalls.h"
#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/ProfileTransactions.h"
#include "platform/async/Waits.h"
#include "platform/base/Random.h"
#include "platform/cloud/Client.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

using namespace CloudDocuments;

constexpr int ProfileReadAttempts = 3;
constexpr int ProfileRetryStepMs = 400;

constexpr int RandomNameAttempts = 11;
constexpr int RandomNameFirst = 100;
constexpr int RandomNameEnd = 9999;

constexpr char NotConnectedTryAgain[] = "Not connected. Try again.";

/// The server's refusal of a new account at its bound of sign-ups by address.
bool IsSignUpRefusal(const cloud::CloudError& error) {
    // The code alone could stand for another limit, so the message decides. If the server's
    // wording changes, this becomes an ordinary sign-in failure.
    return error.Code() == cloud::ErrorCode::ResourceExhausted &&
           error.Detail().find("too many accounts were made") != std::string_view::npos;
}

/// Earlier versions guessed the player's country and kept the guess.
void ForgetDetectedCountry() {
    constexpr char Key[] = "Fenk_Detected_Country";
    if (!Device::Prefs().HasKey(Key)) return;
    Device::Prefs().DeleteKey(Key);
    Device::Prefs().Save();
}

} // namespace

cloud::DocumentClient* FenkBackend::Db() const {
    return _client ? &_client->Documents() : nullptr;
}

cloud::RoomClient* FenkBackend::Rtdb() const {
    return _client ? &_client->Rooms() : nullptr;
}

std::optional<std::filesystem::path> FenkBackend::Folder() const {
    if (!_client) return std::nullopt;
    return _client->Folder();
}

// Unlike Db this does not test the client, so it may be called only where one is known to exist,
// such as after SignIn has succeeded.
cloud::DocumentClient& FenkBackend::Documents() const {
    return _client->Documents();
}

std::string FenkBackend::Own(std::string_view collection) const {
    return protocol::ChildOf(collection, _uid);
}

Task<> FenkBackend::Initialize(InitializeCallback onDone) {
    // Set before the first wait, so a second call during start-up cannot begin another sign-in. It
    // stays set after a failure.
    if (std::exchange(_initStarted, true)) {
        if (_ready) Answer(onDone, true, HasUsername());
        co_return;
    }
    ForgetDetectedCountry();
    Log::Info("[FenkBackend] Initialize: checking dependencies…");
    // The driver calls this while it is still being built, and must not hear of a failure before that is over.
    co_await NextFrame();

    // The order matters: LoadProfile needs the _uid that SignIn stores, and is skipped when that
    // fails.
    if (!co_await SignIn() || !co_await LoadProfile()) co_return Answer(onDone, false, false);
    // Has to come before the random claim, since Claim refuses while this is false.
    _ready = true;
    if (HasUsername()) {
        Log::Info("[FenkBackend] Ready. hasUsername=True username='{}'", Username());
    } else {
        Log::Info("[FenkBackend] Ready but no existing username. Auto-claiming random username…");
        co_await ClaimRandomUsername();
    }
    Answer(onDone, true, HasUsername());
}

Task<bool> FenkBackend::SignIn() {
    if (!_client) {
        Fail("The cloud is unavailable: the game runs without a server.");
        co_return false;
    }
    Log::Info("[FenkBackend] Dependencies OK. Initialising the sign-in and document clients…");

    if (_client->Auth().IsConfirmed()) {
        _uid = _client->Auth().CurrentUser()->uid;
        Log::Info("[FenkBackend] Already signed in. uid={}. Loading username…", _uid);
    } else {
        Log::Info("[FenkBackend] Signing in anonymously…");
        try {
            _uid = (co_await _client->Auth().SignInAnonymously()).uid;
        } catch (const cloud::CloudError& error) {
            // Fail logs the details and stores them in _lastError. SignUpsRefused must replace
            // them afterwards, because Claim and Finalize compare _lastError with it to choose
            // their answer.
            Fail(fmt::format("Sign-in failed (is Anonymous auth enabled?): {}", error.what()));
            // The player can do something about this one, and is told what.
            if (IsSignUpRefusal(error)) _lastError = SignUpsRefused;
            co_return false;
        }
    }
    Log::Info("[FenkBackend] Signed in. uid={}. Loading username…", _uid);
    co_return true;
}

Task<bool> FenkBackend::LoadProfile() {
    for (int attempt = 1;; ++attempt) {
        // C++ forbids co_await inside a catch handler, so the message is carried out and the wait
        // happens after it.
        std::string detail;
        try {
            _profile = ReadProfile(co_await Documents().Get(Own(GlobalScores)));
            co_return true;
        } catch (const cloud::CloudError& error) {
            detail = error.what();
        }

        if (attempt == ProfileReadAttempts) {
            // A failed read is not taken for an empty profile: Initialize would then claim a new
            // name for an account that may have one.
            Fail(
                fmt::format("Couldn't read your profile after {} attempts, so we do not know whether this account has "
                            "a username. Not prompting for a new one. (Do the server's access rules allow reading "
                            "/scores?) Details: {}",
                            ProfileReadAttempts, detail));
            co_return false;
        }
        // 400 ms after the first failure, 800 ms after the second; the third gives up.
        const int waitMs = attempt * ProfileRetryStepMs;
        Log::Warning("[FenkBackend] Profile read failed (attempt {}/{}), retrying in {}ms: {}", attempt,
                     ProfileReadAttempts, waitMs, detail);
        co_await DelayRealtime(static_cast<float>(waitMs) / 1000);
    }
}

FenkBackend::Profile FenkBackend::ReadProfile(const cloud::DocumentSnapshot& stored) {
    std::string name = stored["displayName"].AsText().value_or("");
    // Without a name the document counts as no profile: its scores, country and flags are dropped
    // too, and Initialize goes on to claim a name.
    if (name.empty()) return {};

    // A finalized profile also counts as having used its free rename, even if that field is
    // missing.
    const bool finalized = stored["profileFinalized"] == true;
    return {
        .username = std::move(name),
        .countryCode = ReadCountry(stored),
        .finalized = finalized,
        .freeRenameUsed = finalized || stored["freeRenameUsed"] == true,
        .usernameSelectedByUser = ProfileRules::UsernameWasSelected(stored["usernameSelectedByUser"].AsBool()),
        .bestEndless = ReadScore(stored[FieldEndless]),
        .bestTimeTrial = ReadScore(stored[FieldTimeTrial]),
        .bestStars = ReadScore(stored[FieldStars]),
        .hasGhostEndless = stored[GhostFlagField(FieldEndless)] == true,
        .hasGhostTimeTrial = stored[GhostFlagField(FieldTimeTrial)] == true,
    };
}

void FenkBackend::Fail(std::string message) {
    Log::Error("[FenkBackend] {}", message);
    _lastError = std::move(message);
}

Task<> FenkBackend::ClaimRandomUsername() {
    for (int attempt = 1;; ++attempt) {
        const std::string candidate = "Player" + std::to_string(Random::Range(RandomNameFirst, RandomNameEnd));
        const ErrorText error = co_await Claim(candidate);
        if (!error) co_return Log::Info("[FenkBackend] Auto-claimed random username: '{}'", Username());

        // If ClaimUsername succeeds during one of the waits, the remaining attempts end in
        // "Username already set.", and the check below keeps that name.
        if (attempt == RandomNameAttempts) {
            Log::Warning("[FenkBackend] Failed to auto-claim random username after retries: {}", *error);
            // A name that only this device knows still lets the player onto the boards.
            if (!HasUsername()) _profile.username = candidate;
            co_return;
        }
        Log::Info("[FenkBackend] Random username '{}' candidate failed: {}. Retrying...", candidate, *error);
    }
}

Task<> FenkBackend::ClaimUsername(std::string raw, ProfileCallback onResult) {
    const ErrorText error = co_await Claim(std::move(raw));
    Answer(onResult, !error, error);
}

Task<ErrorText> FenkBackend::Claim(std::string raw) {
    if (!_ready) co_return _lastError == SignUpsRefused ? SignUpsRefused : NotConnectedTryAgain;
    if (HasUsername()) co_return "Username already set.";
    const UsernameCheck name = ProfileRules::ValidateUsername(raw);
    if (!name) co_return name.error;

    // Two layers: no value means the request failed, a value holding text is a refusal, and a
    // value holding none means the name was claimed.
    const auto refusal = co_await OrWarn(ProfileTransactions::Claim(Documents(), _uid, name.cleaned), "Claim failed: ");
    if (!refusal) co_return "Network error. Try again.";
    // This replaces the whole profile; ReadProfile fills the other fields only along with a name,
    // so an account without one has no scores here to keep.
    if (!*refusal) _profile = {.username = name.cleaned};
    co_return *refusal;
}

Task<> FenkBackend::FinalizeProfile(std::string raw, std::string countryCode, ProfileCallback onResult) {
    const ErrorText error = co_await Finalize(std::move(raw), std::move(countryCode));
    Answer(onResult, !error, error);
}

Task<ErrorText> FenkBackend::Finalize(std::string raw, std::string countryCode) {
    if (!_ready) co_return _lastError == SignUpsRefused ? SignUpsRefused : NotConnectedTryAgain;
    // Unlike Claim this does not stop at an existing name, so it can also replace one.
    const UsernameCheck name = ProfileRules::ValidateUsername(raw);
    if (!name) co_return name.error;
    const auto country = CountryCatalog::TryGet(countryCode);
    if (!country) co_return "Choose your country first.";

    const std::string code(country->Code);
    const auto refusal = co_await OrWarn(ProfileTransactions::Finalize(Documents(), _uid, name.cleaned, code),
                                         "FinalizeProfile failed: ");
    if (!refusal) co_return "Couldn't confirm your profile. Check your connection and try again.";
    if (*refusal) co_return *refusal;

    // Set only after acceptance, field by field, so that the scores and ghost flags read at
    // start-up remain.
    _profile.username = name.cleaned;
    _profile.countryCode = code;
    _profile.usernameSelectedByUser = _profile.freeRenameUsed = _profile.finalized = true;
    co_return std::nullopt;
}

} // namespace tendrio::game
