/*
 * Answers the game's requests for tuned values out of the remote configuration, or declines them
 * so that the game keeps its own. A constant Setting per value holds its key, its range check and
 * its log texts, and TryGet runs them all through the same steps: the registered parameter, the
 * fetched text under the same key, the fetched text under an older key, then a logged refusal.
 * Exposure goes a separate way, through MarkExposed to the parameter, and has an effect only once
 * that parameter exists.
 */
#include "app/config/remote/FenkRemoteTuningBridge.h"

#include "app/config/remote/RemoteConfigService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/ProviderHooks.h"

namespace tendrio::app {
namespace {

using game::InterstitialAdConfig;

/// One tuned value: where it is, what it may be, and the log's words for it.
template <class T>
struct Setting {
    using Value = T;

    // Names the member, not the parameter itself, so a constexpr Setting can exist before any
    // service, and a re-registered parameter is found on the next call.
    RemoteConfigService::Parameter<T> RemoteConfigService::* parameter;
    std::string_view key;
    // Read only when the key gives nothing usable; empty means there is none.
    std::string_view legacyKey = {};
    bool (*isValid)(const T&);
    std::string (*describe)(const T&);
    std::string_view tag;
    // Goes into the refusal of a number alone; WhyInvalid leaves it out for a struct.
    std::string_view expected = {};
    /// What holds the game's own value.
    std::string_view owner = "GameConfig";
    /// The sentence that ends every refusal.
    std::string_view fallback;
    /// Added to the news that nothing was fetched.
    std::string_view noFetchHint = {};
    /// Whether it is normal for the operator not to serve it.
    bool isOptional = false;
};

// Both settings that use it are cast to enums by As, which does no range check of its own.
bool IsZeroOrOne(const int& value) {
    return value == 0 || value == 1;
}

bool IsPrice(const int& gems) {
    return gems >= 0;
}

std::string DescribePrice(const int& gems) {
    return fmt::format("{} gems", gems);
}

// The parameter's local default is 0, outside this range. TryGet never hands it out, as it takes a
// parameter's value only when the source is Remote.
constexpr Setting<int> EnergyPickups{
    .parameter = &RemoteConfigService::EnergyModePickups,
    .key = "energy_mode_pickups",
    .legacyKey = "EnergyPickUpCount",
    .isValid = [](const int& count) { return count == 1 || count == 2; },
    .describe = [](const int& count) { return std::to_string(count); },
    .tag = "[EnergyAB]",
    .expected = "1 or 2",
    .fallback = "Using GameConfig's own pickup count.",
    .noFetchHint = "The backend start-up did not get as far as fetching: look above for dependency or sign-in errors. ",
};

// The comparison also refuses 0 and NaN.
constexpr Setting<float> InvincibleTime{
    .parameter = &RemoteConfigService::InvincibleTime,
    .key = "invincible_time",
    .isValid = [](const float& seconds) { return seconds > 0; },
    .describe = [](const float& seconds) { return fmt::format("{}s", seconds); },
    .tag = "[InvincibleTime]",
    .expected = "positive seconds",
    .fallback = "Using GameConfig's own shield invincible seconds.",
    .noFetchHint = "The backend chain did not get as far as fetching. ",
};

constexpr Setting<int> SpecialOfferMode{
    .parameter = &RemoteConfigService::SpecialOfferMode,
    .key = "specialoffer_mode",
    .isValid = IsZeroOrOne,
    .describe = [](const int& mode) { return fmt::format("{} ({})", mode, mode ? "LimitedTimeButton" : "AutoPopup"); },
    .tag = "[SpecialOfferAB]",
    .expected = "0 (Popup) or 1 (Button)",
    .fallback = "Using GameConfig's own variant.",
};

// Being optional, its absence is logged as Info; a registered remote value out of range, such as
// 2, still gives a Warning.
constexpr Setting<int> Difficulty{
    .parameter = &RemoteConfigService::GameplayDifficulty,
    .key = "gameplay_difficulty",
    .isValid = IsZeroOrOne,
    .describe = [](const int& tier) { return fmt::format("{} ({})", tier, tier ? "Hard" : "Standard"); },
    .tag = "[DifficultyAB]",
    .expected = "0 (standard) or 1 (hard)",
    .fallback = "Playing the shipped difficulty.",
    .isOptional = true,
};

constexpr Setting<int> ChallengerPrice{
    .parameter = &RemoteConfigService::ChallengerModePrice,
    .key = "challenger_mode_price",
    .isValid = IsPrice,
    .describe = DescribePrice,
    .tag = "[ChallengerPrice]",
    .expected = "non-negative price",
    .fallback = "Using GameConfig's own price.",
};

constexpr Setting<int> ProfileEditPrice{
    .parameter = &RemoteConfigService::ProfileEditPrice,
    .key = "profile_edit_price",
    .isValid = IsPrice,
    .describe = DescribePrice,
    .tag = "[ProfileEditPrice]",
    .expected = "non-negative price",
    .owner = "ProfileRules",
    .fallback = "Using ProfileRules' own price.",
};

bool IsValidPacing(const InterstitialAdConfig& config) {
    return config.first_run_threshold >= 0 && config.repeat_run_interval >= 0 && config.min_run_duration >= 0;
}

std::string DescribePacing(const InterstitialAdConfig& config) {
    return fmt::format("(first:{}, repeat:{}, duration:{}s, timing:{})", config.first_run_threshold,
                       config.repeat_run_interval, config.min_run_duration, config.trigger_timing);
}

constexpr Setting<InterstitialAdConfig> InterstitialAd{
    .parameter = &RemoteConfigService::InterstitialAdConfig,
    .key = "iAd_data",
    .isValid = IsValidPacing,
    .describe = DescribePacing,
    .tag = "[InterstitialAdAB]",
    .fallback = "Using GameConfig's own interstitial config.",
};

// Parses the served text directly, for when no usable parameter is there. The environment's text
// hides the plain one even when it is malformed or out of range: in Beta a bad
// invincible_time_Beta gives no value, although invincible_time may be good.
template <class T>
std::optional<T> TryReadFetched(const RemoteConfigService& service, std::string_view key, bool (*isValid)(const T&)) {
    auto text = service.GetEnvironmentValue(key);
    if (!text) text = service.GetValue(key);
    if (!text) return std::nullopt;
    try {
        const T value = RemoteConfigDefinition<T>::Parse(*text).Value;
        if (isValid(value)) return value;
    } catch (const MappingError& error) {
        Log::Warning("[RemoteTuning] could not parse '{}' from '{}': {}", key, *text, error.what());
    }
    return std::nullopt;
}

template <class T>
std::string WhyInvalid(const Setting<T>& setting, const T& value) {
    // A compile-time branch, so that fmt is never asked to format a struct.
    if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("'{}' returned {}; expected {}. ", setting.key, value, setting.expected);
    } else {
        return fmt::format("'{}' returned invalid values. ", setting.key);
    }
}

template <class T>
std::string WhyMissing(const Setting<T>& setting, std::size_t fetched) {
    // Tested before the count: for an optional setting even an empty fetch is reported as a plain
    // absence.
    if (setting.isOptional) return fmt::format("'{}' not among the {} fetched keys. ", setting.key, fetched);
    if (fetched == 0) return fmt::format("no remote config was fetched at all (0 keys). {}", setting.noFetchHint);
    const std::string legacy = setting.legacyKey.empty() ? "" : fmt::format(" or '{}'", setting.legacyKey);
    return fmt::format(
        "none of the {} fetched keys is '{}'{}. Check the parameter's name in the remote configuration. ", fetched,
        setting.key, legacy);
}

// Does nothing before the service and its parameter exist. A value read from the fetched text
// alone is therefore not recorded as exposed.
template <class T>
void MarkExposed(const Setting<T>& setting) {
    const auto* service = DependencyLocator::TryResolve<RemoteConfigService>();
    if (service && service->*setting.parameter) (service->*setting.parameter)->MarkExposed();
}

// An empty answer stays empty instead of turning into the enumerator for 0.
template <class Enum>
std::optional<Enum> As(std::optional<int> number) {
    return number ? std::optional(static_cast<Enum>(*number)) : std::nullopt;
}

} // namespace

