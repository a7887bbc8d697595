/*
 * Formats the provider's reports as readable text for logs, with the type's name and its fields in
 * braces.
 */
#include "app/ads/IAdsProvider.h"

#include <fmt/format.h>

namespace tendrio::app {

std::string AdsProviderUnavailableReport::ToString() const {
    return fmt::format("AdsProviderUnavailableReport {{ Code = {}, Message = {} }}", Code, Message);
}

std::string AdsProviderAdInfoReport::ToString() const {
    return fmt::format("AdsProviderAdInfoReport {{ Placement = {}, Network = {} }}", Placement, Network);
}

std::string AdsProviderAdErrorReport::ToString() const {
    return fmt::format("AdsProviderAdErrorReport {{ Code = {}, Message = {} }}", Code, Message);
}

// The ad info is nested in its own format. A missing revenue prints as nothing, which keeps it
// distinct from a revenue of zero.
std::string AdsProviderAdRevenueReport::ToString() const {
    return fmt::format("AdsProviderAdRevenueReport {{ Info = {}, Revenue = {} }}", Info.ToString(),
                       Revenue ? fmt::to_string(*Revenue) : "");
}

} // namespace tendrio::app
