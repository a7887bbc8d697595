#pragma once

#include "framework/core/reflection/EnumNames.h"

namespace tendrio::app {

/// The one error code of the app layer, carried by a `Response`. Every failure of the network or the cloud is a
/// `Timeout`. The names go out in analytics.
enum class LocalGameError {
    Unknown,
    FirebaseDependencies,
    InsufficientFunds,
    AdsUnavailable,
    Timeout,
    /// The server is reached, and refuses for now: over one of its limits, such as the connections of one account.
    ServerBusy,
    /// The server's certificate is not trusted, which only the player can mend.
    Untrusted,
};

constexpr auto NamesOf(LocalGameError) {
    using enum LocalGameError;
    return std::to_array<EnumName<LocalGameError>>({{Unknown, "Unknown"},
                                                    {FirebaseDependencies, "FirebaseDependencies"},
                                                    {InsufficientFunds, "InsufficientFunds"},
                                                    {AdsUnavailable, "AdsUnavailable"},
                                                    {Timeout, "Timeout"},
                                                    {ServerBusy, "ServerBusy"},
                                                    {Untrusted, "Untrusted"}});
}

} // namespace tendrio::app
