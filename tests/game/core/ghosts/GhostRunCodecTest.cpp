/*
 * Pins the stored form of a ghost run and what the codec does with damaged or extreme input.
 * TwoSampleRecord is the reference in both directions: Encode must produce it and TryDecode must
 * read it. DecodeRecord lets a test alter raw bytes before they become Base64, while RoundTrip
 * goes from samples to text and back.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/core/ghosts/Base64.h"
#include "game/core/ghosts/GhostRunCodec.h"

namespace tendrio::game {
namespace {

using namespace std::string_literals;

// The s suffix keeps the zero bytes; converted from a plain literal, the string would end at the
// first of them.
const std::string TwoSampleRecord =
    "\x02\x39\x30\x00\x00\x00\xfa\x00\x00\x00\x0a\x03\x00\xdc\x05\x01\x02\x00"
    "\x00\xc3\x00\x64\x00\x00\x00\x01"
    "\x0a\xc9\x00\x0d\x00\x03\x00\x03\x07\x00\x00\x00\xb4\x00\xcb\xff"s;
constexpr std::size_t DifficultyOffset = 15;
constexpr std::size_t CountOffset = 16;

std::optional<GhostRun> DecodeRecord(const std::string& record) {
    return GhostRunCodec::TryDecode(Base64::Encode(record));
}

std::vector<GhostSample> RoundTrip(std::vector<GhostSample> samples) {
    return GhostRunCodec::TryDecode(GhostRunCodec::Encode({.samples = std::move(samples)}).value()).value().samples;
}

TEST(Base64, MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xfe", "+//+"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::TryDecode(text), bytes);
    }
    for (const char* text : {"Zg", "Z===", "Zg=a", "Zm9*"}) EXPECT_FALSE(Base64::TryDecode(text)) << text;
}

TEST(GhostRunCodec, WritesAndReadsTheStoredLayout) {
    GhostRun run{.seed = 12345,
                 .score = 250,
                 .pickupsPerSet = 3,
                 .shieldInvincibleSeconds = 1.5f,
                 .difficulty = GameplayDifficulty::Hard};
    run.samples = {{0, 195, 100, 0, true}, {0.1f, 201.4f, 112.6f, 3, true, true, 7, 180, 60}};
    EXPECT_EQ(GhostRunCodec::Encode(run), Base64::Encode(TwoSampleRecord));

    // Positions are stored as whole numbers, 201.4 as 201 and 112.6 as 113, so the run is adjusted
    // before it is compared with what was read.
    run.samples[1].x = 201;
    run.samples[1].y = 113;
    EXPECT_EQ(DecodeRecord(TwoSampleRecord), run);
    EXPECT_EQ(DecodeRecord(TwoSampleRecord + "more"), run);

    run.difficulty = GameplayDifficulty::Standard;
    // An older record begins with 1 and has no difficulty byte; it reads as Standard.
    EXPECT_EQ(DecodeRecord("\x01" + std::string(TwoSampleRecord).erase(DifficultyOffset, 1).substr(1)), run);
}

TEST(GhostRunCodec, RefusesWhatIsNoWholeRecord) {
    const auto with = [](std::size_t offset, const std::string& bytes) {
        return std::string(TwoSampleRecord).replace(offset, bytes.size(), bytes);
    };
    EXPECT_FALSE(DecodeRecord(with(0, "\x00"s)));
    EXPECT_FALSE(DecodeRecord(with(0, "\x03")));
    EXPECT_FALSE(DecodeRecord(with(CountOffset, "\x00\x00"s)));
    // Low byte first, this count is 4097, one above the limit. The long tail ensures that the
    // record is not refused merely for being short.
    EXPECT_FALSE(DecodeRecord(with(CountOffset, "\x01\x10") + std::string(40'000, '\0')));
    for (std::size_t size = 0; size < TwoSampleRecord.size(); ++size)
        EXPECT_FALSE(DecodeRecord(TwoSampleRecord.substr(0, size))) << size;
    EXPECT_FALSE(GhostRunCodec::TryDecode("not a ghost"));
    EXPECT_FALSE(GhostRunCodec::Encode({}));
}

TEST(GhostRunCodec, StepsThatAreTooLargeAreMadeUpForLater) {
    // One step holds at most 2.55 seconds and 32,767 units. The next step is measured from what
    // was written, not from the true sample: 4.1 - 2.55 = 1.55 fits, so the third sample is exact
    // again.
    const auto samples = RoundTrip({{0, 0, 0, 0}, {4, 0, 40'000, 50'000}, {4.1f, 0, 40'010, 50'001}});
    EXPECT_EQ(samples[1], (GhostSample{2.55f, 0, 32'767, 32'767}));
    EXPECT_EQ(samples[2], (GhostSample{4.1f, 0, 40'010, 50'001}));
}

TEST(GhostRunCodec, WritesAnyRunWithinItsLimits) {
    EXPECT_EQ(RoundTrip(std::vector<GhostSample>(5000)).size(), 4096u);
    const auto wild = RoundTrip({{NAN, INFINITY, 1e30f, std::numeric_limits<int>::min(), true, true, 1, NAN, -1e30f}});
    // Values that are not finite become the lowest, or 0 for the time, while 1e30 is clamped to
    // the highest. The last field is kept relative to y: 32,767 - 32,768 = -1.
    EXPECT_EQ(wild[0], (GhostSample{0, -32'768, 32'767, -32'768, true, true, 1, -32'768, -1}));
}

} // namespace
} // namespace tendrio::game
