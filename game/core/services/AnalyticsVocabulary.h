/*
 * Holds the fixed texts and level numbers for analytics reports, grouped in one namespace per kind
 * of value, so that a name such as `MainMenu` or `Success` can stand in several groups without
 * clashing. Small functions turn the game's own values (mode, leaderboard tab and period, the
 * simulation's end reason, best score) into these words, and keep no state, so they can be called
 * in any order. Apart from the fail reason, which may be absent and comes as an owned string, they
 * return pointers to constant text that lasts for the whole program, which callers must not free.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"

// The words that the game passes to IAnalyticsService. Reports are grouped by them, so they must not change.

namespace tendrio::game {

namespace AnalyticsScreens {
inline constexpr char MainMenu[] = "main_menu";
inline constexpr char Game[] = "game";
inline constexpr char GameOver[] = "game_over";
inline constexpr char Pause[] = "pause";
inline constexpr char Leaderboard[] = "leaderboard";
inline constexpr char Settings[] = "settings";
inline constexpr char Credits[] = "credits";
inline constexpr char UsernamePrompt[] = "username_prompt";
inline constexpr char PvpLobby[] = "pvp_lobby";
inline constexpr char PvpResult[] = "pvp_result";
inline constexpr char ChallengerUnlock[] = "challenger_unlock";
inline constexpr char Challenger[] = "challenger";
inline constexpr char ChallengerFound[] = "challenger_found";
inline constexpr char Revive[] = "revive";
inline constexpr char SpecialOffer[] = "special_offer";
inline constexpr char RateUs[] = "rate_us";
inline constexpr char Customize[] = "customize";
} // namespace AnalyticsScreens

namespace AnalyticsButtons {
inline constexpr char RateUsOpen[] = "rate_us_open";
inline constexpr char RateUsLater[] = "rate_us_later";
inline constexpr char RateUsSubmit[] = "rate_us_submit";
inline constexpr char SpecialOfferOpen[] = "special_offer_open";
inline constexpr char SpecialOfferBuyRevive[] = "special_offer_buy_revive";
inline constexpr char SpecialOfferBuyShield[] = "special_offer_buy_shield";
inline constexpr char SpecialOfferBuyEnergy[] = "special_offer_buy_energy";
inline constexpr char SpecialOfferWatchAd[] = "special_offer_watch_ad";
inline constexpr char SpecialOfferClose[] = "special_offer_close";
inline constexpr char ModeSelectEndless[] = "mode_select_endless";
inline constexpr char ModeSelectTimeTrial[] = "mode_select_time_trial";
inline constexpr char ModeSelectPvp[] = "mode_select_pvp";
inline constexpr char PauseGame[] = "pause_game";
inline constexpr char SoundToggle[] = "sound_toggle";
inline constexpr char MusicToggle[] = "music_toggle";
inline constexpr char Play[] = "play";
inline constexpr char Retry[] = "retry";
// The same text as the screen of this name, so the word alone does not tell a press from a screen;
// the same holds for `Revive` and `Customize`.
inline constexpr char MainMenu[] = "main_menu";
inline constexpr char OpenLeaderboard[] = "open_leaderboard";
inline constexpr char Resume[] = "resume";
inline constexpr char OpenSettings[] = "open_settings";
inline constexpr char OpenCredits[] = "open_credits";
inline constexpr char CloseSettings[] = "close_settings";
inline constexpr char CreateRoom[] = "create_room";
inline constexpr char JoinRoom[] = "join_room";
inline constexpr char PvpReady[] = "pvp_ready";
inline constexpr char LeavePvp[] = "leave_pvp";
inline constexpr char ChallengeGhost[] = "challenge_ghost";
// The reported word is "challenger", not the constant's name with underscores as for
// `OpenSettings`; renaming the constant is harmless, but editing the text would split the reports.
inline constexpr char OpenChallenger[] = "challenger";
inline constexpr char UnlockChallenger[] = "unlock_challenger";
inline constexpr char Close[] = "close";
inline constexpr char FindPlayers[] = "find_players";
inline constexpr char FindChallenge[] = "find_challenge";
inline constexpr char ChallengeRematch[] = "challenge_rematch";
inline constexpr char SubmitUsername[] = "submit_username";
inline constexpr char SubmitUsernameGems[] = "submit_username_gems";
inline constexpr char Revive[] = "revive";
inline constexpr char SkipRevive[] = "skip_revive";
inline constexpr char Weekly[] = "weekly";
inline constexpr char Global[] = "global";
inline constexpr char Stars[] = "stars";
inline constexpr char Run[] = "run";
inline constexpr char EditName[] = "edit_name";
inline constexpr char Customize[] = "customize";
// Spelled the same as `AnalyticsOffers::NoAdsMainMenu`, but a separate constant: a change to one
// does not reach the other.
inline constexpr char NoAds[] = "no_ads_mainmenu";

// Only `TimeTrial` is singled out, so a mode added to the enum would be reported as endless until
// it gets a branch here. `ModeSelectPvp` is never returned; a caller that means it has to name it.
constexpr const char* ModeSelect(GameMode mode) {
    return mode == GameMode::TimeTrial ? ModeSelectTimeTrial : ModeSelectEndless;
}
// Whatever is not the stars tab counts as `Run`, so a further tab would need its own case.
constexpr const char* ForTab(LeaderboardTab tab) {
    return tab == LeaderboardTab::Stars ? Stars : Run;
}
// Here the fallback is `Weekly`: a period other than `Global` is reported under it.
constexpr const char* ForPeriod(LeaderboardPeriod period) {
    return period == LeaderboardPeriod::Global ? Global : Weekly;
}
} // namespace AnalyticsButtons

namespace AnalyticsStartType {
inline constexpr char FirstPlay[] = "first_play";
inline constexpr char Replay[] = "replay";
inline constexpr char Challenger[] = "challenger";
} // namespace AnalyticsStartType

namespace AnalyticsRunStatus {
inline constexpr char Success[] = "success";
inline constexpr char Fail[] = "fail";
inline constexpr char Quit[] = "quit";
inline constexpr char Victory[] = "victory";
inline constexpr char Defeat[] = "defeat";
} // namespace AnalyticsRunStatus

namespace AnalyticsLevelIds {
// These are numbers where the other groups hold texts, and they must stay distinct for the two
// kinds of level to be told apart.
inline constexpr int Challenger = 3;
inline constexpr int ChallengerRace = 4;
} // namespace AnalyticsLevelIds

namespace AnalyticsFailReason {
// `Meteor` and `StormCloud` have the same spelling in `AnalyticsHazards`, as separate constants,
// so a new spelling has to be made in both places to keep them alike.
inline constexpr char Meteor[] = "meteor";
inline constexpr char StormCloud[] = "storm_cloud";
inline constexpr char Void[] = "void";
inline constexpr char TimeExpired[] = "time_expired";

/// A run that ended for any other reason than these three, such as a decided duel, has no fail reason.
inline std::optional<std::string> FromSimReason(std::string_view simReason) {
    // The match is exact and case-sensitive, and the words differ on the two sides: "fall" becomes
    // "void" and "timeout" becomes "time_expired", while "meteor" stays as it is. If the
    // simulation renames a reason, it falls through to no reason without any error.
    if (simReason == "fall") return Void;
    if (simReason == "meteor") return Meteor;
    if (simReason == "timeout") return TimeExpired;
    return std::nullopt;
}
} // namespace AnalyticsFailReason

namespace AnalyticsHazards {
inline constexpr char Meteor[] = "meteor";
inline constexpr char StormCloud[] = "storm_cloud";
} // namespace AnalyticsHazards

namespace FtueStatus {
inline constexpr char Success[] = "success";
inline constexpr char Fail[] = "fail";
} // namespace FtueStatus

namespace AnalyticsPopupType {
inline constexpr char Feature[] = "feature";
inline constexpr char IapOffer[] = "iap_offer";
} // namespace AnalyticsPopupType

namespace AnalyticsPopupResult {
inline constexpr char Clicked[] = "clicked";
inline constexpr char Success[] = "success";
inline constexpr char Quit[] = "quit";
} // namespace AnalyticsPopupResult

namespace AnalyticsOffers {
inline constexpr char NoAdsMainMenu[] = "no_ads_mainmenu";
} // namespace AnalyticsOffers

namespace AnalyticsUserProperties {
inline constexpr char PreferredMode[] = "preferred_mode";
inline constexpr char BestScoreBucket[] = "best_score_bucket";
inline constexpr char HasPlayedPvp[] = "has_played_pvp";

// The thresholds are tested from the highest down, so each test relies on those above it having
// failed: 10000 gives "10000+", 9999 gives "5000-9999", 4999 gives "1000-4999" and 999 gives
// "0-999". A negative score also lands in "0-999". A changed threshold needs its label changed
// too, along with the label of the bucket beneath.
constexpr const char* ScoreBucket(int best) {
    if (best >= 10000) return "10000+";
    if (best >= 5000) return "5000-9999";
    return best >= 1000 ? "1000-4999" : "0-999";
}
} // namespace AnalyticsUserProperties

namespace AnalyticsMode {
inline constexpr char Endless[] = "endless";
inline constexpr char TimeTrial[] = "time_trial";
inline constexpr char Pvp[] = "pvp";

// `versus` is tested first and overrides the mode: a time trial played with `versus` set is
// reported as "pvp", and only without it as "time_trial". Other modes without it count as endless.
constexpr const char* For(GameMode mode, bool versus) {
    if (versus) return Pvp;
    return mode == GameMode::TimeTrial ? TimeTrial : Endless;
}
} // namespace AnalyticsMode

} // namespace tendrio::game