// The hook gets a factory rather than a bridge, so each bridge it makes has its own _lastLogged.
void FenkRemoteTuningBridge::Install() {
    game::FenkRemoteTuningHook::SetProvider([] { return std::make_shared<FenkRemoteTuningBridge>(); });
}

// Say energy_mode_pickups is not served but EnergyPickUpCount is, as {"value": 2}. The parameter's
// source is then Default, the first read finds no text, and the legacy read gives 2 with a
// Warning.
template <class Setting>
auto FenkRemoteTuningBridge::TryGet(const Setting& setting) -> std::optional<typename Setting::Value> {
    const auto say = [&]<class... Args>(LogLevel level, fmt::format_string<Args...> pattern, Args&&... arguments) {
        LogOnce(level, fmt::format("{} {}", setting.tag, fmt::format(pattern, std::forward<Args>(arguments)...)));
    };

    // Looked up on each call, so a bridge may be made before the service is bound.
    const auto* service = DependencyLocator::TryResolve<RemoteConfigService>();
    if (!service) {
        say(LogLevel::Info, "RemoteConfigService not resolved yet; using {}.", setting.owner);
        return std::nullopt;
    }

    const auto& parameter = service->*setting.parameter;
    // A local default does not count as an answer: the game has its own, and an empty result
    // leaves that in place.
    const bool isRemote = parameter && parameter->Source() == ValueSource::Remote;
    if (isRemote && setting.isValid(parameter->Value())) {
        say(LogLevel::Info, "'{}' = {} (group '{}'). Overriding {}.", setting.key, setting.describe(parameter->Value()),
            parameter->Group(), setting.owner);
        return parameter->Value();
    }
    // Needed while user state is not prepared: the texts are fetched before the parameters are
    // made.
    if (const auto value = TryReadFetched(*service, setting.key, setting.isValid)) {
        const std::string shown = std::is_arithmetic_v<typename Setting::Value> ? " = " + setting.describe(*value) : "";
        say(LogLevel::Info,
            "'{}'{} read from the fetched config (parameter not registered yet, so the A/B group is not tracked for "
            "this run).",
            setting.key, shown);
        return value;
    }
    if (const auto value =
            setting.legacyKey.empty() ? std::nullopt : TryReadFetched(*service, setting.legacyKey, setting.isValid)) {
        say(LogLevel::Warning,
            "Using the legacy '{0}' = {1}. Give the remote parameter the key '{2}': until then the A/B group is not "
            "tracked and no exposure is recorded.",
            setting.legacyKey, setting.describe(*value), setting.key);
        return value;
    }

    const std::string reason =
        isRemote ? WhyInvalid(setting, parameter->Value()) : WhyMissing(setting, service->AllValues().size());
    say(setting.isOptional && !isRemote ? LogLevel::Info : LogLevel::Warning, "{}{}", reason, setting.fallback);
    return std::nullopt;
}

