/*
 * Plays the game without a screen in a child process that may be killed at any moment, and reports
 * through its log what it found, what it did and what the server has confirmed. `Run` prepares the
 * process and the device, chooses the cloud, and hands over to one script: gaining, shopping, a
 * first run, a versus round or play without a cloud. Scripts without a set number of rounds, and
 * those that end in an endless loop, go on until the process is ended from outside. `Last` then
 * reads the counts back from the output, so that a later child's "found" lines can be compared
 * with an earlier one's.
 */
#include "tests/play/mishaps/Collector.h"

#include <array>
#include <csignal>
#include <functional>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/purchases/ShopService.h"
#include "app/startup/Level.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/IWalletService.h"
#include "game/core/services/ProviderHooks.h"
#include "game/core/sim/SimEvent.h"
#include "game/core/versus/VersusContext.h"
#include "game/driver/Collaborators.h"
#include "game/driver/FenkGame.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "game/ui/competition/skins/CustomizeView.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/cloud/Client.h"
#include "platform/device/Device.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Scenes.h"
#include "scenes/app/AppScenes.h"
#include "scenes/game/Install.h"
#include "server/Server.h"

namespace tendrio {
namespace {

/// Root would write to a read-only file as to any other.
void ObeyFilePermissions() {
    // Version 3 splits the capability sets into two 32-bit words, hence the array. A process ID of
    // zero, left by the initializer, means the calling thread.
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> rights{};
    syscall(SYS_capget, &header, rights.data());
    // This capability lies in the first word. Dropping it from the effective set is enough for
    // writes to obey the file modes, and for an ordinary user it changes nothing. Threads started
    // later inherit the reduced set, so this belongs before anything that starts one.
    rights[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, rights.data());
}

/// Game time never runs ahead of the server's.
void StepInRealTime(HeadlessHost& host) {
    // Sleeping a whole frame before each step keeps simulated time at or behind the clock. Plain
    // `host.Step()` calls in a row would use up the bounds of the waits below before a server
    // could answer.
    std::this_thread::sleep_for(std::chrono::duration<float>(HeadlessHost::FrameSeconds));
    host.Step();
}

// The level in the locator is the sign that startup is over. It is looked for before each frame,
// so a game that is already up costs no step.
void AwaitGame(HeadlessHost& host) {
    // The bound only turns a hang into a failure.
    for (int framesLeft = 3600; !DependencyLocator::TryResolve<app::Level>(); --framesLeft) {
        if (framesLeft == 0) throw std::runtime_error("The game never came up");
        StepInRealTime(host);
    }
}

/// Until the server has every save; the bound only turns a hang into a failure.
void AwaitSavesSent(HeadlessHost& host) {
    // Play without a cloud has no saves to send, and there is no default client to ask.
    if (!cloud::IsConfigured()) return;
    for (int framesLeft = 1800; cloud::Default().Documents().PendingSaveCount() > 0; --framesLeft) {
        if (framesLeft == 0) throw std::runtime_error("The saves were never sent");
        StepInRealTime(host);
    }
}

/// Frames until the condition holds; the bound only turns a hang into a failure.
void StepUntil(HeadlessHost& host, std::string_view what, const std::function<bool()>& condition) {
    for (int framesLeft = 1800; !condition(); --framesLeft) {
        if (framesLeft == 0) throw std::runtime_error(fmt::format("Waited in vain until {}", what));
        StepInRealTime(host);
    }
}

// Adds one star a round and sets the completed runs to the same number, so that the wallet and the
// save can be checked against each other after a kill. Without `plan.gains` it goes on until the
// process dies; with it, it returns after the last save is sent.
void Gain(HeadlessHost& host, const Collector::Plan& plan, std::shared_ptr<game::IWalletService> wallet,
          bool gems = false) {
    constexpr int FramesPerGain = 3;
    const std::optional<int> gains = plan.gains;
    game::PlayerPrefsSaveService save;
    // Counting starts from the stars found and not from zero, so the numbers go on across
    // launches: 5 found and 3 gains give 6, 7 and 8.
    const int found = static_cast<int>(wallet->Get(game::Currency::Star));
    Log::Info("found runs {}", save.CompletedRuns());
    Log::Info("found stars {}", found);
    Log::Info("found gems {}", wallet->Get(game::Currency::Gem));
    // The found lines are already out here, so whoever creates the file can read them first and
    // choose the moment when gaining starts.
    if (plan.gainOnceThere)
        StepUntil(host, "told to gain", [&] { return std::filesystem::exists(*plan.gainOnceThere); });

    int acknowledged = found;
    for (int count = found + 1; !gains || count <= found + *gains; ++count) {
        wallet->Add(game::Currency::Star, 1);
        if (gems) wallet->Add(game::Currency::Gem, 1);
        save.SetCompletedRuns(count);
        // The gain gets a frame to be stored before "kept" claims it. Logged earlier, the line
        // could promise a number that a kill then takes away.
        host.Step();
        Log::Info("kept {}", count);
        for (int frame = 0; frame < FramesPerGain; ++frame) StepInRealTime(host);
        // Saves leave in order, and none holds two gains.
        if (!cloud::IsConfigured()) continue;
        // The saves still waiting are the latest gains: at a count of 12 with 2 pending, 10 is
        // confirmed. This holds as long as each gain makes exactly one save, so a second saved
        // change per round would make the number wrong.
        const int confirmed = count - static_cast<int>(cloud::Default().Documents().PendingSaveCount());
        // Logged only when it grows, and the assignment inside the call remembers it for the next
        // round.
        if (confirmed > acknowledged) Log::Info("acknowledged {}", acknowledged = confirmed);
    }
    AwaitSavesSent(host);
}

// Looks at the roots of the loaded scenes, not at their children, until one carries the game. The
// scene's object owns what is returned, so the reference is good only while that scene stays
// loaded.
game::FenkGame& AwaitDriver(HeadlessHost& host) {
    for (int framesLeft = 3600;; --framesLeft) {
        for (const GameObject* root : Scenes::SceneRoots()) {
            if (auto* driver = root->GetComponent<game::FenkGame>()) return *driver;
        }
        if (framesLeft == 0) throw std::runtime_error("The game scene never came up");
        StepInRealTime(host);
    }
}

/// As a player who leaves the run from its pause card.
void BackToMenu(HeadlessHost& host, game::GameContext& game) {
    // In the menu already there is nothing to leave, and the events below are not raised.
    if (game.sim.State == game::GameState::Menu) return;
    // An open offer is closed first, so that the way to the menu doesn't start from under its
    // card.
    game.ui.OnSpecialOfferClosed.Raise();
    game.ui.OnMainMenu.Raise();
    StepUntil(host, "the menu is back", [&] { return game.sim.State == game::GameState::Menu; });
}

/// Buys the run boosts of the special offer in turn, as its card's rows do, starting a run whenever the card is not
/// open. A boost lives and dies with its run, so only its price leaves a trace.
class BoostShopper {
public:
    // Keeps references, so the host and the game scene must outlive the shopper.
    BoostShopper(HeadlessHost& host, game::FenkGame& driver) : _host(host), _driver(driver) {}

