/*
 * Checks the lookup tables for sounds, haptics, colours and skins. Their common rule is that
 * built-in values answer wherever no usable entry of one's own is given, and that ids outside the
 * known range do no harm. The tests share no state.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/core/content/AudioBank.h"
#include "game/core/content/HapticProfile.h"
#include "game/core/content/Palette.h"
#include "game/core/content/TendrioSkinCatalog.h"

namespace tendrio::game {
namespace {

TEST(AudioBank, OwnEntriesLieOverTheTable) {
    AudioBank bank;
    // The second, bare row for the same sound must not displace the first, whose volume of 0.2 is
    // expected below.
    bank.entries = {{.id = Sfx::StarCollect, .clips = {"", "a", "", "b"}, .volume = 0.2f}, {.id = Sfx::StarCollect}};
    bank.music = {{"", "nameless"}, {"ember", "own/ember"}};

    EXPECT_EQ(bank.Get(Sfx::StarCollect).volume, 0.2f);
    EXPECT_EQ(bank.Get(Sfx::HookMiss).volume, 0.7f);
    EXPECT_FALSE(bank.Get(Sfx::BiomeChange).enabled);
    EXPECT_FALSE(bank.Get(Sfx::HookMiss).PickClip());
    EXPECT_EQ(bank.MusicFor("ember"), "own/ember");
    // An empty name finds nothing, even though a row with an empty name exists.
    EXPECT_FALSE(bank.MusicFor(""));

    std::set<std::string> picked;
    // Thirty picks make it all but certain that both clips turn up, while the empty names must
    // never be picked.
    for (int pick = 0; pick < 30; ++pick) picked.insert(bank.Get(Sfx::StarCollect).PickClip().value());
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b"}));
}

TEST(AudioBank, SyncingRepairsTheEntriesAndKeepsTheirClips) {
    AudioBank bank = AudioBank::CreateDefault();
    EXPECT_FALSE(bank.SyncEntries(true));

    // Placed in front, so that the own row for NearMiss comes before the default one. Syncing
    // keeps that row, and neither the duplicate nor the unknown id may add to the 23.
    bank.entries.insert(bank.entries.begin(),
                        {{.id = Sfx::NearMiss, .clips = {"own"}, .volume = 0.2f}, {.id = Sfx{99}}});
    EXPECT_TRUE(bank.SyncEntries(false));
    EXPECT_EQ(bank.entries.size(), 23u);
    EXPECT_EQ(bank.Get(Sfx::NearMiss).volume, 0.2f);

    // With true the volume goes back to its default of 0.7, but the clips stay.
    EXPECT_TRUE(bank.SyncEntries(true));
    EXPECT_EQ(bank.Get(Sfx::NearMiss).volume, 0.7f);
    EXPECT_TRUE(bank.Get(Sfx::NearMiss).HasClips());
}

TEST(HapticProfile, OwnRowsReplaceSingleEvents) {
    HapticProfile profile;
    const HapticSetting heavyStar{HapticEvent::StarCollect, HapticKind::Heavy, 0.9f, 0.5f, 0.2f};
    // Here the later row for an event wins, unlike in the audio bank. The ids 30 and -1 must
    // neither alter another row nor be used as an index outside the table.
    profile.settings = {{HapticEvent::StarCollect}, heavyStar, {HapticEvent{30}}, {HapticEvent{-1}}};

    const auto table = profile.BuildTable();
    for (int id = 0; id < HapticProfile::EventCount; ++id) {
        EXPECT_EQ(table[id].id, HapticEvent{id});
        EXPECT_EQ(table[id], table[id].id == heavyStar.id ? heavyStar : HapticProfile::Defaults()[id]);
    }
}

TEST(HapticProfile, AnOlderMaskIsWidenedWithTheDefaults) {
    HapticProfile profile;
    profile.eventEnabled = {false};
    EXPECT_TRUE(profile.EnsureEnabledArray());
    EXPECT_FALSE(profile.EnsureEnabledArray());
    EXPECT_FALSE(profile.IsEnabled(HapticEvent::HookAttach));
    EXPECT_FALSE(profile.IsEnabled(HapticEvent::HookRelease));
    EXPECT_TRUE(profile.IsEnabled(HapticEvent::UiTap));
}

TEST(Palette, ReadsThreeSixAndEightDigits) {
    static_assert(Palette::Hex("#50d8ff") == Color::Bytes(80, 216, 255));
    EXPECT_EQ(Palette::Hex("##F0a"), Palette::Hex("ff00aa"));
    EXPECT_EQ(Palette::Hex("10203080"), Color::Bytes(16, 32, 48, 128));
    // The last text has six digits after the sign, but g is no hex digit, so the length alone does
    // not decide.
    for (const char* text : {"", "#12", "12345", "#12345g"}) EXPECT_FALSE(Palette::TryHex(text)) << text;
}

TEST(TendrioSkinCatalog, NamesTheSpritesAndFallsBackOnBlue) {
    const TendrioSkinData& green = TendrioSkinCatalog::GetSkin(TendrioColor::Green);
    EXPECT_EQ(green.sleeping, "ZandovarArt/gameplay/skins/tendrio-green-sleeping");
    EXPECT_EQ(green.uiColor, Palette::Hex("#5ce67a"));
    EXPECT_EQ(green.ropeHaloColor, Color::Rgb(0x73e61a, 0.22f));
    for (const int number : {9, -1}) EXPECT_EQ(TendrioSkinCatalog::GetSkin(TendrioColor{number}).name, "Blue");
}

} // namespace
} // namespace tendrio::game
