#pragma once

#include <string>

#include "game/core/content/TendrioColor.h"
#include "game/core/services/Currency.h"
#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"
#include "platform/base/Event.h"

namespace tendrio::game {

/// All that the screens tell the driver. A "source" is the name of a screen, from `AnalyticsScreens`.
struct UiEvents {
    // Menu and profile
    Event<GameMode> OnSelectMode;
    Event<> OnStart;
    Event<GameMode> OnOpenLeaderboard;
    Event<> OnOpenChallenger;
    Event<> OnOpenVersus;
    Event<> OnUnlockVersus;
    Event<> OnUnlockGemLanded;
    Event<> OnUnlockCelebrate;
    Event<> OnOpenSettings;
    Event<> OnOpenRateUs;
    Event<> OnOpenCustomize;
    Event<> OnBuyNoAds;
    Event<Currency> OnPurchaseRewardLanded;
    Event<> OnPurchaseSkinLanded;
    Event<const std::string& /*source*/> OnEditUsername;
    Event<const std::string& /*name*/, const std::string& /*countryCode*/> OnSubmitUsername;

    // Run screens
    Event<> OnPause;
    Event<> OnResume;
    Event<> OnRetry;
    Event<> OnMainMenu;
    Event<> OnRevive;
    /// True when the player declined, false when the countdown ran out.
    Event<bool> OnReviveDeclined;
    Event<int /*seconds*/> OnReviveTick;

    // Settings and sound
    Event<> OnOpenCredits;
    Event<> OnCloseSettings;
    Event<bool> OnHapticsToggled;
    Event<float> OnSfxVolume;
    Event<float> OnMusicVolume;
    Event<bool> OnSfxMuted;
    Event<bool> OnMusicMuted;

    // Rate-us and customize
    Event<> OnRateUsSkipped;
    Event<int /*rating*/, bool /*openedStore*/> OnRateUsSubmitted;
    /// Before the menu comes back, which it does unless a handler shows another screen.
    Event<> OnRateUsClosed;
    Event<TendrioColor> OnCustomizeSkinSelected;
    /// After the menu has come back.
    Event<> OnCustomizeClosed;

    // Offers
    Event<> OnSpecialOfferBuyRevive;
    Event<> OnSpecialOfferBuyShield;
    Event<> OnSpecialOfferBuyEnergyBoost;
    Event<> OnSpecialOfferWatchAd;
    Event<> OnSpecialOfferClosed;
    Event<> OnSpecialOfferButtonTapped;
    Event<> OnSpecialOfferButtonExpired;
    Event<> OnNoAdsOfferBuy;
    Event<> OnNoAdsOfferClosed;
    Event<> OnNoAdsOfferHidden;

    // Leaderboards
    /// A board needs these rows.
    Event<LeaderboardTab, LeaderboardPeriod> OnRequestLeaderboardTab;
    Event<LeaderboardTab, const std::string& /*source*/> OnLeaderboardTab;
    Event<LeaderboardPeriod, const std::string& /*source*/> OnLeaderboardPeriod;
    Event<const LeaderboardEntry&> OnChallenge;

    // Challenger and race
    Event<> OnChallengerStart;
    Event<> OnChallengerBack;
    Event<> OnChallengerUnlock;
    Event<> OnChallengerUnlockClosed;
    Event<> OnChallengerContinue;
    Event<> OnRaceFind;
    /// These three come after their panel was hidden. While nobody listens, the screens find their own way on.
    Event<> OnRaceBack;
    Event<> OnRaceContinue;
    Event<> OnRaceMenu;
    Event<> OnRacePause;

    // Versus
    Event<> OnCreateRoom;
    Event<const std::string& /*roomCode*/> OnJoinRoom;
    Event<> OnLeaveVersus;
    Event<> OnReady;
    Event<GameMode> OnVersusSelectMode;
};

} // namespace tendrio::game
