#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/core/content/AudioMix.h"
#include "game/core/sim/GameMode.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

class IWalletService;
class Stage;

/// The main menu, and the settings and rate-us cards that it opens.
class MenuScreens {
public:
    void ShowMenu(GameMode selected, int bestEndless, int bestTimeTrial);
    /// The counters of the menu follow it.
    void SetWallet(std::shared_ptr<IWalletService> wallet);
    /// Empty while the player has no name.
    void SetPlayerName(std::string_view name);
    void SetTendrioIcon(std::shared_ptr<Sprite> icon);
    void SetGemCurrencyEnabled(bool enabled);
    /// Also tells the leaderboard card and the versus lobby.
    void SetTimeTrialEnabled(bool enabled);
    void SetVersusLock(bool unlocked, int gemCost);
    void PlayVersusUnlock(std::int64_t gemsBefore, int gemCost);
    void ShakeGems();
    void SetChallengerVisible(bool visible);
    void SetNoAdsVisible(bool visible);

    void ShowSettings(const AudioMix& mix, bool hapticsEnabled, bool credits);

    bool HasRateUsPanel();
    void ShowRateUs(int initialRating);

protected:
    explicit MenuScreens(Stage& stage) : _stage(stage) {}
    void Connect();

private:
    void ConnectMenu();
    void ConnectSettings();
    void ConnectRateUs();

    Stage& _stage;
};

} // namespace tendrio::game
