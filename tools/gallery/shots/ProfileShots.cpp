/*
 * Walks through the username prompt and the skin panel, partly by setting state directly and
 * partly by typing and tapping as a player would. Taps and typing act on whatever the previous
 * call left open, so the steps cannot be reordered freely. Gem balances for the prompt are passed
 * as plain numbers, while the skin panel works on the gallery's wallet.
 */
#include "game/services/device/PlayerPrefsSaveService.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {

using namespace game;

void ShootProfile(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ShowUsernamePrompt("", "", true, 0, true, 50);
    gallery.Shot("first-setup");
    gallery.TypeInto("UsernameInput", "Nova");
    gallery.Tap("CountrySelection");
    gallery.Shot("countries");
    gallery.TypeInto("CountryDropdown/Search", "zzz");
    gallery.Shot("no-countries");

    ui.ShowUsernamePrompt("Nova", "GS", false, LongNumber, false, 50);
    gallery.Tap("CountrySelection");
    // The search has to keep KR, South Korea, in the list, since a tap on that entry follows.
    gallery.TypeInto("CountryDropdown/Search", "south");
    gallery.Shot("country-search");
    gallery.Tap("CountryDropdown/KR");
    gallery.TypeInto("UsernameInput", LongName);
    ui.SetUsernameError("Couldn't confirm your profile. Check your connection and try again.");
    gallery.Shot("rename-failed-longest");

    // A balance of 4 against a price of 50 gives the shortfall; the later reset to 120 covers the
    // same price.
    ui.ResetUsernameState("Nova", "SE", false, 4, 50);
    gallery.TypeInto("UsernameInput", "Nova2");
    gallery.Shot("too-few-gems");

    ui.ResetUsernameState(WidestName, "SE", false, 120, 50);
    ui.SetUsernameBusy(true);
    gallery.Shot("saving");
    ui.PlayUsernameSpend(120, 50, {});
    gallery.Shot("spending", 0.45f);
}

void ShootSkins(Gallery& gallery) {
    // Static, so the config outlives this function, as the panel shown with it may stay open after
    // the return.
    static GameConfig config;
    gallery.Wallet()->Add(Currency::Star, 1200);
    gallery.Ui().ShowCustomize("", "", TendrioColor::Blue, gallery.Wallet(), std::make_shared<PlayerPrefsSaveService>(),
                               config);
    gallery.Shot("equipped");
    gallery.Tap("CustomizePanel/Slot2");
    gallery.Shot("locked");
    gallery.Tap("ApplyButton");
    gallery.Shot("buying", 0.3f);
    // Lets the purchase play out before the next slot is tapped. All purchases draw on the same
    // 1200 stars, so the shortfall at Slot4 depends on what Slot2 and Slot3 have already cost.
    gallery.Wait(1);
    gallery.Tap("CustomizePanel/Slot3");
    gallery.Tap("ApplyButton");
    gallery.Wait(1.5f);
    gallery.Tap("CustomizePanel/Slot4");
    gallery.Tap("ApplyButton");
    gallery.Shot("too-few-stars", 0.1f);
    gallery.Wallet()->Add(Currency::Star, LongNumber);
    gallery.Tap("CustomizePanel/Slot0");
    gallery.Shot("owned-longest");
}

} // namespace tendrio::gallery