// Compares with the last message only: A, A, B, A is written as A, B, A. This keeps a value that
// is asked for again and again from filling the log.
void FenkRemoteTuningBridge::LogOnce(LogLevel level, std::string message) {
    if (message == _lastLogged) return;
    _lastLogged = std::move(message);
    Log::Write(level, _lastLogged);
}

std::optional<int> FenkRemoteTuningBridge::TryGetEnergyPickupsPerSet() {
    return TryGet(EnergyPickups);
}
// With only the legacy key served, the parameter stays in the default group, and
// MarkParameterExposed returns before it records an exposure.
void FenkRemoteTuningBridge::MarkEnergyVariantExposed() {
    MarkExposed(EnergyPickups);
}

std::optional<float> FenkRemoteTuningBridge::TryGetShieldInvincibleSeconds() {
    return TryGet(InvincibleTime);
}
void FenkRemoteTuningBridge::MarkShieldInvincibleVariantExposed() {
    MarkExposed(InvincibleTime);
}

std::optional<game::SpecialOfferVariant> FenkRemoteTuningBridge::TryGetSpecialOfferVariant() {
    return As<game::SpecialOfferVariant>(TryGet(SpecialOfferMode));
}
void FenkRemoteTuningBridge::MarkSpecialOfferVariantExposed() {
    MarkExposed(SpecialOfferMode);
}

std::optional<game::GameplayDifficulty> FenkRemoteTuningBridge::TryGetGameplayDifficulty() {
    return As<game::GameplayDifficulty>(TryGet(Difficulty));
}
void FenkRemoteTuningBridge::MarkGameplayDifficultyExposed() {
    MarkExposed(Difficulty);
}

std::optional<int> FenkRemoteTuningBridge::TryGetChallengerModePrice() {
    return TryGet(ChallengerPrice);
}
void FenkRemoteTuningBridge::MarkChallengerPriceExposed() {
    MarkExposed(ChallengerPrice);
}

std::optional<int> FenkRemoteTuningBridge::TryGetProfileEditPrice() {
    return TryGet(ProfileEditPrice);
}
void FenkRemoteTuningBridge::MarkProfileEditPriceExposed() {
    MarkExposed(ProfileEditPrice);
}

// The three numbers are checked as a unit: one negative number refuses the whole config, the valid
// ones with it.
std::optional<InterstitialAdConfig> FenkRemoteTuningBridge::TryGetInterstitialAdConfig() {
    return TryGet(InterstitialAd);
}
void FenkRemoteTuningBridge::MarkInterstitialAdConfigExposed() {
    MarkExposed(InterstitialAd);
}

} // namespace tendrio::app
