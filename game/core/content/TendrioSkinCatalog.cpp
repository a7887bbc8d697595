/*
 * Turns a compact table of names and colour numbers into full skin records. The first GetSkin call
 * builds all of them through BuildSkin and later calls return references into that one array,
 * which GetUiColor also reads.
 */
#include "game/core/content/TendrioSkinCatalog.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/Strings.h"

namespace tendrio::game::TendrioSkinCatalog {
namespace {

constexpr float RopeHaloAlpha = 0.22f;

// The numeric colours pass through Color::Rgb in BuildSkin, while the rope colours are stored
// ready made, so a row may also give them as fractions.
struct SkinRow {
    const char* name;
    std::uint32_t glowAlive, glowStunned, glowDead, trail, spark, ui;
    Color rope, ropeHalo;
};

// Rows follow the order of TendrioColor, whose number is the index. A new colour needs its row
// here: a shorter list still compiles and leaves a null name.
constexpr std::array<SkinRow, AllTendrioColors.size()> Rows{{
    {"Blue", 0x6e82ff, 0xf18cff, 0xff4f87, 0x6498ff, 0xffd6ff, 0x50d8ff, {0.439f, 0.969f, 1}, {0.243f, 0.906f, 1}},
    {"Orange", 0xff8c28, 0xf082a0, 0xd24b28, 0xff9632, 0xffd7a0, 0xff9838, Color::Rgb(0xff9429), Color::Rgb(0xff821a)},
    {"Pink", 0xff5096, 0xdc69d2, 0xbe285a, 0xff64aa, 0xffc8eb, 0xff6c9d, Color::Rgb(0xff59b3), Color::Rgb(0xff4099)},
    {"Green", 0x8cdc28, 0xaab95a, 0x878c32, 0x96e132, 0xdcffb4, 0x5ce67a, Color::Rgb(0x8cff33), Color::Rgb(0x73e61a)},
    {"Silver", 0xdce6f5, 0xb9b4cd, 0x9696a0, 0xd2e1f5, 0xf5faff, 0xd8e2f0, Color::Rgb(0xd9ebff), Color::Rgb(0xb3d1ff)},
    {"Yellow", 0xffcd28, 0xeba550, 0xcd731e, 0xffd73c, 0xfff5aa, 0xffd75e, Color::Rgb(0xffe02e), Color::Rgb(0xffc71a)},
}};

TendrioSkinData BuildSkin(TendrioColor color) {
    const SkinRow& row = Rows[static_cast<std::size_t>(color)];
    // Orange gives "ZandovarArt/gameplay/skins/tendrio-orange", to which each sprite adds its
    // suffix, such as "-normal".
    const std::string path = SkinPathPrefix + ToLower(row.name);
    return {
        .color = color,
        .name = row.name,
        .normal = path + "-normal",
        .attached = path + "-attached",
        .stunned = path + "-stunned",
        .dead = path + "-dead",
        .sleeping = path + "-sleeping",
        .icon = path + "-icon",
        .glowAlive = Color::Rgb(row.glowAlive),
        .glowStunned = Color::Rgb(row.glowStunned),
        .glowDead = Color::Rgb(row.glowDead),
        .trailColor = Color::Rgb(row.trail),
        .sparkColor = Color::Rgb(row.spark),
        .ropeColor = row.rope,
        .ropeHaloColor = row.ropeHalo.WithAlpha(RopeHaloAlpha),
        .uiColor = Color::Rgb(row.ui),
    };
}

} // namespace

const TendrioSkinData& GetSkin(TendrioColor color) {
    // A static local is initialised once, even when threads race for the first call, and is not
    // changed afterwards, so references handed out stay valid.
    static const auto skins = [] {
        std::array<TendrioSkinData, Rows.size()> built;
        for (std::size_t index = 0; index < built.size(); ++index) built[index] = BuildSkin(AllTendrioColors[index]);
        return built;
    }();
    const auto index = static_cast<std::size_t>(color);
    // The cast turns a negative number into a huge index, so this one test catches bad values on
    // both sides.
    return skins[index < skins.size() ? index : 0];
}

Color GetUiColor(TendrioColor color) {
    return GetSkin(color).uiColor;
}

} // namespace tendrio::game::TendrioSkinCatalog
