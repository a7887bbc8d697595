/*
 * Ties the gallery's areas together: the entry points are declared here and listed in a table that
 * pairs each with a name. Code that includes this header can walk the table or look up one area
 * without knowing the functions. An entry point that is declared but not listed cannot be reached
 * through the table.
 */
#pragma once

#include <string_view>

#include "tools/gallery/Gallery.h"

/// Each area of the game has one source file here that walks its cards through all their states.
namespace tendrio::gallery {

void ShootStartup(Gallery& gallery);
void ShootGame(Gallery& gallery);
void ShootCheats(Gallery& gallery);
void ShootMenu(Gallery& gallery);
void ShootRun(Gallery& gallery);
void ShootSettings(Gallery& gallery);
void ShootOffers(Gallery& gallery);
void ShootBoards(Gallery& gallery);
void ShootProfile(Gallery& gallery);
void ShootSkins(Gallery& gallery);
void ShootRace(Gallery& gallery);
void ShootChallenger(Gallery& gallery);
void ShootVersus(Gallery& gallery);
void ShootSharedUi(Gallery& gallery);
void ShootAds(Gallery& gallery);
void ShootShop(Gallery& gallery);
void ShootFeedback(Gallery& gallery);
void ShootWorld(Gallery& gallery);
// Against others, in the whole game and on a real server.
void ShootPlayedBoards(Gallery& gallery);
void ShootPlayedGhost(Gallery& gallery);
void ShootPlayedChallenger(Gallery& gallery);
void ShootPlayedRace(Gallery& gallery);
void ShootPlayedVersus(Gallery& gallery);

// The name views a string literal in the table below, so it stays valid for the whole program.
// Shot names can repeat between areas, as "lobby" does in race and versus, so only area and shot
// together identify a picture.
struct Area {
    std::string_view name;
    void (*shoot)(Gallery&);
};

// Inline gives all files that include this header one shared table.
inline constexpr Area Areas[] = {
    {"menu", ShootMenu},
    {"run", ShootRun},
    {"settings", ShootSettings},
    {"offers", ShootOffers},
    {"boards", ShootBoards},
    {"profile", ShootProfile},
    {"skins", ShootSkins},
    {"race", ShootRace},
    {"challenger", ShootChallenger},
    {"versus", ShootVersus},
    {"game", ShootGame},
    {"world", ShootWorld},
    {"startup", ShootStartup},
    {"shared", ShootSharedUi},
    {"ads", ShootAds},
    {"shop", ShootShop},
    {"feedback", ShootFeedback},
    {"cheats", ShootCheats},
    {"played-boards", ShootPlayedBoards},
    {"played-ghost", ShootPlayedGhost},
    {"played-challenger", ShootPlayedChallenger},
    {"played-race", ShootPlayedRace},
    {"played-versus", ShootPlayedVersus},
};

} // namespace tendrio::gallery
