#include "server/Allowances.h"

#include <algorithm>

#include <boost/asio/ip/address.hpp>

namespace tendrio::server {
namespace {

/// Forgetting walks the whole map, so it waits until the map has grown by this much since the last time.
constexpr std::size_t GrowthBeforeForgetting = 1024;

} // namespace

bool Allowances::Take(std::string_view key) {
    const std::lock_guard lock(_mutex);
    const Clock::time_point now = Clock::now();
    if (_allowances.size() >= _sizeAfterForgetting + GrowthBeforeForgetting) ForgetFull(now);
    auto entry = _allowances.find(key);
    if (entry == _allowances.end()) entry = _allowances.emplace(std::string(key), Allowance{_rate.burst, now}).first;
    Allowance& allowance = entry->second;
    const std::chrono::duration<double> elapsed = now - std::exchange(allowance.at, now);
    allowance.left = std::min(_rate.burst, allowance.left + std::max(0.0, elapsed.count()) * _rate.perSecond);
    if (allowance.left < 1) return false;
    allowance.left -= 1;
    return true;
}

bool Allowances::CanTake(std::string_view key) {
    const std::lock_guard lock(_mutex);
    return LeftAt(key, Clock::now()) >= 1;
}

double Allowances::LeftAt(std::string_view key, Clock::time_point now) const {
    const auto entry = _allowances.find(key);
    if (entry == _allowances.end()) return _rate.burst;
    const std::chrono::duration<double> elapsed = now - entry->second.at;
    return std::min(_rate.burst, entry->second.left + std::max(0.0, elapsed.count()) * _rate.perSecond);
}

void Allowances::ForgetFull(Clock::time_point now) {
    std::erase_if(_allowances, [&](const auto& entry) {
        const std::chrono::duration<double> elapsed = now - entry.second.at;
        return entry.second.left + std::max(0.0, elapsed.count()) * _rate.perSecond >= _rate.burst;
    });
    _sizeAfterForgetting = _allowances.size();
}

std::string AddressKey(std::string_view peerAddress) {
    boost::system::error_code error;
    boost::asio::ip::address address = boost::asio::ip::make_address(peerAddress, error);
    if (error) return std::string(peerAddress);
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
    }
    if (address.is_v4()) return address.to_string();
    boost::asio::ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

} // namespace tendrio::server
