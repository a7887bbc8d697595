/*
 * Decides whether a player meets a notification's conditions: LiveValue reads a number from a
 * service, an override can replace it, and ValidateUser compares it.
 */
#include "app/notifications/UserFilter.h"

#include "app/ads/AdsService.h"
#include "app/backend/AuthenticationService.h"
#include "app/shop/purchases/ShopService.h"
#include "app/startup/levels/LevelsService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

bool UserFilter::CheckOperation(int left, std::string_view operation, int right) {
    const std::pair<std::string_view, bool> outcomes[] = {{">", left > right},   {"<", left < right},
                                                          {">=", left >= right}, {"<=", left <= right},
                                                          {"==", left == right}, {"!=", left != right}};
    for (const auto& [name, holds] : outcomes) {
        if (name == operation) return holds;
    }
    Log::Error("No Operation Handler Defined For ({})", operation);
    return false;
}

int LevelUnlockUserFilter::LiveValue() {
    // The index counts from zero: an UnlockIndex of 4 means five levels.
    return DependencyLocator::Resolve<LevelsService>().UnlockIndex + 1;
}

bool LevelUnlockUserFilter::ValidateUser() const {
    // One match is enough: with >= and the targets 5 and 10, a value of 7 passes by the 5. An
    // empty list passes nobody.
    return std::ranges::any_of(Target,
                               [this](int target) { return CheckOperation(GetLocalValue(), Operation, target); });
}

int PurchaseMadeUserFilter::LiveValue() {
    return DependencyLocator::Resolve<ShopService>().Progress().InGamePurchaseCount;
}

int RetentionUserFilter::LiveValue() {
    return DependencyLocator::Resolve<AuthenticationService>().CalculateAccountDayLifetime();
}

int WatchedAdsUserFilter::LiveValue() {
    // Without ad progress, the defaults of AdsProgressData count.
    return DependencyLocator::Resolve<AdsService>().Progress().value_or(AdsProgressData{}).RewardedViews;
}

std::vector<const UserFilter*> UserFilterGroup::IterateActiveFilters() const {
    std::vector<const UserFilter*> filters;
    MapFields(*this, [&](std::string_view, const auto& slot) {
        // The pointers lead into this group, so they hold only while it lives and its slots stay
        // as they are.
        if (slot) filters.push_back(&*slot);
    });
    return filters;
}

} // namespace tendrio::app
