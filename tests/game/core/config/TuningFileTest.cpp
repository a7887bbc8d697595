/*
 * Feeds JSON texts to the tuning reader and checks both outcomes: a good text changes the fields
 * it names, and a bad one throws a ContentError that says where the fault is. The in-memory cases
 * go through Read, while the last test loads the tunings from the content folder and so needs
 * those files to be found.
 */
#include <gmock/gmock.h>

#include "game/core/config/TuningFile.h"
#include "platform/base/Files.h"

namespace tendrio::game {
namespace {

// No file of that name is opened; it is the label with which the error messages begin.
GameConfig Read(std::string_view text) {
    return ReadTuning(JsonReader::FromText(text, "mine.json"));
}

TEST(TuningFile, ReadsEveryKindOfFieldAndLeavesTheRestAlone) {
    const GameConfig config = Read(R"({
        "maxParticles": 80,
        "tendrio": {"color": "Silver"},
        "starMode": {"seconds": 0.1, "scoreCap": -1, "enabled": false},
        "interstitial": {"triggerTiming": "retry"},
        "bots": {"fallbackNames": ["ONE"], "joinToast": "HERE COMES {0}"},
        "biomes": {"definitions": [{"accent": "#f00", "leftWall": ["#000000", "#00ff0080"]}]},
        "haptics": {"eventEnabled": [false], "settings": [{"id": "UiTap", "kind": "Emphasis"}]},
        "audio": {"bank": {"entries": [{"id": "Spin360", "clips": ["own/spin"]}]}}
    })");

    EXPECT_EQ(config.maxParticles, 80);
    EXPECT_EQ(config.tendrio.color, TendrioColor::Silver);
    EXPECT_EQ(config.starMode.seconds, 0.1f) << "bounds that apply at use are not applied to what is stored";
    EXPECT_FALSE(config.starMode.enabled);
    // Its siblings in starMode are given but speed is not: an object is laid over the defaults
    // field by field, not swapped in whole.
    EXPECT_EQ(config.starMode.speed, 1250);
    EXPECT_EQ(config.interstitial.triggerTiming, "retry");
    // A list, by contrast, replaces the default list, so exactly one name is left.
    EXPECT_THAT(config.bots.fallbackNames, testing::ElementsAre("ONE"));
    // In the short form each digit is doubled, so #f00 is ff, 00, 00 and opaque. The eight-digit
    // form below ends in the alpha, where 80 is 128.
    EXPECT_EQ(config.biomes.definitions.at(0).accent, (Color{1, 0, 0, 1}));
    EXPECT_EQ(config.biomes.definitions.at(0).leftWall[1], Color::Bytes(0, 255, 0, 128));
    EXPECT_FALSE(config.haptics.IsEnabled(HapticEvent::HookAttach));
    EXPECT_EQ(config.haptics.BuildTable().back().kind, HapticKind::Emphasis);
    EXPECT_EQ(config.audio.bank.value().Get(Sfx::Spin360).PickClip(), "own/spin");
}

TEST(TuningFile, RefusalsNameTheFileAndTheField) {
    // Each text has one fault, paired with the beginning of its message. Paths join nested names
    // with dots and give list elements by index, and names are matched by case. Some messages stop
    // before the bounds, so that a changed range does not break them.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"starmode": {}})", "starmode: unknown field"},
        {R"({"wind": {"maxAcel": 1}})", "wind.maxAcel: unknown field"},
        {R"({"wind": 3})", "wind: expected an object"},
        {R"({"modes": {"timeTrialEnabled": 1}})", "modes.timeTrialEnabled: expected true or false"},
        {R"({"scoring": {"starScore": 1.5}})", "scoring.starScore: expected a whole number"},
        {R"({"hazards": {"gapMin": 0}})", "hazards.gapMin: expected a number from 100 to 1000000"},
        {R"({"hardMode": {"hazardGapScale": -1}})", "hardMode.hazardGapScale: expected a number from"},
        {R"({"biomes": {"distance": 0}})", "biomes.distance: expected a number from"},
        {R"({"starMode": {"speed": 1e9}})", "starMode.speed: expected a number from"},
        {R"({"vacuum": {"ribbonStars": 2000000000}})", "vacuum.ribbonStars: expected a number from"},
        {R"({"shield": {"invincibleSeconds": 1e30}})", "shield.invincibleSeconds: expected a number from"},
        {R"({"specialOffer": {"variant": "Popup"}})", "specialOffer.variant: expected one of AutoPopup, Limited"},
        {R"({"bots": {"crashToast": "{1} CRASHED"}})", "bots.crashToast: expected a text with"},
        {R"({"biomes": {"definitions": [{"motes": ["#fff"]}]}})", "biomes.definitions[0].motes: expected a list of 3"},
        {R"({"biomes": {"definitions": [{"accent": "red"}]}})", "biomes.definitions[0].accent: expected a colour"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Read(text); },
                    testing::ThrowsMessage<ContentError>(testing::StartsWith(std::string("mine.json: ") + message)));
    }
}

TEST(TuningFile, TheShippedTuningsOpenEveryModeAndDifferInRaces) {
    const GameConfig standard = LoadTuning(StandardTuningPath());
    const GameConfig races = LoadTuning(ContentPath("tuning/races.json"));
    // Pointers, because a braced list of the configs themselves would copy both.
    for (const GameConfig* config : {&standard, &races}) {
        EXPECT_TRUE(config->modes.timeTrialEnabled && config->modes.gemCurrencyEnabled);
        EXPECT_TRUE(config->vacuum.enabled && config->ghostDuel.boardChallenges);
    }
    EXPECT_FALSE(standard.challengerRace.enabled);
    EXPECT_TRUE(races.challengerRace.enabled);
}

} // namespace
} // namespace tendrio::game
