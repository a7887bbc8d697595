/*
 * Pins down the protocol's plain data rules: how values travel as JSON, what a write makes of a
 * stored document, and which server addresses are accepted. Input that breaks a rule must throw,
 * CloudError for JSON and writes, std::invalid_argument for addresses.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "protocol/CloudError.h"
#include "protocol/ServerAddress.h"
#include "protocol/ValueJson.h"
#include "protocol/WriteBatch.h"

namespace tendrio::protocol {
namespace {

using namespace std::chrono_literals;

TEST(ValueJson, EveryKindOfValueComesBackAsItWent) {
    using Int = std::numeric_limits<std::int64_t>;
    // The length 7 keeps the zero byte inside the string. The maps with dollar keys must come back
    // as maps, although a timestamp is itself written as an object with the key $time.
    const Value values[] = {
        nullptr,
        true,
        3,
        3.0,
        1e300,
        0.1f,
        -std::numeric_limits<double>::infinity(),
        Int::min(),
        Int::max(),
        "",
        std::string("q\"\\\n\0é", 7),
        Timestamp(1234ms),
        ServerTimestamp{},
        List{},
        Map{},
        List{1, List{2.5}, Map{{"at", ServerTimestamp{}}}},
        Map{{"$time", 5}},
        Map{{"$$", 1}, {"$", 2}, {"", 3}},
    };
    for (const Value& value : values) {
        EXPECT_EQ(FromJson(ToJson(value)), value);
        EXPECT_THAT(ToJson(value), testing::Not(testing::HasSubstr("\n")));
    }
    EXPECT_NE(Value(3), Value(3.0));
    // NaN equals nothing, itself included, so it cannot go through the loop above.
    EXPECT_TRUE(std::isnan(FromJson(ToJson(std::nan(""))).AsDouble().value()));
    EXPECT_EQ(FromJson(ToJson("a\xffz")), "a\uFFFDz");
}

TEST(ValueJson, RefusesWhatIsMalformedOrTooDeep) {
    const std::string texts[] = {
        "", "{", "1 2", "\"\xff\"", R"({"$time":"x"})", R"({"$time":1,"b":2})", "1e999", std::string(100'000, '[')};
    for (const std::string& text : texts) EXPECT_THROW(FromJson(text), CloudError) << text.substr(0, 20);

    Value nested = Timestamp();
    // The innermost timestamp is an object in JSON too, so MaxJsonDepth - 1 maps around it reach
    // the limit exactly, and one more map passes it.
    for (int depth = 1; depth < MaxJsonDepth; ++depth) nested = Map{{"in", nested}};
    EXPECT_EQ(FromJson(ToJson(nested)), nested);
    EXPECT_THROW(ToJson(Map{{"in", nested}}), CloudError);
}

TEST(Write, EachKindKeepsWhatItShould) {
    const auto written = [](WriteKind kind, const char* fields, const char* stored = R"({"a":1,"m":{"x":1,"y":2}})") {
        Value document = FromJson(stored);
        Write{kind, "c/d", FromJson(fields).Fields()}.ApplyTo(document, Timestamp(7ms));
        return ToJson(document);
    };
    using enum WriteKind;
    // Set drops a and m.y, and the server's time becomes the 7 ms given to ApplyTo.
    EXPECT_EQ(written(Set, R"({"m":{"x":{"$serverTime":true}}})"), R"({"m":{"x":{"$time":7}}})");
    EXPECT_EQ(written(Merge, R"({"m":{"x":5}})"), R"({"a":1,"m":{"x":5,"y":2}})");
    EXPECT_EQ(written(Merge, "{}", "null"), "{}");
    // A plain key in an update replaces the whole field, so y is lost. The dotted key below
    // reaches inside and keeps it, as a merge does.
    EXPECT_EQ(written(Update, R"({"m":{"x":5}})"), R"({"a":1,"m":{"x":5}})");
    EXPECT_EQ(written(Update, R"({"m.x":5})"), R"({"a":1,"m":{"x":5,"y":2}})");
    EXPECT_EQ(written(Delete, "{}"), "null");
    EXPECT_THROW(written(Update, "{}", "null"), CloudError);
}

TEST(ServerAddress, OnlyLoopbackMayGoWithoutTls) {
    EXPECT_EQ(ServerAddress::FromUrl("wss://play.example/").ProbeUrl(), "https://play.example:443/generate_204");
    for (const char* url : {"ws://127.0.0.1:8470", "ws://localhost:1", "ws://[::1]:80", "wss://10.0.0.1:5"}) {
        EXPECT_EQ(ServerAddress::FromUrl(url).Url(), url);
    }
    // Loopback must be the whole host: text that merely begins with it, or stands before an @,
    // does not count.
    for (const char* url :
         {"ws://play.example", "ws://10.0.0.1:80", "ws://127.0.0.1.example", "ws://localhost@evil.example",
          "http://localhost", "wss://", "wss://a:99999", "wss://a/../b"}) {
        EXPECT_THROW(ServerAddress::FromUrl(url), std::invalid_argument) << url;
    }
}

} // namespace
} // namespace tendrio::protocol
