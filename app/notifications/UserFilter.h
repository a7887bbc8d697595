#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/DocumentMapping.h"
#include "platform/base/ProcessState.h"

/// The conditions that decide whether a player gets a notification at all.
namespace tendrio::app {

/// A filter is in force exactly when the document names it.
class UserFilter {
public:
    virtual ~UserFilter() = default;

    virtual bool ValidateUser() const = 0;
    /// Its document fields and `Active`, for the debug menu to show.
    virtual protocol::Map Describe() const = 0;

    /// `operation` is one of > < >= <= == !=. Any other is logged, and fails.
    static bool CheckOperation(int left, std::string_view operation, int right);
};

/// Gives each kind of filter its value, which the debug menu can override until the next launch.
template <class Kind>
class OverridableUserFilter : public UserFilter {
public:
    static std::optional<int>& LocalOverride() { return ProcessState<Override>().value; }
    static int GetLocalValue() { return LocalOverride() ? *LocalOverride() : Kind::LiveValue(); }

    protocol::Map Describe() const override {
        protocol::Map fields = ToFields(static_cast<const Kind&>(*this));
        fields.emplace("Active", true);
        return fields;
    }
    static void MapFields(auto&, auto) {}

private:
    struct Override {
        std::optional<int> value;
    };
};

/// Passes when the number of unlocked levels compares well with any of the targets.
class LevelUnlockUserFilter : public OverridableUserFilter<LevelUnlockUserFilter> {
public:
    std::string Operation;
    std::vector<int> Target;

    static int LiveValue();
    bool ValidateUser() const override;

    static void MapFields(auto& self, auto field) {
        field("Operation", self.Operation);
        field("Target", self.Target);
    }
};

/// Passes once the player has taken anything from the shop.
class PurchaseMadeUserFilter : public OverridableUserFilter<PurchaseMadeUserFilter> {
public:
    static int LiveValue();
    bool ValidateUser() const override { return GetLocalValue() > 0; }
};

/// Compares the account's age in whole days with the target.
class RetentionUserFilter : public OverridableUserFilter<RetentionUserFilter> {
public:
    std::string Operation;
    int Target = 0;

    static int LiveValue();
    bool ValidateUser() const override { return CheckOperation(GetLocalValue(), Operation, Target); }

    static void MapFields(auto& self, auto field) {
        field("Operation", self.Operation);
        field("Target", self.Target);
    }
};

/// Passes once the player has watched a rewarded ad.
class WatchedAdsUserFilter : public OverridableUserFilter<WatchedAdsUserFilter> {
public:
    static int LiveValue();
    bool ValidateUser() const override { return GetLocalValue() > 0; }
};

/// At most one filter of each kind. Several groups combine conditions on one kind, such as a range of days.
struct UserFilterGroup {
    std::optional<LevelUnlockUserFilter> LevelUnlock;
    std::optional<PurchaseMadeUserFilter> PurchaseMade;
    std::optional<RetentionUserFilter> Retention;
    std::optional<WatchedAdsUserFilter> WatchedAds;

    /// In the order of the slots.
    std::vector<const UserFilter*> IterateActiveFilters() const;

    static void MapFields(auto& self, auto field) {
        field("LevelUnlock", self.LevelUnlock);
        field("PurchaseMade", self.PurchaseMade);
        field("Retention", self.Retention);
        field("WatchedAds", self.WatchedAds);
    }
};

} // namespace tendrio::app