    // One call makes at most one purchase. Whether it went through is read from the wallet, as
    // raising the card's event returns nothing.
    void Buy() {
        game::GameContext& game = _driver.Context();
        const game::SpecialOffer& offer = _driver.Parts().offers.special;
        if (!offer.IsOpen()) {
            // The offer comes up in the course of a run, and a run starts from the menu, so any
            // run in progress is left first.
            BackToMenu(_host, game);
            game.ui.OnStart.Raise();
            StepUntil(_host, "the special offer opens", [&] { return offer.IsOpen(); });
        }
        // The turn moves on even if the purchase is refused, so an unpaid boost doesn't hold up
        // the others: revive, shield, energy, then revive again.
        const auto& [onBuy, cost] = Rows[_turn++ % std::size(Rows)];
        const std::int64_t before = game.services.Wallet->Get(game::Currency::Star);
        // Its price may leave before the next line does.
        Log::Info("paying for boosts {}", stars + game.cfg.specialOffer.*cost);
        (game.ui.*onBuy).Raise();
        const std::int64_t paid = before - game.services.Wallet->Get(game::Currency::Star);
        // A refused purchase leaves the balance as it was, so the difference is 0 and nothing is
        // counted.
        if (paid != game.cfg.specialOffer.*cost) return;
        ++bought;
        stars += paid;
    }

