#pragma once

#include <string_view>

#include "game/core/content/TendrioColor.h"
#include "game/core/sim/GameMode.h"
#include "game/driver/menu/NoAdsOffer.h"

namespace tendrio::game {

class BoardsAndProfile;
class GameSettings;
class PlayerProgress;

/// The main menu, and the cards that it leads to: settings, skins, rate-us and the no-ads offer.
class MenuFlow : public Tracked {
public:
    MenuFlow(GameContext& game, IRunFlow& flow, const GameSettings& settings, PlayerProgress& progress,
             BoardsAndProfile& boards);

    void ShowMenu();
    void ShowPause();
    /// After a new best: the next menu asks for a rating, if that is due.
    void ArmRateUs();

private:
    void ShowMenuCard();
    void OnSelectMode(GameMode mode);
    void OnStartPressed();
    void OnOpenLeaderboard(GameMode mode);

    void OpenSettings(std::string_view button, bool credits);
    void OnCloseSettingsPressed();

    void ShowRateUs();
    void OnOpenRateUsPressed();
    void OnRateUsSubmitted(int rating, bool openedStore);

    void OnOpenCustomizePressed();
    void OnCustomizeSkinSelected(TendrioColor color);
    void Equip(TendrioColor color);

    GameContext& _game;
    IRunFlow& _flow;
    const GameSettings& _settings;
    PlayerProgress& _progress;
    BoardsAndProfile& _boards;
    NoAdsOffer _noAds;
    bool _pendingRateUsOnMenu = false;
};

} // namespace tendrio::game
