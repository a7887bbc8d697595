/*
 * Poses the unlock, lobby and result screens by calling the UI root directly, first with ordinary
 * values and then with the widest names and longest numbers. No purchase or match stands behind
 * them, so each call brings all the values it shows.
 */
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {

void ShootChallenger(Gallery& gallery) {
    game::FenkUIRoot& ui = gallery.Ui();
    ui.ShowChallengerUnlock(50, 120, nullptr);
    gallery.Shot("unlock");
    ui.ShowChallengerUnlock(50, 4, nullptr);
    gallery.Shot("unlock-too-few-gems");
    ui.ShowChallengerUnlock(1500, LongNumber, nullptr);
    ui.PlayChallengerSpend(LongNumber, 1500);
    // Short enough to catch the spending while it is under way.
    gallery.Shot("unlock-spending-longest", 0.45f);

    ui.ShowChallenger("Player4821", 1260);
    gallery.Shot("lobby");
    ui.SetChallengerSearching();
    gallery.Shot("lobby-searching");
    ui.SetChallengerOpponent("Nova", 1480);
    gallery.Shot("lobby-found");
    ui.ShowChallenger(WidestName, LongNumber);
    ui.SetChallengerOpponent(WidestName, LongNumber);
    ui.SetChallengerCountdown(3);
    gallery.Shot("lobby-countdown-longest");

    ui.ShowChallengerResult(true, "Player4821", 1482, "Nova", 1210);
    gallery.Shot("result-won");
    // A loss by a single point, with both scores at their full seven digits.
    ui.ShowChallengerResult(false, WidestName, LongNumber - 1, WidestName, LongNumber);
    gallery.Shot("result-lost-longest");
}

} // namespace tendrio::gallery
