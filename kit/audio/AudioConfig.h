/*
 * Gathers the sound IDs as compile-time strings, so that a mistyped constant fails to build where
 * a mistyped literal would not. The string is what identifies a sound, and the constant's name may
 * differ from it in prefix, word order or spelling. Three IDs are held by two constants each, so a
 * table keyed by ID cannot tell those pairs apart. As these are char arrays, `==` between two of
 * them compares addresses, not text; compare them as `std::string_view`.
 */
#pragma once

/// The sound IDs. Each names a sound group; some are spelt as they always have been, oddly or not.
namespace tendrio::AudioConfig {

// The interface
inline constexpr char BaseSFX_WindowClose[] = "basesfx_ui_bubble_low_window_close";
inline constexpr char BaseSFX_WindowOpen[] = "basesfx_ui_bubble_low_window_open";
inline constexpr char BaseSFX_CoinCollect[] = "basesfx_coin_sm_collect_rnd";
// The eight pops are separate constants with two-digit numbers, and no family name or count is
// declared for them as there is for the combo.
inline constexpr char BaseSFX_BubblePop01[] = "basesfx_ui_bubble_pop_01";
inline constexpr char BaseSFX_BubblePop02[] = "basesfx_ui_bubble_pop_02";
inline constexpr char BaseSFX_BubblePop03[] = "basesfx_ui_bubble_pop_03";
inline constexpr char BaseSFX_BubblePop04[] = "basesfx_ui_bubble_pop_04";
inline constexpr char BaseSFX_BubblePop05[] = "basesfx_ui_bubble_pop_05";
inline constexpr char BaseSFX_BubblePop06[] = "basesfx_ui_bubble_pop_06";
inline constexpr char BaseSFX_BubblePop07[] = "basesfx_ui_bubble_pop_07";
inline constexpr char BaseSFX_BubblePop08[] = "basesfx_ui_bubble_pop_08";
// The ID has "currecy", without the n. Mending it here alone would make it another ID.
inline constexpr char BaseSFX_CurrencyCollect[] = "basesfx_ui_currecy_collect";
inline constexpr char BaseSFX_GemCollect[] = "basesfx_ui_gem_collect";
inline constexpr char BaseSFX_AchievementSparkle[] = "basesfx_ui_notify_achievement_sparkle";
inline constexpr char BaseSFX_Notification[] = "basesfx_ui_notify_notification";
inline constexpr char BaseSFX_ObtainReward[] = "basesfx_ui_obtain_reward";
inline constexpr char BaseSFX_PurchaseComplete[] = "basesfx_ui_purchase_complete";
inline constexpr char BaseSFX_WhooshMedium[] = "basesfx_whoosh_md";
inline constexpr char BaseSFX_WhooshSmall[] = "basesfx_whoosh_sm";
// From here on the strings of this group no longer begin with "basesfx", although the constants
// still do, so the prefix of an ID cannot be derived from its constant.
inline constexpr char BaseSFX_ButtonPlayClick[] = "sfx_button_play_click";
inline constexpr char BaseSFX_ButtonAppear01[] = "sfx_button_appear_01";
inline constexpr char BaseSFX_ButtonAppear02[] = "sfx_button_appear_02";
inline constexpr char BaseSFX_ButtonAppear03[] = "sfx_button_appear_03";
inline constexpr char BaseSFX_CoinPackPurchasedSpawn[] = "ui_coin_pack_purchased_spawn";
// Spelt "currecy" as well, whereas the ID of the next constant has "currency" in full.
inline constexpr char BaseSFX_CurrencyCollectQuick[] = "ui_currecy_collect";
inline constexpr char BaseSFX_CurrencyCollectEnd[] = "ui_currency_collect_end";

// The run
inline constexpr char Sfx_HookAttach[] = "sfx_hook_attach";
inline constexpr char Sfx_HookMiss[] = "sfx_hook_miss";
inline constexpr char Sfx_HookRelease[] = "sfx_hook_release";
// The same ID as `Ui_NotifyPerfect`, so both must be changed together to stay one sound.
inline constexpr char Sfx_PerfectRelease[] = "ui_notify_perfect";
inline constexpr char Sfx_StarCollect[] = "sfx_star_collect";
// Not the ID of `BaseSFX_GemCollect`, which is "basesfx_ui_gem_collect".
inline constexpr char Sfx_GemCollect[] = "sfx_gem_collect";
inline constexpr char Sfx_ShieldPickup[] = "sfx_shield_pickup";
inline constexpr char Sfx_DoubleShieldPickup[] = "sfx_double_shield_pickup";
inline constexpr char Sfx_ShieldBreak[] = "sfx_shield_break";
inline constexpr char Sfx_CloudStun[] = "sfx_cloud_stun";
inline constexpr char Sfx_NearMiss[] = "sfx_near_miss";
// The same ID as `Ui_NotifyPassRival`, with the words of the name turned round.
inline constexpr char Sfx_RivalPassed[] = "ui_notify_pass_rival";
inline constexpr char Sfx_Death[] = "sfx_death";
inline constexpr char Sfx_DeathMeteor[] = "sfx_death_meteor";
inline constexpr char Sfx_BiomeChange[] = "sfx_biome_change";
inline constexpr char Sfx_NewBest[] = "sfx_new_best";
// Distinct from `BaseSFX_ButtonPlayClick`, whose ID has "play" in it.
inline constexpr char Sfx_ButtonClick[] = "sfx_button_click";
inline constexpr char Sfx_GameStart[] = "sfx_game_start";
inline constexpr char Sfx_CountdownTick[] = "sfx_countdown_tick";
inline constexpr char Sfx_CountdownGo[] = "sfx_countdown_go";
inline constexpr char Sfx_VersusChase[] = "sfx_versus_chase";
inline constexpr char Sfx_VersusDefeat[] = "sfx_versus_defeat";
inline constexpr char Sfx_Spin360[] = "sfx_spin_360";
inline constexpr char Sfx_Revive[] = "sfx_revive";
inline constexpr char Sfx_HazardDestroy[] = "sfx_hazard_destroy";
// "detatch" is spelt this way in the constant and in the ID alike.
inline constexpr char Sfx_StartDetatch[] = "sfx_start_detatch";
inline constexpr char Ui_NotifyPerfect[] = "ui_notify_perfect";
inline constexpr char Ui_NotifyPassRival[] = "ui_notify_pass_rival";
inline constexpr char Sfx_PowerupDashModeStart[] = "sfx_powerup_dashmode_start";
inline constexpr char Sfx_PowerupDashModeEnd[] = "sfx_powerup_dashmode_end";
inline constexpr char Amb_PowerupDashModeLoop[] = "amb_powerup_dashmode_loop";
// Differs from the ID of `Sfx_PowerupDashModeEnd` in its prefix alone, so the two are easily
// confused.
inline constexpr char Amb_PowerupDashModeEnd[] = "amb_powerup_dashmode_end";
inline constexpr char Sfx_ShieldImpact[] = "sfx_shield_impact";
// This constant and the next write "Doubleshield" with a small s, unlike `Sfx_DoubleShieldPickup`,
// and their IDs have no underscore inside the word, while that one has "double_shield".
inline constexpr char Sfx_DoubleshieldEnd[] = "sfx_doubleshield_end";
inline constexpr char Sfx_DoubleshieldImpact[] = "sfx_doubleshield_impact";
inline constexpr char Ui_NotifyPerfectDoubleShield[] = "ui_notify_perfect_doubleshield";
inline constexpr char Sfx_PowerupStarbombActivate[] = "sfx_powerup_starbomb_activate";
inline constexpr char Sfx_Rewind[] = "sfx_rewind";
// The ID puts "rewind" last, so a search for the constant's word order will not find it.
inline constexpr char Sfx_RewindGameStart[] = "sfx_game_start_rewind";

// The hero's voice
inline constexpr char Vo_bump[] = "vo_bump";
inline constexpr char Vo_excite[] = "vo_excite";
inline constexpr char Vo_laugh[] = "vo_laugh";
inline constexpr char Vo_launch[] = "vo_launch";
inline constexpr char Vo_SnoreIn[] = "vo_snore_in";
inline constexpr char Vo_SnoreOut[] = "vo_snore_out";
// The same ID as `Vo_bump`: a bounce off the wall has a name of its own but no sound of its own.
// With the double shield it has a separate ID.
inline constexpr char Vo_WallBounce[] = "vo_bump";
inline constexpr char Vo_WallBounceDoubleShield[] = "vo_bump_doubleshield";
// The numbers run from 1 to 5 without a leading zero, unlike those of the pops and the combo.
inline constexpr char Vo_Star1[] = "vo_star_1";
inline constexpr char Vo_Star2[] = "vo_star_2";
inline constexpr char Vo_Star3[] = "vo_star_3";
inline constexpr char Vo_Star4[] = "vo_star_4";
inline constexpr char Vo_Star5[] = "vo_star_5";

/// The family combo_01 to combo_20, for AudioManager::TriggerStep.
inline constexpr char Seq_ComboLadder[] = "combo";
// As the family is numbered from 1, this is both the count and the highest number. It must follow
// the family if steps are added or removed.
inline constexpr int ComboLadderSteps = 20;

// Written in mixed case, unlike the lower-case IDs above.
inline constexpr char MusicControllerName[] = "MusicController";

} // namespace tendrio::AudioConfig
