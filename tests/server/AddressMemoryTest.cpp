#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "server/Allowances.h"
#include "server/net/AddressMemory.h"

namespace tendrio::server {
namespace {

TEST(AddressMemory, TheAddressesOfOneNetworkShareItsBudgetAtItsScaleAndOthersKeepTheirs) {
    constexpr std::size_t PerAddress = 10;
    AddressMemory memory(PerAddress, 1'000);
    std::vector<std::string> ended;
    std::vector<std::unique_ptr<protocol::MemoryShare>> shares;
    const auto draw = [&](const std::string& peer, std::size_t bytes) {
        auto& share = shares.emplace_back(std::make_unique<protocol::MemoryShare>(
            memory.BudgetOf(AddressKey(peer)), [&ended, peer] { ended.push_back(peer); }));
        return share->TryDraw(bytes);
    };
    // Two /64s of one /56 fill it: a third there makes room in it alone.
    EXPECT_TRUE(draw("2001:db8:0:100::1", 10));
    EXPECT_TRUE(draw("2001:db8:0:101::1", 9));
    EXPECT_TRUE(draw("2001:db8:0:102::1", 2));
    EXPECT_THAT(ended, testing::ElementsAre("2001:db8:0:100::1"));
    // Four /56s of one /48 share four times an address's bound, and the heaviest of them makes room.
    EXPECT_TRUE(draw("2001:db8:0:200::1", 10));
    EXPECT_TRUE(draw("2001:db8:0:201::1", 9));
    EXPECT_TRUE(draw("2001:db8:0:300::1", 10));
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(draw("2001:db8:0:301::1", 5));
    EXPECT_THAT(ended, testing::ElementsAre("2001:db8:0:100::1", "2001:db8:0:200::1"));
    // Elsewhere, and an IPv4 address with its 6to4 form, which count as one.
    EXPECT_TRUE(draw("2001:db8:1::1", 10));
    EXPECT_TRUE(draw("192.0.2.7", 6));
    EXPECT_TRUE(draw("2002:c000:207::1", 6));
    EXPECT_EQ(ended.size(), 3);
    EXPECT_EQ(ended.back(), "192.0.2.7");
}

} // namespace
} // namespace tendrio::server
