/*
 * Writes small string tables into a temporary folder and checks how a locale is chosen and where a
 * text comes from when the chosen locale lacks it. `Localization` keeps its state in static
 * functions, so a test loads the folder through `LocaleFor` before it asks for texts. The last
 * test goes through the game's own content instead.
 */
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/base/JsonReader.h"
#include "platform/device/Localization.h"

namespace tendrio {
namespace {

class LocalizationTest : public testing::Test {
protected:
    LocalizationTest() {
        Write("locales.json", R"([{"code": "en", "name": "English"}, {"code": "pt-PT", "name": "Português"},
                                  {"code": "pt-BR", "name": "Português do Brasil"}])");
        Write("Game/en/menu.json", R"({"play": "PLAY", "back": "BACK"})");
        // `back` stands in two files of one table, which is allowed because the texts are the
        // same.
        Write("Game/en/pause.json", R"({"resume": "RESUME", "back": "BACK"})");
        Write("Game/pt-BR/menu.json", R"({"play": "JOGAR"})");
    }

    void Write(std::string_view path, std::string_view text) { WriteFileAtomically(folder.Path() / path, text); }

    std::string LocaleFor(std::vector<std::string> preferred) {
        Localization::Load(folder.Path(), preferred);
        return Localization::SelectedLocale().code;
    }

    TemporaryFolder folder;
};

TEST_F(LocalizationTest, StartsInTheBestMatchForTheSystem) {
    EXPECT_EQ(LocaleFor({"pt-br"}), "pt-BR");
    // Japanese is not there. No locale is `pt-AO`, but its language matches `pt-PT`, the first
    // Portuguese one listed, and this wins over the later exact `en`.
    EXPECT_EQ(LocaleFor({"ja", "pt-AO", "en"}), "pt-PT");
    EXPECT_EQ(LocaleFor({"ja"}), "en");
}

TEST_F(LocalizationTest, ATextFallsBackOnTheDefaultLocaleAndThenOnItsKey) {
    LocaleFor({});
    int changes = 0;
    Localization::SelectedLocaleChanged().Subscribe([&] { ++changes; });
    EXPECT_EQ(Localization::Get("Game", "play"), "PLAY");

    EXPECT_FALSE(Localization::SelectLocale("ja"));
    EXPECT_TRUE(Localization::SelectLocale("pt-BR"));
    // Selecting the current locale again succeeds but raises no event, so `changes` stays at 1.
    EXPECT_TRUE(Localization::SelectLocale("pt-BR"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::Get("Game", "play"), "JOGAR");
    EXPECT_EQ(Localization::Get("Game", "resume"), "RESUME");
    // `Find` looks in the selected locale alone; falling back is left to `Get`.
    EXPECT_FALSE(Localization::Find("Game", "resume"));
    EXPECT_EQ(Localization::Get("NoSuchTable", "play"), "play");
}

TEST_F(LocalizationTest, TwoFilesMayNotDisagreeOnAKey) {
    Write("Game/en/shop.json", R"({"back": "RETURN"})");
    LocaleFor({});
    // Loading went through; the conflict shows only when the table is used, even for a key that is
    // not in dispute.
    EXPECT_THAT([] { Localization::Get("Game", "play"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("shop.json: back: expected \"BACK\"")));
}

TEST(ShippedStrings, EveryTableLoadsInEveryLocale) {
    for (const Locale& locale : Localization::AvailableLocales()) {
        Localization::SelectLocale(locale.code);
        for (const auto& table : std::filesystem::directory_iterator(ContentPath("strings"))) {
            // The key need not exist, since a lookup is enough to make the table load.
            EXPECT_NO_THROW(Localization::Find(table.path().filename().string(), "any"));
        }
    }
}

} // namespace
} // namespace tendrio
