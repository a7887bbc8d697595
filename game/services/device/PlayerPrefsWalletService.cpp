#include "game/services/device/PlayerPrefsWalletService.h"

#include <algorithm>

#include "platform/base/Math.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

constexpr char KEY_STARS[] = "brevanto_wallet_stars_v1";
constexpr char KEY_GEMS[] = "brevanto_wallet_gems_v1";

const char* KeyFor(Currency currency) {
    return currency == Currency::Gem ? KEY_GEMS : KEY_STARS;
}

} // namespace

std::int64_t PlayerPrefsWalletService::Get(Currency currency) const {
    return std::max(Device::Prefs().GetInt(KeyFor(currency)), 0);
}

void PlayerPrefsWalletService::Add(Currency currency, std::int64_t amount) {
    if (amount > 0) Set(currency, SaturatingAdd(Get(currency), amount));
}

bool PlayerPrefsWalletService::CanAfford(Currency currency, std::int64_t amount) const {
    return Get(currency) >= amount;
}

bool PlayerPrefsWalletService::TrySpend(Currency currency, std::int64_t amount) {
    if (!CanAfford(currency, amount)) return false;
    if (amount > 0) Set(currency, Get(currency) - amount);
    return true;
}

void PlayerPrefsWalletService::Set(Currency currency, std::int64_t balance) {
    Device::Prefs().SetInt(KeyFor(currency), SaturatingCast<int>(balance));
    Device::Prefs().Save();
    Changed.Raise();
}

} // namespace tendrio::game
