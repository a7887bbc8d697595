/*
 * Follows a single run through its cards, from the ready screen over the HUD, pause and revive to
 * game over, and shoots the settings separately. The helpers share one UI and leave state behind
 * for each other, so they rely on the order in which the run calls them. Mock scores and
 * leaderboard rows are made up here.
 */
#include "game/core/biomes/BiomeCatalog.h"
#include "platform/base/Strings.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

// The volumes stay at their values while muted, because muting is a flag of its own and not a
// volume of zero.
constexpr AudioMix MusicMuted{.Sfx = 0.7f, .Music = 0.45f, .MusicMuted = true};
constexpr AudioMix AllMuted{.Sfx = 0.7f, .Music = 0.45f, .SfxMuted = true, .MusicMuted = true};

// Sets every basic HUD figure at once, so that a change of mode does not keep numbers from the
// shot before. Stars and time are the same for all callers; those who need others set them
// afterwards.
void ShowFigures(FenkUIRoot& ui, GameMode mode, int score, int best) {
    ui.SetHudVisible(true);
    ui.ConfigureHud(mode);
    ui.SetScore(score);
    ui.SetBest(best);
    ui.SetStars(12);
    ui.SetTime(60, false, 1, 0);
}

void ShootReady(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ShowFigures(ui, GameMode::TimeTrial, 0, 415);
    ui.ShowReady(GameMode::TimeTrial, false);
    gallery.Shot("ready");

    ShowFigures(ui, GameMode::Endless, 0, 1260);
    ui.ShowReady(GameMode::Endless, true);
    gallery.Shot("drop");

    ui.ShowReadyPrompt(GameMode::Endless, "TAP TO LET GO AND START FALLING");
    ui.ShowSpecialOfferButton(10);
    gallery.Shot("prompt");
    ui.HideOverlay();
}

// Starts from the visible endless HUD that the ready shots leave behind and only overrides single
// figures, so it cannot run first. It ends by putting the HUD back to a quiet endless state.
void ShootHud(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.HideSpecialOfferButton();
    ui.SetScore(482);
    ui.SetCombo(3, 1.5f, 0, true);
    ui.SetStarMeter(3, 5, true);
    ui.SetMiss(1);
    ui.SetHint("<mark=#05081AB2><color=#ffffff><b>   Hold anywhere to grapple   </b></color></mark>", true);
    ui.SetPopups(std::vector<HudPopup>{{"PERFECT +20", Color::Rgb(0xffe56b), 260, 390}});
    ui.ShowFreeReviveToast();
    gallery.Shot("hud", 0.5f, Gallery::Frame::Run);

    gallery.ShowBiome(1);
    ShowFigures(ui, GameMode::TimeTrial, LongNumber, LongNumber);
    ui.SetTime(8.25f, true, 1.1f, 0.9f);
    ui.SetCombo(128, 10, 1, true);
    // Index 1 is the biome shown above, so the zone's name fits its background.
    ui.SetZone(BiomeCatalog::BuildDefaults().Palettes.at(1).name, 1, 1);
    ui.SetStun(1.21f);
    ui.SetHint("", false);
    ui.SetPopups(std::vector<HudPopup>{{"SHIELD BROKE", Color::Rgb(0x8a93b0), 370, 420}});
    ui.ShowSpecialOfferButton(4);
    gallery.Shot("hud-busiest", 1.9f, Gallery::Frame::Run);

    // Clears the combo, zone, stun, meter and offer button again, because the pause and revive
    // cards are shot next over this same HUD.
    gallery.ShowBiome(0);
    ShowFigures(ui, GameMode::Endless, 1482, 1482);
    ui.SetCombo(0, 1, 0, false);
    ui.SetZone("", 0, 0);
    ui.SetStun(0);
    ui.SetStarMeter(0, 5, false);
    ui.ShowPauseButton(false);
    ui.HideSpecialOfferButton();
}

void ShootRevive(Gallery& gallery) {
    gallery.Ui().ShowRevive(5, 1482, nullptr);
    gallery.Shot("revive", 0.8f);
    gallery.Ui().ShowRevive(5, LongNumber, nullptr);
    // The wait of 4.3 uses up most of the 5 given to the card, leaving about 0.7 for the urgent
    // look.
    gallery.Shot("revive-urgent", 4.3f);
    gallery.Ui().HideOverlay();
}

// Fills the weekly run board with nine rows, the player's own being third. Scores are spread
// around the player's in steps of 137: for 1482, rank 1 gets 1756, rank 2 gets 1619, rank 3
// exactly 1482 and rank 9 gets 660.
void ShowBoard(FenkUIRoot& ui, std::string_view ownName, int ownScore) {
    auto rows = std::make_shared<std::vector<LeaderboardEntry>>();
    for (const std::string_view name : Split("Nova ropewalker - Ada_9 Kestrel mo Juniper Tiago Wren", ' ')) {
        // Taken before the row is added, so the first row gets rank 1.
        const int rank = static_cast<int>(rows->size()) + 1;
        // The dash in the list marks the player's place and is swapped for the given name, though
        // it stays as the row's id.
        const bool own = name == "-";
        rows->push_back({.id = std::string(name),
                         .displayName = std::string(own ? ownName : name),
                         .countryCode = rank % 2 == 0 ? "BR" : "SE",
                         .canEditProfile = own,
                         .value = ownScore + (3 - rank) * 137,
                         .rank = rank,
                         .isSelf = own});
    }
    ui.SetLeaderboardRows(LeaderboardTab::Run, LeaderboardPeriod::Weekly, std::move(rows));
    ui.RefreshLeaderboard(LeaderboardTab::Run, LeaderboardPeriod::Weekly, {});
}

void ShootGameOver(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.SetHudVisible(false);
    ui.ShowGameOver(GameMode::Endless, 96, 84, 2, 1260, false, "fall");
    ui.SetLeaderboardLoading(LeaderboardTab::Run, LeaderboardPeriod::Weekly);
    gallery.Shot("game-over-loading");

    ui.ShowGameOver(GameMode::Endless, 1482, 1250, 31, 1482, true, "meteor");
    // The board is filled after the card is shown, with the same score as the card, so that both
    // agree.
    ShowBoard(ui, "Player4821", 1482);
    gallery.Shot("game-over", 2);

    ui.ShowGameOver(GameMode::TimeTrial, LongNumber, LongNumber, LongNumber, LongNumber, false, "timeout");
    ShowBoard(ui, LongName, LongNumber);
    gallery.Shot("game-over-longest", 2);
}

} // namespace

void ShootRun(Gallery& gallery) {
    ShootReady(gallery);
    ShootHud(gallery);
    gallery.Ui().ShowPause(GameMode::Endless, MusicMuted, true);
    gallery.Shot("pause");
    ShootRevive(gallery);
    ShootGameOver(gallery);
}

void ShootSettings(Gallery& gallery) {
    gallery.Ui().ShowSettings({}, true, false);
    gallery.Shot("main");
    gallery.Ui().ShowSettings(MusicMuted, false, false);
    gallery.Shot("muted");
    gallery.Ui().ShowSettings(AllMuted, false, false);
    gallery.Shot("all-muted");
    gallery.Tap("SettingsPanel/CreditsButton");
    gallery.Shot("credits");
}

} // namespace tendrio::gallery
