/*
 * Defines the enums and the reward record that analytics events are built from. Each enum has a
 * NamesOf overload in the same namespace, so argument-dependent lookup finds it from the enum's
 * type alone; the value passed is ignored.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/reflection/EnumNames.h"

/// The values that events carry. An enumerator goes out as its name, so none may be renamed.
namespace tendrio::app {

// A declaration is enough here, as From takes the bundle by reference.
struct ItemBundle;

// Copies nothing: the result points into whichever argument was chosen and lasts no longer than
// that text. Only a length of zero counts as empty, so a single space is kept.
constexpr std::string_view TextOr(std::string_view text, std::string_view whenEmpty) {
    return text.empty() ? whenEmpty : text;
}

/// What a rewarded ad is said to pay.
struct RewardBundle {
    /// An item's ID, or a placement.
    std::string Item;
    std::int64_t Count = 0;

    static RewardBundle From(const ItemBundle& bundle);
    // Counts as one of the item: For("chest") gives Item "chest" and Count 1.
    static RewardBundle For(std::string item) { return {std::move(item), 1}; }
};

enum class LevelStartType { first_play, replay };
enum class LevelCompleteStatus { success, fail, quit };
enum class FtueStepStatus { success, fail };
enum class FeatureName { offline_income, ability_upgrade, daily_rewards, daily_missions, ground_cash_offer, pvp_mode };
enum class FeatureIntroductionType { inlevel };
/// Goes out as its number.
enum class ItemIntroductionType {};
enum class ItemUnlockSource { purchase, grant };
enum class PopUpType { feature, iap_offer };
enum class PopupResult { clicked, success, quit };
// The bridge picks land for a screen that opened automatically and click for the rest.
enum class ScreenLandType { land, click };

// The rows are written by hand, and nothing here ties them to the enum: a new enumerator needs its
// own row as well.
constexpr auto NamesOf(LevelStartType) {
    using enum LevelStartType;
    return std::to_array<EnumName<LevelStartType>>({{first_play, "first_play"}, {replay, "replay"}});
}
constexpr auto NamesOf(LevelCompleteStatus) {
    using enum LevelCompleteStatus;
    return std::to_array<EnumName<LevelCompleteStatus>>({{success, "success"}, {fail, "fail"}, {quit, "quit"}});
}
// The using enum stays inside each function because names such as success occur in several enums
// and would clash at namespace level.
constexpr auto NamesOf(FtueStepStatus) {
    using enum FtueStepStatus;
    return std::to_array<EnumName<FtueStepStatus>>({{success, "success"}, {fail, "fail"}});
}
constexpr auto NamesOf(FeatureName) {
    using enum FeatureName;
    return std::to_array<EnumName<FeatureName>>({{offline_income, "offline_income"},
                                                 {ability_upgrade, "ability_upgrade"},
                                                 {daily_rewards, "daily_rewards"},
                                                 {daily_missions, "daily_missions"},
                                                 {ground_cash_offer, "ground_cash_offer"},
                                                 {pvp_mode, "pvp_mode"}});
}
constexpr auto NamesOf(FeatureIntroductionType) {
    return std::to_array<EnumName<FeatureIntroductionType>>({{FeatureIntroductionType::inlevel, "inlevel"}});
}
// With no enumerators there is nothing to name. The empty std::array is spelled out because
// std::to_array cannot take an empty list.
constexpr auto NamesOf(ItemIntroductionType) {
    return std::array<EnumName<ItemIntroductionType>, 0>{};
}
constexpr auto NamesOf(ItemUnlockSource) {
    using enum ItemUnlockSource;
    return std::to_array<EnumName<ItemUnlockSource>>({{purchase, "purchase"}, {grant, "grant"}});
}
constexpr auto NamesOf(PopUpType) {
    using enum PopUpType;
    return std::to_array<EnumName<PopUpType>>({{feature, "feature"}, {iap_offer, "iap_offer"}});
}
constexpr auto NamesOf(PopupResult) {
    using enum PopupResult;
    return std::to_array<EnumName<PopupResult>>({{clicked, "clicked"}, {success, "success"}, {quit, "quit"}});
}
constexpr auto NamesOf(ScreenLandType) {
    using enum ScreenLandType;
    return std::to_array<EnumName<ScreenLandType>>({{land, "land"}, {click, "click"}});
}

} // namespace tendrio::app
