#pragma once

#include "platform/base/Handle.h"

namespace tendrio::game {

class ChallengerRaceHudView;
class ChallengerRaceLobbyView;
class ChallengerRaceResultView;
class ChallengerResultView;
class ChallengerUnlockView;
class ChallengerView;
class CustomizeView;
class FadeView;
class GameOverView;
class HudView;
class LeaderboardView;
class MenuView;
class NoAdsOfferView;
class OverlayController;
class PauseView;
class RateUsView;
class ReadyView;
class ReviveView;
class RivalPillView;
class SettingView;
class SpecialOfferView;
class UsernameView;
class VersusHudView;
class VersusLobbyView;
class VersusResultView;

/// The views that the scene hands to the root. The no-ads, race and challenger views are not among them: they are
/// looked up by name when first needed.
struct UiViews {
    Handle<OverlayController> overlay;
    Handle<FadeView> fade;
    Handle<MenuView> menu;
    Handle<HudView> hud;
    Handle<ReadyView> ready;
    Handle<GameOverView> gameOver;
    Handle<PauseView> pause;
    Handle<LeaderboardView> leaderboard;
    Handle<UsernameView> username;
    Handle<VersusLobbyView> versusLobby;
    Handle<VersusResultView> versusResult;
    Handle<VersusHudView> versusHud;
    Handle<RivalPillView> rivalPill;

    // A scene may do without these; their operations then do nothing.
    Handle<ReviveView> revive;
    Handle<SettingView> setting;

    // Likewise, unless the card has a child of the usual name.
    Handle<SpecialOfferView> specialOffer;
    Handle<RateUsView> rateUs;
    Handle<CustomizeView> customize;
};

} // namespace tendrio::game
