/*
 * Shoots the shop and the feedback form in the launched app rather than on a bare UI. Each entry
 * point launches to the menu itself and then works through taps, while services found through the
 * locator supply gems and purchases. Because the app reacts in its own time, most taps wait for
 * their button.
 */
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/popups/ItemGainOverlayPopup.h"
#include "framework/injection/DependencyLocator.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace app;

ItemBundle Bundle(std::string_view text) {
    return ItemBundle::StringConverter::FromString(text);
}

void ShootNoAdsPurchase(Gallery& gallery) {
    gallery.TapWhenReady("MenuPanel/NoAds");
    gallery.WaitUntilTappable("NoAdsOfferPanel/BuyButton");
    gallery.Shot("no-ads-offer");

    // The expected message is named before the tap that brings it up.
    gallery.Provoke("Can't Afford Product");
    gallery.TapWhenReady("NoAdsOfferPanel/BuyButton");
    gallery.Shot("too-few-gems");
    gallery.TapWhenReady("InfoPopup/AcceptButton");

    // The first try to buy must fail for lack of gems, so the gems are added only now; the same
    // button then leads to the rewards.
    DependencyLocator::Resolve<InventoryService>().Add(Bundle("gem : 600"));
    gallery.TapWhenReady("NoAdsOfferPanel/BuyButton");
    gallery.Shot("no-ads-rewards", 1.3f);
    gallery.Shot("no-ads-owned", 2);
}

// Performs a purchase made up of the given gains and shoots the overlay that presents them. The
// name serves both as the product's ID and as the shot's name. Waiting for the button to vanish
// keeps the next call from finding this overlay still open.
void ShootGains(Gallery& gallery, const std::string& name, std::vector<ItemBundle> gains) {
    DependencyLocator::Resolve<ShopService>().Purchase({.ID = name, .Gains = gains}).SetSource("gallery").Perform();
    gallery.Shot(name);
    gallery.TapWhenReady("CollectButton");
    gallery.WaitUntilHidden("CollectButton");
}

} // namespace

void ShootShop(Gallery& gallery) {
    gallery.LaunchAppToMenu();
    ShootNoAdsPurchase(gallery);
    ShootGains(gallery, "one-gain", {Bundle("star : 50")});
    ShootGains(gallery, "premium-pack", DependencyLocator::Resolve<ShopService>().PremiumPack()->Gains);
    ShootGains(gallery, "many-gains",
               {Bundle("gem : 888800"), Bundle("star : 8888888"), Bundle("skin_orange"), Bundle("premium_pack")});
}

void ShootFeedback(Gallery& gallery) {
    gallery.LaunchAppToMenu();
    gallery.TapWhenReady("SettingsButton");
    gallery.Shot("button");
    gallery.TapWhenReady("FeedbackButton");
    gallery.Shot("empty");
    gallery.TypeInto("FeedbackPopup/Description",
                     "The rope feels great, but the fifth biome is too dark on my screen.");
    gallery.Shot("written", 0.2f);

    // The network goes silent before the form is sent, so the request hangs long enough for the
    // sending shot and then ends in the failure message.
    gallery.Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    gallery.Provoke("UNAVAILABLE");
    gallery.Tap("SendButton");
    gallery.Shot("sending", 0.5f);
    gallery.WaitUntilShowing("FeedbackPopup/Failure");
    gallery.Shot("failed");
}

} // namespace tendrio::gallery
