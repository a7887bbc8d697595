#pragma once

/// The keys of the game's save in the device's preferences. Players' devices hold them, so they must not change. The
/// app layer shares SAVE_LIFETIME_RUNS, an integer, to keep it in step with the cloud.
namespace tendrio::game::SaveKeys {

inline constexpr char SAVE_ENDLESS[] = "brevanto_progress_v2_endless";
inline constexpr char SAVE_TIMETRIAL[] = "brevanto_progress_v2_timeTrial";
inline constexpr char SAVE_LASTMODE[] = "brevanto_progress_v2_lastMode";
inline constexpr char SAVE_MIGRATED[] = "brevanto_progress_v2_migrated";
inline constexpr char LEGACY_SAVE_KEY[] = "brevanto_high_score_v1";
inline constexpr char SAVE_INTRO_SEEN[] = "brevanto_intro_seen_v1";
inline constexpr char SAVE_TUTORIAL_DONE[] = "brevanto_tutorial_done_v1";
inline constexpr char SAVE_TUTORIAL_MIGRATED[] = "brevanto_tutorial_migrated_v1";
inline constexpr char SAVE_PVP_UNLOCKED[] = "brevanto_pvp_unlocked_v1";
inline constexpr char SAVE_HAPTICS[] = "brevanto_haptics_v1";
inline constexpr char SAVE_SFX_VOLUME[] = "brevanto_sfx_volume_v1";
inline constexpr char SAVE_MUSIC_VOLUME[] = "brevanto_music_volume_v1";
inline constexpr char SAVE_SFX_MUTED[] = "brevanto_sfx_muted_v1";
inline constexpr char SAVE_MUSIC_MUTED[] = "brevanto_music_muted_v1";
inline constexpr char SAVE_LIFETIME_RUNS[] = "brevanto_lifetime_runs_v1";
inline constexpr char SAVE_COMPLETED_RUNS[] = "brevanto_completed_runs_v1";
inline constexpr char SAVE_TOTAL_STARS[] = "brevanto_total_stars_v1";
inline constexpr char SAVE_WEEK_INDEX[] = "brevanto_week_index_v1";
inline constexpr char SAVE_WEEKLY_BEST[] = "brevanto_weekly_best_v1";
inline constexpr char SAVE_WEEKLY_STARS[] = "brevanto_weekly_stars_v1";
inline constexpr char SAVE_GHOST_WEEK[] = "brevanto_ghost_week_v1";
inline constexpr char SAVE_RATE_US_SHOW_COUNT[] = "brevanto_rate_us_show_count_v1";
inline constexpr char SAVE_RATE_US_NEXT_ELIGIBLE_RUN[] = "brevanto_rate_us_next_run_v1";
inline constexpr char SAVE_HAS_RATED[] = "brevanto_has_rated_v1";
inline constexpr char SAVE_SELECTED_SKIN[] = "brevanto_selected_skin_v1";
inline constexpr char SAVE_SKIN_UNLOCKED_PREFIX[] = "brevanto_skin_unlocked_";
inline constexpr char SAVE_RACE_WINS[] = "fenk_challenger_race_wins_v1";
inline constexpr char SAVE_RACE_FINISHES[] = "fenk_challenger_race_finishes_v1";
/// Integers: what a versus run picked up and holds until its round is decided, banked then or at the next start.
inline constexpr char SAVE_HELD_STARS[] = "brevanto_versus_held_stars_v1";
inline constexpr char SAVE_HELD_GEMS[] = "brevanto_versus_held_gems_v1";
/// The device's own wallet. The app layer pays out of it what the wallet held for an account that was away.
inline constexpr char KEY_STARS[] = "brevanto_wallet_stars_v1";
inline constexpr char KEY_GEMS[] = "brevanto_wallet_gems_v1";

} // namespace tendrio::game::SaveKeys