    int bought = 0;
    // What the counted boosts have cost so far. The "paying" line names this sum plus the next
    // price: with 30 spent and a price of 10 it says 40, so after a kill in the middle either 30
    // or 40 is right.
    std::int64_t stars = 0;

private:
    // Ties each buy event to its own price through pointers to members, which `Buy` applies to the
    // current UI and config. A wrong pair would make a paid boost look refused.
    static constexpr std::pair<Event<> game::UiEvents::*, int game::SpecialOfferConfig::*> Rows[] = {
        {&game::UiEvents::OnSpecialOfferBuyRevive, &game::SpecialOfferConfig::reviveCost},
        {&game::UiEvents::OnSpecialOfferBuyShield, &game::SpecialOfferConfig::shieldCost},
        {&game::UiEvents::OnSpecialOfferBuyEnergyBoost, &game::SpecialOfferConfig::energyBoostCost},
    };

    HeadlessHost& _host;
    game::FenkGame& _driver;
    std::size_t _turn = 0;
};

/// Goes to the versus screens as the menu does: the one-time gem unlock of the rooms, then the lobby, where it makes a
/// room and leaves it again.
void VisitVersus(HeadlessHost& host, game::FenkGame& driver) {
    game::GameContext& game = driver.Context();
    BackToMenu(host, game);
    // A visit that finds the rooms locked does no more than ask for the unlock. The lobby is left
    // for a later visit, which asks again if the gems were not enough.
    if (!game.PvpUnlocked()) return game.ui.OnUnlockVersus.Raise();
    game.ui.OnOpenVersus.Raise();
    // Not landing in the lobby is taken as having no name yet: one is submitted, given a frame,
    // and the door tried again.
    if (game.ui.CurrentScreen() != game::AnalyticsScreens::PvpLobby) {
        // Rooms are for players with a name.
        game.ui.OnSubmitUsername.Raise("Shopper", "GB");
        StepInRealTime(host);
        game.ui.OnOpenVersus.Raise();
    }
    // Still no lobby, so this turn is given up without an error and the shopping goes on.
    if (game.ui.CurrentScreen() != game::AnalyticsScreens::PvpLobby) return;
    game.ui.OnCreateRoom.Raise();
    // Gives the request for a room some frames to get under way before it is left.
    for (int frame = 0; frame < 10; ++frame) StepInRealTime(host);
    game.ui.OnLeaveVersus.Raise();
}

/// In turn: a skin for stars as the skins card buys it, the no-ads pack for gems as the shop sells it, a special-offer
/// boost for stars in a run, and the versus screens with their unlock for gems. Stars and gems are the server's to
/// keep, and skins and the unlock the device's.
void Shop(HeadlessHost& host, std::optional<int> purchases) {
    constexpr int FramesPerPurchase = 3;
    const auto wallet = game::FenkWalletHook::Create();
    game::PlayerPrefsSaveService save;
    auto& shop = DependencyLocator::Resolve<app::ShopService>();
    const auto& items = DependencyLocator::Resolve<app::ItemsService>().Shortcuts();
    const auto& inventory = DependencyLocator::Resolve<app::InventoryService>();
    game::FenkGame& driver = AwaitDriver(host);
    BoostShopper boosts(host, driver);
    // This count and the two after it are read from the stores at each call and not added up here,
    // so the "bought" lines tell what is really held, including what earlier launches bought.
    const auto skins = [&] {
        return std::ranges::count_if(game::AllTendrioColors, [&](auto c) { return save.IsSkinUnlocked(c); });
    };
    const auto packs = [&] { return shop.Progress().InGamePurchaseCount; };
    const auto unlocks = [&] { return save.PvpUnlocked() ? 1 : 0; };
    Log::Info("found stars {}", wallet->Get(game::Currency::Star));
    Log::Info("found gems {}", wallet->Get(game::Currency::Gem));
    Log::Info("found skins {}", skins());
    Log::Info("found packs {}", packs());
    Log::Info("found tokens {}", inventory.Count(items.NoAds));
    Log::Info("found unlocks {}", unlocks());
    Log::Info("price of unlocks {}", driver.Context().cfg.versus.unlockGems);

    for (int count = 0; !purchases || count < *purchases; ++count) {
        // Looked up anew each round, since the skin bought last is no longer locked.
        const auto locked =
            std::ranges::find_if(game::AllTendrioColors, [&](auto c) { return !save.IsSkinUnlocked(c); });
        // Four kinds take turns by `count % 4`: 0 is a skin, 1 the pack, 2 a boost and 3 versus.
        // Once every skin is unlocked, 0 becomes another pack, which is why the array of names
        // begins with the pack twice.
        const bool skin = count % 4 == 0 && locked != game::AllTendrioColors.end();
        Log::Info("shopping for {}",
                  skin ? "a skin" : std::array{"the pack", "the pack", "a boost", "versus"}[count % 4]);
        if (skin) {
            // The stars must be gone before the skin is given; a refused payment leaves it locked.
            if (wallet->TrySpend(game::Currency::Star, game::CustomizeView::SkinUnlockCost)) save.UnlockSkin(*locked);
        } else if (count % 4 == 2) {
            boosts.Buy();
        } else if (count % 4 == 3) {
            VisitVersus(host, driver);
        } else {
            (void)shop.Purchase(*shop.NoAdsPack()).SetSource("kills").Perform();
        }
        host.Step();
        Log::Info("bought skins {}", skins());
        Log::Info("bought packs {}", packs());
        Log::Info("bought boosts {}", boosts.bought);
        Log::Info("stars on boosts {}", boosts.stars);
        Log::Info("bought unlocks {}", unlocks());
        for (int frame = 0; frame < FramesPerPurchase; ++frame) StepInRealTime(host);
        // A purchase may take more than one save, so pending saves can't be turned into a number
        // of purchases as `Gain` does. Everything is acknowledged together, and only in a round
        // that finds nothing pending.
        if (cloud::Default().Documents().PendingSaveCount() > 0) continue;
        Log::Info("acknowledged skins {}", skins());
        Log::Info("acknowledged packs {}", packs());
        Log::Info("acknowledged boosts {}", boosts.bought);
        Log::Info("acknowledged stars on boosts {}", boosts.stars);
        Log::Info("acknowledged unlocks {}", unlocks());
    }
}

/// The game's own bookkeeping of a run that ends by a fall, as the first run of a fresh folder has it.
void PlayFirstRun(HeadlessHost& host, game::FenkGame& driver) {
    game::GameContext& game = driver.Context();
    game.ui.OnStart.Raise();
    StepUntil(host, "the run is on", [&] { return game.RunIsLive(); });
    // The stars are set by hand before the run is finished, so that its bookkeeping has a known
    // amount to credit along with the fixed score.
    game.sim.starsCollected = Collector::FirstRunStars;
    driver.Parts().flow.FinishRun("fall", Collector::FirstRunScore, game::Closing::GameOverCard);
    Log::Info("stored");
    // Keeps the frames coming after "stored", so the saves can still leave. It doesn't return; the
    // process is ended from outside.
    for (;;) StepInRealTime(host);
}

/// The round's hero falls at once, so that the rival, who plays on, decides it.
void PlayVersusRound(HeadlessHost& host, game::FenkGame& driver) {
    // Relies on `Run` having unlocked versus and taken a name, without which the events below
    // would not lead to a room. Each wait has the bound of `StepUntil`, also the one for the rival
    // to join.
    game::GameContext& game = driver.Context();
    game::Collaborators& parts = driver.Parts();
    game.ui.OnOpenVersus.Raise();
    game.ui.OnCreateRoom.Raise();
    StepUntil(host, "the room is open", [&] { return game.services.Match->InMatch(); });
    Log::Info("found stars {}", game.services.Wallet->Get(game::Currency::Star));
    Log::Info("found gems {}", game.services.Wallet->Get(game::Currency::Gem));
    // Logged before the rival is waited for, as a rival needs the code to join.
    Log::Info("room {}", game.services.Match->RoomCode());
    StepUntil(host, "the rival is there", [&] { return game.services.Match->OpponentPresent(); });
    game.ui.OnReady.Raise();
    // The round may be found hanging before the drop or already in play, and the hero is dropped
    // by hand only in the first case.
    StepUntil(host, "the hero can drop", [&] { return parts.opening.AwaitsDrop() || game.IsPlaying(); });
    if (!game.IsPlaying()) parts.opening.DropFromHang();
    StepUntil(host, "the hero falls", [&] { return game.IsPlaying(); });
    // Set before the run ends, so that the end has known winnings to settle.
    game.sim.starsCollected = Collector::FirstRunStars;
    game.sim.gemsCollected = 1;
    game.sim.EndRun(game::RunEndReason::Fall);
    // The match object is tested first, as this condition is asked each frame and the contest may
    // have none.
    StepUntil(host, "the rival is watched",
              [&] { return game.contest.versus && game.contest.versus->Phase() == game::VersusPhase::Spectating; });
    Log::Info("watching");
    StepUntil(host, "the round is decided", [&] { return game.contest.versus->IsOver(); });
    Log::Info("decided");
    for (;;) StepInRealTime(host);
}

void AwaitBoardBest(HeadlessHost& host, int best) {
    const std::string row = "scores/" + cloud::Default().Auth().CurrentUser().value().uid;
    // The bound only turns a hang into a failure.
    for (int readsLeft = 600;; --readsLeft) {
        if (readsLeft == 0) throw std::runtime_error("The best never reached the board");
        const Task<cloud::DocumentSnapshot> read = cloud::Default().Documents().Get(row);
        while (!read.IsDone()) StepInRealTime(host);
        // The order matters: a failed read has no result to look at. A cached answer is refused
        // because it shows what this device wrote and not what the server has. A higher score also
        // satisfies the wait.
        if (!read.IsFaulted() && !read.Result().isFromCache && read.Result().data["endless"].AsInteger() >= best)
            return;
        StepInRealTime(host);
    }
}

// Asks for the name only if there is none, so a later launch on the same folder passes straight
// through. The backend has to be ready first, since before that a missing name may just not have
// been read yet.
void TakeName(HeadlessHost& host, game::FenkGame& driver) {
    game::GameContext& game = driver.Context();
    StepUntil(host, "the backend is ready", [&] { return game.backendReady; });
    if (game.services.Leaderboard->HasUsername()) return;
    game.ui.OnSubmitUsername.Raise("Collector", "GB");
    StepUntil(host, "the name is taken", [&] { return game.services.Leaderboard->HasUsername(); });
}

// The cloud is not configured on this path, so `Gain` skips the acknowledged lines and the final
// wait for saves. Gems are gained here too, one with each star.
void PlayAlone(const Collector::Plan& plan) {
    game::PlayerPrefsWalletService::SetHoldingForAccount(true);
    HeadlessHost host;
    host.Start(scenes::InstallGame({.offline = true}));
    game::FenkGame& driver = AwaitDriver(host);
    game::GameContext& game = driver.Context();
    // Recorded only if it beats the stored best, so a second launch on the same folder doesn't
    // record it again.
    if (Collector::AloneBest > game.services.Save->GetBest(game::GameMode::Endless))
        driver.Parts().progress.RecordNewBest(Collector::AloneBest);
    Gain(host, plan, game.services.Wallet, true);
}

void KillAt(const std::optional<std::string>& step) {
    if (!step) return;
    // The handler outlives this call and so owns a copy of the step's name.
    FaultPoint::SetHandler([step = *step](std::string_view reached) {
        if (reached != step) return;
        Log::Info("killed at {}", step);
        // This signal can't be caught: no destructor runs and nothing is flushed, as when the
        // system kills the game. The line above has to come first, because nothing after this
        // runs.
        raise(SIGKILL);
    });
}

void Run(const Collector::Plan& plan) {
    Log::SetPrinter({});
    ObeyFilePermissions();
    // Installed before the device is opened, so that a step reached while opening can kill the
    // process too.
    KillAt(plan.killAt);
    Device::Open({.dataFolder = plan.dataFolder});
    // The preferences live in the data folder, so this and the two settings below come after the
    // device is opened and before the game reads them.
    game::PlayerPrefsSaveService().SetIntroSeen(true);
    if (plan.versus) game::PlayerPrefsSaveService().SetPvpUnlocked(true);
    // The first run teaches, and offers nothing for sale.
    if (plan.shopping != Collector::Shopping::No) game::PlayerPrefsSaveService().SetTutorialDone(true);
    // Returns before the cloud is configured, which is what makes this play truly alone.
    if (plan.alone) return PlayAlone(plan);
    // Null if a server's address is given, and the embedded one is used otherwise. It is declared
    // before the host, so the host is destroyed first and has its server to the end.
    const auto embedded = plan.serverUrl ? nullptr : server::Server::Embedded(plan.dataFolder);
    cloud::Configure(embedded ? cloud::Settings::ForEmbedded(plan.dataFolder, embedded->Address())
                              : cloud::Settings::ForUrl(plan.dataFolder, *plan.serverUrl));

    HeadlessHost host;
    host.Start(scenes::InstallApp({}));
    AwaitGame(host);
    // Versus needs a name in any case. The scripts below are exclusive: a first run goes before
    // versus, and versus before shopping.
    if (plan.named || plan.versus) TakeName(host, AwaitDriver(host));
    if (plan.firstRun) return PlayFirstRun(host, AwaitDriver(host));
    if (plan.versus) return PlayVersusRound(host, AwaitDriver(host));
    if (plan.shopping != Collector::Shopping::No) {
        const auto wallet = game::FenkWalletHook::Create();
        if (plan.shopping == Collector::Shopping::Funded) {
            wallet->Add(game::Currency::Star, Collector::Funds);
            wallet->Add(game::Currency::Gem, Collector::Funds);
            // At least three frames, as the funds may not be queued as saves at once and a count
            // of zero would then mean nothing. After those it waits until the server has the
            // funds, so a kill while shopping can't take them back.
            for (int frame = 0; frame < 3 || cloud::Default().Documents().PendingSaveCount() > 0; ++frame)
                StepInRealTime(host);
        }
        // Here `gains` is the number of purchases, and without it the shopping goes on until the
        // process dies.
        return Shop(host, plan.gains);
    }
    Gain(host, plan, game::FenkWalletHook::Create());
    if (plan.boardBest) AwaitBoardBest(host, *plan.boardBest);
}

} // namespace

Collector::Collector(const Plan& plan) : ChildProcess([&] { Run(plan); }) {}

// Returns the number after the last line that begins with these words: of "kept 4" and "kept 5" it
// gives 5, and nothing if no line matches. The match is by prefix, so "acknowledged" would also
// pick "acknowledged skins 3"; the words must be long enough to mean one count.
std::optional<int> Collector::Last(std::string_view words) const {
    std::optional<int> last;
    for (const auto& line : Split(Output(), '\n')) {
        if (line.starts_with(words)) last = ParseInt(Trim(line.substr(words.size())));
    }
    return last;
}

} // namespace tendrio
