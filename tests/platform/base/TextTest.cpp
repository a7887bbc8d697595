/*
 * Checks number formatting, placeholder filling, UTF-8 text handling and number parsing against
 * inputs with known results, malformed input included.
 */
#include <gtest/gtest.h>

#include "platform/base/Format.h"
#include "platform/base/Strings.h"

namespace tendrio {
namespace {

TEST(Format, WritesNumbersInEachStyle) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a negative that rounds to
    // zero loses its sign.
    const struct {
        FormatArgument value;
        const char *style, *text;
    } cases[] = {
        {1234567, "n0", "1,234,567"},
        {-123456, "N0", "-123,456"},
        {999.5, "n0", "1,000"},
        {2.5f, "0", "3"},
        {-2.5, "F0", "-3"},
        {0.15f, "0.0", "0.2"},
        {-0.04, "0.0", "0.0"},
        {3.0f, "0.#", "3"},
        {3.26f, "0.#", "3.3"},
        {5.5, "00.00", "05.50"},
        {7, "D2", "07"},
        {-1, "X8", "FFFFFFFF"},
        {10, "X2", "0A"},
        {0.1f, "", "0.1"},
        {true, "", "True"},
        {"text", "n0", "text"},
    };
    for (const auto& [value, style, text] : cases) EXPECT_EQ(FormatValue(value, style), text) << style;
}

TEST(Format, FillsPlaceholdersAndReportsMalformedPatterns) {
    // Doubled braces stand for one: "{{{1}}}" is an opening brace, argument 1 and a closing brace.
    EXPECT_EQ(Format("{{{1}}} {0:n0} {1}", 1250, "m"), "{m} 1,250 m");
    for (const char* pattern : {"{0", "0}", "{1}", "{}", "{-1}", "{name}", "{0:q}", "{0:F999}"}) {
        EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
    }
}

TEST(Strings, WorkOnCharactersNotBytes) {
    // Å takes two bytes in UTF-8, so a byte count would give 6.
    EXPECT_EQ(CharacterCount("Åland"), 5u);
    EXPECT_EQ(Substring("Åland é", 0, 2), "Ål");
    EXPECT_EQ(Substring("Åland é", 6, 9), "é");
    EXPECT_EQ(Trim("\u00A0 é x\t\n"), "é x");
    EXPECT_TRUE(ContainsIgnoreCase("Åland Islands", "å"));
    EXPECT_FALSE(IsValidUtf8("a\xC3"));
    EXPECT_EQ(ToUpper("a\xC3"), "A\uFFFD");
}

TEST(Strings, ParseOnlyWholeFiniteNumbers) {
    EXPECT_EQ(ParseInt(" +42 "), 42);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    // The last is INT_MAX + 1; 1e99 below is likewise too large for a float.
    for (const char* text : {"", "4x", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1e99"}) EXPECT_FALSE(ParseFloat(text)) << text;
}

} // namespace
} // namespace tendrio
