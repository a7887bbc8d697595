/*
 * Limits how much each key may spend, with an allowance that refills over time up to a burst.
 * Nothing runs in the background: an entry holds what was left at its last spending, and the
 * refill is worked out when someone asks. For addresses, a key is first reduced to a canonical
 * form and then spends from its wider networks too. One mutex guards the map, and the private
 * methods that read or change it expect the caller to hold it.
 */
#include "server/Allowances.h"

#include <algorithm>

#include <boost/asio/ip/address.hpp>

namespace tendrio::server {
namespace {

/// Forgetting walks the whole map, so it waits until the map has grown by this much since the last time.
constexpr std::size_t GrowthBeforeForgetting = 1024;

/// The network of the first `bits` of an IPv6 address, a whole number of bytes, as "prefix::/bits".
std::string NetworkOf(boost::asio::ip::address_v6::bytes_type bytes, std::size_t bits) {
    // Keeps the leading bytes and clears the rest, so all addresses of a network give the same
    // text. For 56 bits, 7 bytes stay and 9 become zero.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bits / 8), bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/" + std::to_string(bits);
}

} // namespace

bool Allowances::Take(std::string_view key, double count) {
    const std::vector<Spender> spenders = SpendersOf(key);
    const std::lock_guard lock(_mutex);
    const Clock::time_point now = Clock::now();
    if (_allowances.size() >= _sizeAfterForgetting + GrowthBeforeForgetting) ForgetFull(now);
    // All spenders are checked before the first one pays, under the same lock, so a refusal leaves
    // no network partly charged.
    if (!CanTakeAll(spenders, count, now)) return false;
    for (const Spender& spender : spenders) {
        const double left = LeftAt(spender.key, spender.scale, now);
        // Stores the refilled amount together with the present time, so that the same seconds are
        // not credited twice. The scale is kept for ForgetFull, which sees only the entries.
        _allowances.insert_or_assign(spender.key, Allowance{left - count, now, spender.scale});
    }
    return true;
}

bool Allowances::CanTake(std::string_view key, double count) {
    const std::vector<Spender> spenders = SpendersOf(key);
    const std::lock_guard lock(_mutex);
    return CanTakeAll(spenders, count, Clock::now());
}

std::vector<Allowances::Spender> Allowances::SpendersOf(std::string_view key) const {
    if (_keys == Keys::Plain) return {{std::string(key), 1}};
    std::vector<Spender> spenders;
    for (Network& network : NetworksOf(key))
        spenders.push_back({std::move(network.key), static_cast<double>(network.scale)});
    return spenders;
}

bool Allowances::CanTakeAll(const std::vector<Spender>& spenders, double count, Clock::time_point now) const {
    return std::ranges::all_of(
        spenders, [&](const Spender& spender) { return LeftAt(spender.key, spender.scale, now) >= count; });
}

// A key without an entry has its full burst. The scale multiplies both the burst and the refill:
// with a burst of 200, 0.2 per second and scale 2, the cap is 400, and 390 left becomes 394 after
// ten seconds.
double Allowances::LeftAt(std::string_view key, double scale, Clock::time_point now) const {
    const double burst = _rate.burst * scale;
    const auto entry = _allowances.find(key);
    if (entry == _allowances.end()) return burst;
    const std::chrono::duration<double> elapsed = now - entry->second.at;
    return std::min(burst, entry->second.left + std::max(0.0, elapsed.count()) * _rate.perSecond * scale);
}

void Allowances::ForgetFull(Clock::time_point now) {
    // A full entry answers just as an absent one does, so erasing it changes no result.
    std::erase_if(_allowances, [&](const auto& entry) {
        return LeftAt(entry.first, entry.second.scale, now) >= _rate.burst * entry.second.scale;
    });
    _sizeAfterForgetting = _allowances.size();
}

std::string AddressKey(std::string_view peerAddress) {
    boost::system::error_code error;
    boost::asio::ip::address address = boost::asio::ip::make_address(peerAddress, error);
    if (error) return std::string(peerAddress);
    // An IPv4 address written in its IPv6-mapped form is unwrapped first, so both spellings share
    // one key.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
    }
    if (address.is_v4()) return address.to_string();
    boost::asio::ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
    // The IPv4 address follows the two prefix bytes. Each one spans a /48, so without this step
    // its 65,536 /64 networks would count as separate keys.
    if (bytes[0] == 0x20 && bytes[1] == 0x02) {
        return boost::asio::ip::address_v4(
                   boost::asio::ip::address_v4::bytes_type{bytes[2], bytes[3], bytes[4], bytes[5]})
            .to_string();
    }
    return NetworkOf(bytes, 64);
}

std::vector<Network> NetworksOf(std::string_view addressKey) {
    std::vector<Network> networks{{std::string(addressKey), 1}};
    // AddressKey writes a slash only for IPv6 networks; an IPv4 key stays alone at scale 1.
    const auto slash = addressKey.find('/');
    if (slash == std::string_view::npos) return networks;
    boost::system::error_code error;
    const boost::asio::ip::address_v6 address =
        boost::asio::ip::make_address_v6(std::string(addressKey.substr(0, slash)), error);
    if (error) return networks;
    networks.push_back({NetworkOf(address.to_bytes(), 56), Scale56});
    networks.push_back({NetworkOf(address.to_bytes(), 48), Scale48});
    return networks;
}

} // namespace tendrio::server
