/*
 * Passes attribution and ad revenue between the attribution SDK and the app's analytics. The
 * attribution answer arrives later through a callback, while revenue is sent on at once.
 */
#include "app/analytics/AdjustService.h"

#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void AdjustService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void AdjustService::AssignAttributionData() {
    // The answer may come after this component is gone, and WhileAlive guards the captured `this`
    // against that.
    _sdk.RequestAttribution(WhileAlive(*this, [this](const std::string& network) {
        Log::Info("[Attribution] Network: {}", network);
        Log::Exceptions([&] { _analytics.SetUserProperty("attribution_network", network); });
    }));
}

void AdjustService::SendAdEvent(const std::string& placement, const std::string& network, const std::string& unit,
                                std::optional<double> revenue) {
    AdRevenue report{
        .source = "ad_mediation", .network = network, .placement = placement, .unit = unit, .impressions = 1};
    // Without a revenue figure the impression is still tracked, just with no amount. The log line
    // below then shows 0.
    if (revenue) {
        report.revenue = {*revenue, "USD"};
    } else {
        Log::Error("No Revenue Ad Provided");
    }
    _sdk.TrackAdRevenue(report);
    Log::Info("[Attribution] Ad revenue, Placement: {}, Network: {}, Unit: {}, Revenue: {}", placement, network, unit,
              revenue.value_or(0));
}

} // namespace tendrio::app
