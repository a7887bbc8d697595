/*
 * Poses the leaderboard in its states, first in its own panel and then inside the game-over panel,
 * and ends with the rival pill in a run. The rows are made up here and handed straight to the UI
 * root, in place of an answer from a server. Each picture builds on the state that the one before
 * it left, so the order of the calls matters.
 */
#include <array>

#include "scenes/world/SpriteWorld.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {

using namespace game;

namespace {

std::shared_ptr<std::vector<LeaderboardEntry>> SampleBoard(int count, int ownRank) {
    constexpr std::array Names{"Nova", "ropewalker", "Ada_9", "DeepDiver", "mika2011", "Stalactite", "xX_Swing_Xx"};
    constexpr std::array Countries{"SE", "BR", "JP", "US", "", "DE", "IN", "KE", "FR", "CA", "AU"};
    auto rows = std::make_shared<std::vector<LeaderboardEntry>>();
    for (int rank = 1; rank <= count; ++rank) {
        const bool own = rank == ownRank;
        // Seven names and eleven countries run out of step, so a pair comes back only after 77
        // ranks. The values fall with the rank, from 12345 for the first to 923 for the hundredth,
        // and every fourth row has no ghost.
        rows->push_back({.id = std::to_string(rank),
                         .displayName = own ? "Player4821" : Names[(rank - 1) % Names.size()],
                         .countryCode = own ? "NO" : Countries[(rank - 1) % Countries.size()],
                         .canEditProfile = own,
                         .value = 98'765 / (rank + 7),
                         .rank = rank,
                         .isSelf = own,
                         .hasGhost = rank % 4 != 0});
    }
    return rows;
}

void ShootRivalPill(Gallery& gallery) {
    gallery.Ui().HideOverlay();
    // The line belongs to the world and the pill to the UI, so both are given the same 43, 400,
    // 304 and 42 to make them meet.
    gallery.ShowBiome(0, [](FenkSpriteWorld& world) { world.RivalLine(450, 1, 1, 43, 400, 304, 42); });
    gallery.Ui().SetRivalPill(true, 1, "ropewalker", 1730, 43, 400, 304, 42, false, 248);
    gallery.Shot("rival-pill");
    gallery.Ui().SetRivalPill(true, 1, LongName, LongNumber, 43, 400, 304, 42, true, LongNumber);
    gallery.Shot("rival-pill-longest");
}

} // namespace

void ShootBoards(Gallery& gallery) {
    using enum LeaderboardTab;
    using enum LeaderboardPeriod;
    FenkUIRoot& ui = gallery.Ui();
    const auto answer = [&](LeaderboardTab tab, LeaderboardPeriod period, auto rows) {
        // The rows are stored before the refresh that shows them. No error is passed, unlike in
        // the failed states.
        ui.SetLeaderboardRows(tab, period, rows);
        ui.RefreshLeaderboard(tab, period, std::nullopt);
    };

    ui.SetChallengeEnabled(true);
    ui.ShowLeaderboard(Run);
    gallery.Shot("empty");
    ui.SetLeaderboardLoading(Run, Weekly);
    gallery.Shot("loading");
    ui.RefreshLeaderboard(Run, Weekly, "offline");
    gallery.Shot("failed");

    answer(Run, Weekly, SampleBoard(100, 5));
    // A quarter of a second catches the rows while they are still coming in; the next shot waits
    // until they have settled.
    gallery.Shot("cascade", 0.25f);
    gallery.Shot("rows", 3);
    ui.SetLeaderboardChallengeUnavailable("2");
    ui.SetLeaderboardChallengeStatus("notconnectedpvp", "NOT CONNECTED");
    gallery.Shot("challenge-failed");

    gallery.Tap("LeaderboardPanel/Global");
    // Rank 87 is far down the list, so the player's own row has to be pinned to be seen.
    answer(Run, Global, SampleBoard(100, 87));
    gallery.Shot("pinned", 3);

    const auto longest = SampleBoard(12, 3);
    for (LeaderboardEntry& entry : *longest) {
        entry.displayName = entry.rank % 2 == 0 ? WidestName : LongName;
        // Stays at seven digits and still falls with the rank: 8888887, 8888886 and so on.
        entry.value = LongNumber - entry.rank;
    }
    gallery.Tap("LeaderboardPanel/Stars");
    answer(Stars, Global, longest);
    gallery.Shot("longest");

    ui.ShowGameOver(GameMode::Endless, 1482, 1250, 31, 1482, true, "meteor");
    ui.RefreshLeaderboard(Run, Weekly, "cantreachserver");
    gallery.Shot("embedded-failed", 2);
    answer(Run, Weekly, SampleBoard(20, 12));
    gallery.Shot("embedded-pinned");
    answer(Run, Weekly, longest);
    gallery.Shot("embedded-longest");

    ShootRivalPill(gallery);
}

} // namespace tendrio::gallery
