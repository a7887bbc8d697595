/*
 * Maps a tuning file in JSON onto a GameConfig. ReadTuning starts from a config of defaults and
 * hands it to SectionReader, which picks the ReadFields overload for GameConfig; each struct met
 * there leads on to its own overload, down to plain values and names. The NamesOf tables and the
 * rules passed to FIELD decide what is accepted. A refused value ends the whole load with an
 * exception, so a caller never gets a half-read config. SectionReader finds both sets of overloads
 * through the namespace of their argument, so a new one belongs in tendrio::game.
 */
#include "game/core/config/TuningFile.h"

#include <array>

#include "game/core/config/SectionReader.h"
#include "platform/base/Files.h"

namespace tendrio::game {

// What SectionReader looks up by a field's type: the names of an enumeration, in order, and the fields of a section.

constexpr auto NamesOf(TendrioColor) {
    // SectionReader casts the position of a name to the enumeration, so the order here must be
    // that of the enumerators, counted from 0 without gaps: "Pink" is at position 2 and becomes
    // the enumerator of value 2. Names must match exactly, including case.
    return std::array{"Blue", "Orange", "Pink", "Green", "Silver", "Yellow"};
}

constexpr auto NamesOf(SpecialOfferVariant) {
    return std::array{"AutoPopup", "LimitedTimeButton"};
}

constexpr auto NamesOf(Sfx) {
    // A new effect needs its name at the position of its enumerator; a name put in the middle
    // shifts the meaning of those after it.
    return std::array{"HookAttach",    "HookMiss",    "HookRelease", "PerfectRelease", "StarCollect", "GemCollect",
                      "ShieldPickup",  "ShieldBreak", "CloudStun",   "NearMiss",       "WallBounce",  "RivalPassed",
                      "Death",         "DeathMeteor", "BiomeChange", "NewBest",        "ButtonClick", "GameStart",
                      "CountdownTick", "CountdownGo", "VersusChase", "VersusDefeat",   "Spin360"};
}

constexpr auto NamesOf(HapticEvent) {
    // Many names are shared with Sfx, but the positions differ: "Spin360" is 7 here and 22 there,
    // so neither table can serve for the other.
    return std::array{"HookAttach",    "HookMiss",    "HookRelease", "PerfectRelease", "ComboStep",
                      "StarCollect",   "GemCollect",  "Spin360",     "ShieldPickup",   "RivalPassed",
                      "WallBounce",    "Stun",        "ShieldBreak", "NearMiss",       "GameStart",
                      "CountdownTick", "CountdownGo", "BiomeChange", "LowTime",        "Death",
                      "DeathMeteor",   "NewBest",     "VersusChase", "VersusDefeat",   "UiTap"};
}

constexpr auto NamesOf(HapticKind) {
    return std::array{"None",  "Selection", "Light",   "Soft",    "Rigid",   "Medium",
                      "Heavy", "Success",   "Warning", "Failure", "Emphasis"};
}

// Beyond these bounds a loop would not end, a count would exhaust the memory, or a division would be by zero.
constexpr Bounds Count{0, 1000};
constexpr Bounds Points{0, 100'000};
constexpr Bounds AtLeastOne{1, Bounds::Widest};
// For multiples that must stay above zero; 0.1 itself is accepted.
constexpr Bounds Factor{0.1, 10};
constexpr Bounds Seconds{0, 600};
// Differs from Seconds only in refusing lengths below 0.1, zero among them.
constexpr Bounds Period{0.1, 600};
constexpr Bounds Speed{0, 10'000};
// Either sign is accepted, for values that have a direction; Speed takes none below zero.
constexpr Bounds Launch{-10'000, 10'000};
constexpr Bounds HazardGap{100, Bounds::Widest};
// The field that uses these is a text, not an enumeration, so its accepted values are passed as a
// rule. The element type const char* is what lets the array convert to SectionReader::Choices.
constexpr std::array<const char*, 2> TriggerTimings{InterstitialTriggerTimingNames::LevelComplete,
                                                    InterstitialTriggerTimingNames::Retry};

// A field has the same name in the file as in the code.
#define FIELD(name, ...) reader.Field(#name, section.name __VA_OPT__(, ) __VA_ARGS__)

// FIELD turns the member's name into the key, so renaming a member also changes the key that
// tuning files must use. A member without a FIELD line cannot be set from a file: its key counts
// as unknown and is refused. A number without a rule of its own is still held to
// -1'000'000..1'000'000.
void ReadFields(SectionReader& reader, StarModeConfig& section) {
    FIELD(bottlesNeeded, Count);
    FIELD(seconds, Seconds);
    FIELD(enabled);
    FIELD(cameraFrame);
    // The comma in the braces splits the macro's arguments, but __VA_ARGS__ joins them again. Zero
    // is accepted here, which Factor would refuse.
    FIELD(radiusScale, Bounds{0, 10});
    FIELD(speed, Speed);
    FIELD(lateralSpeed, Speed);
    FIELD(growSeconds);
    FIELD(shrinkSeconds);
    FIELD(exitFallSpeed, Speed);
    FIELD(exitGrabRange);
    FIELD(smashScore, Points);
    // It has no rule of 0 or more, because a negative value means that there is no cap.
    FIELD(scoreCap);
}

void ReadFields(SectionReader& reader, StarModeJuiceConfig& section) {
    FIELD(zoom, Factor);
    FIELD(igniteFreeze, Seconds);
    FIELD(igniteSlowMo, Seconds);
    FIELD(cameraPunch);
    FIELD(cameraRoll);
    FIELD(igniteWash);
    FIELD(igniteFlash);
    FIELD(bounceShake);
    FIELD(speedLines);
    FIELD(postFx);
    FIELD(shockwave);
    FIELD(smashPitchStep);
}

void ReadFields(SectionReader& reader, BottleConfig& section) {
    FIELD(scaleRateWithSetSize);
    FIELD(chance);
    FIELD(minGap);
    FIELD(unlockY);
}

void ReadFields(SectionReader& reader, ShieldConfig& section) {
    FIELD(stacksToInvincible);
    FIELD(invincibleSeconds);
    FIELD(invincibleGraceSeconds);
}

void ReadFields(SectionReader& reader, ShieldLookConfig& section) {
    FIELD(wash);
    FIELD(tint);
    FIELD(shockwave);
    FIELD(zoom, Factor);
    FIELD(cameraPunch);
    FIELD(postFx);
    FIELD(igniteSlowMo, Seconds);
    FIELD(speedLines);
    FIELD(sparks);
    FIELD(ringIsAClock);
}

void ReadFields(SectionReader& reader, VacuumConfig& section) {
    FIELD(enabled);
    FIELD(seconds);
    FIELD(radius);
    FIELD(startSpeed, Speed);
    FIELD(maxSpeed, Speed);
    FIELD(rampSeconds);
    FIELD(cameraPunch);
    FIELD(pullsGems);
    FIELD(pullsBottles);
    FIELD(pullsShields);
    FIELD(laysRibbon);
    FIELD(ribbonStars, Count);
    FIELD(ribbonSpacing);
    FIELD(ribbonWeave);
    FIELD(ribbonTurn);
    FIELD(ribbonLead);
    FIELD(chance);
    FIELD(minGap);
    FIELD(unlockY);
}

void ReadFields(SectionReader& reader, StarBombConfig& section) {
    FIELD(enabled);
    FIELD(blastRadius);
    FIELD(sweepSeconds);
    FIELD(baseStars, Count);
    FIELD(starsPerHazard, Count);
    FIELD(maxStars, Count);
    FIELD(scoreCap);
    FIELD(smashScore, Points);
    FIELD(throwSpeed, Speed);
    FIELD(throwSeconds);
    FIELD(throwDrag);
    FIELD(throwSpread);
    FIELD(throwGrace);
    FIELD(gathersAfterThrow);
    FIELD(throwDownBias);
    FIELD(chance);
    FIELD(cooldownScore);
    FIELD(minGap);
    FIELD(unlockY);
}

void ReadFields(SectionReader& reader, TimeTrialConfig& section) {
    FIELD(startTime);
    FIELD(starTimeBonus);
    FIELD(lowTimeThreshold);
}

void ReadFields(SectionReader& reader, ScoringConfig& section) {
    FIELD(starScore, Points);
    FIELD(comboCap, Bounds{1, 1000});
    FIELD(spin360Score, Points);
    FIELD(spin360CountsAfterRelease);
}

void ReadFields(SectionReader& reader, RunStartConfig& section) {
    FIELD(tapToStart);
    FIELD(tutorialEnabled);
    FIELD(firstRunHazardUnlockY);
    FIELD(ftueTriesBeforeAssist);
    FIELD(firstRunIntroScale);
    FIELD(tutorialHintScale);
    FIELD(transitionSeconds);
    FIELD(dropSeconds);
    FIELD(introHoldSeconds);
    FIELD(introZoomOutSeconds);
    FIELD(introZoom, Factor);
    // A list in the file replaces the three default prompts instead of adding to them, since the
    // reader clears the vector first. One prompt in the file leaves one, and [] leaves none.
    FIELD(tapToStartPrompts);
    FIELD(hangSwayDegrees);
    FIELD(hangSwaySeconds);
    FIELD(hangRopeLength);
    // Seconds would let a zero pass; Period refuses it, so neither snore time can be less than
    // 0.1.
    FIELD(snoreInSeconds, Period);
    FIELD(snoreOutSeconds, Period);
    FIELD(dropLaunchVx, Launch);
    FIELD(dropLaunchVy, Launch);
}

void ReadFields(SectionReader& reader, SafeWindowConfig& section) {
    FIELD(afterRevive);
    FIELD(afterEnergy);
    FIELD(energyCooldownScore);
}

void ReadFields(SectionReader& reader, HazardConfig& section) {
    FIELD(cloudStunDuration);
    FIELD(unlockY);
    FIELD(gapMin, HazardGap);
    FIELD(gapMax, HazardGap);
    FIELD(meteorChance);
    FIELD(movingCloudChance);
    FIELD(chronoChance);
    FIELD(chronoScorePenalty);
    FIELD(chronoRewindSeconds);
    FIELD(chronoReplayDuration);
}

void ReadFields(SectionReader& reader, DifficultyConfig& section) {
    FIELD(rampDistance);
    FIELD(hazardGapMinLate, HazardGap);
    FIELD(hazardGapMaxLate, HazardGap);
    FIELD(meteorChanceLate);
    FIELD(movingCloudChanceLate);
    FIELD(doubleHazardChanceLate);
    FIELD(movingMeteorChanceLate);
    FIELD(movingAnchorChanceLate);
    FIELD(starBonusLateScale);
}

void ReadFields(SectionReader& reader, HardModeConfig& section) {
    // The floor of 100 in HazardGap applies to the depth in the file, before this scale. At the
    // extremes, 100 times 0.1 is still 10, so the scaled gap stays above zero.
    FIELD(hazardGapScale, Factor);
    FIELD(hazardUnlockScale);
    FIELD(rampDistanceScale);
    FIELD(meteorChanceScale);
    FIELD(movingChanceScale);
    FIELD(doubleHazardScale);
    FIELD(cloudStunScale);
    // Zero is accepted here, for a hard tier without wind, where Factor would refuse it.
    FIELD(windScale, Bounds{0, 10});
    FIELD(pickupChanceScale);
    FIELD(energyChanceScale);
    FIELD(energyGapScale);
    FIELD(pickupGapScale);
    FIELD(safeWindowScale);
}

void ReadFields(SectionReader& reader, WindConfig& section) {
    // Launch is used for its signed range of -10'000..10'000; the value is an acceleration, not a
    // launch speed.
    FIELD(maxAccel, Launch);
    FIELD(altitudePeriod);
}

void ReadFields(SectionReader& reader, ReviveConfig& section) {
    FIELD(enabled);
    FIELD(perRun);
    FIELD(unlimited);
    FIELD(offerSeconds);
    FIELD(flightSeconds);
    FIELD(invulnSeconds);
    FIELD(clearMargin);
    FIELD(skipAdInEditor);
}

void ReadFields(SectionReader& reader, SpecialOfferConfig& section) {
    FIELD(enabled);
    FIELD(variant);
    FIELD(buttonTimerSeconds);
    FIELD(reviveCost);
    FIELD(shieldCost);
    FIELD(energyBoostCost);
    FIELD(skipAdInEditor);
    FIELD(inRunButtonScoreMin);
    FIELD(inRunButtonScoreMax);
}

void ReadFields(SectionReader& reader, InterstitialConfig& section) {
    FIELD(firstRunThreshold);
    FIELD(repeatRunInterval);
    FIELD(minRunDuration);
    // Stays a text in the config: the matching entry of TriggerTimings is copied into it.
    FIELD(triggerTiming, TriggerTimings);
    FIELD(skipAdInEditor);
}

void ReadFields(SectionReader& reader, LeaderboardConfig& section) {
    FIELD(unlockDistance);
    FIELD(mockForTesting);
}

void ReadFields(SectionReader& reader, RivalConfig& section) {
    FIELD(perRun, Bounds{0, 100});
    FIELD(ladderStep, AtLeastOne);
    FIELD(ladderHeadroom);
    FIELD(refreshSeconds);
    FIELD(debugLogging);
}

void ReadFields(SectionReader& reader, VersusConfig& section) {
    FIELD(chaseSeconds);
    FIELD(sampleHz);
    FIELD(unlockGems);
}

void ReadFields(SectionReader& reader, GhostDuelConfig& section) {
    FIELD(enabled);
    FIELD(sampleHz);
    FIELD(debugLogging);
    FIELD(boardChallenges);
}

void ReadFields(SectionReader& reader, ChallengerConfig& section) {
    FIELD(enabled);
    FIELD(unlockGems);
    FIELD(rankWindow, Count);
    FIELD(earlyExitChance);
    FIELD(earlyExitMin);
    FIELD(earlyExitMax);
    FIELD(easyMatchChance);
    FIELD(searchSeconds);
    FIELD(debugLogging);
}

void ReadFields(SectionReader& reader, ChallengerRaceConfig& section) {
    FIELD(enabled);
    FIELD(finishDistanceMeters);
    FIELD(searchSeconds);
    FIELD(gridCountdownSeconds);
    FIELD(respawnSeconds);
    FIELD(respawnProtectionSeconds);
    FIELD(botSkill);
}

void ReadFields(SectionReader& reader, BotConfig& section) {
    FIELD(enabled);
    FIELD(inEndless);
    FIELD(inTimeTrial);
    FIELD(showToasts);
    FIELD(hideRivalLine);
    FIELD(spawnAtRunStart);
    FIELD(startEntryGapScore);
    FIELD(firstSpawnScore);
    FIELD(spawnJitter);
    FIELD(respawnStep);
    FIELD(respawnJitter);
    FIELD(entryGapScore);
    FIELD(settleSeconds);
    FIELD(leadGapScore);
    FIELD(trailGapScore);
    FIELD(patienceSeconds);
    FIELD(patienceBehindSeconds);
    FIELD(hardGapScore);
    FIELD(exitSeconds);
    FIELD(crashHoldSeconds);
    FIELD(stunSeconds);
    FIELD(hazardAvoidance);
    FIELD(hazardAvoidRadius);
    FIELD(shieldsAtSpawn);
    FIELD(invulnSecondsAfterHit);
    FIELD(upwardReach);
    FIELD(skillMin);
    FIELD(skillMax);
    FIELD(releaseVySloppy);
    FIELD(releaseVyClean);
    FIELD(holdSecondsSloppy);
    FIELD(holdSecondsClean);
    FIELD(regrabSecondsSloppy);
    FIELD(regrabSecondsClean);
    FIELD(minGrabDistance);
    FIELD(divePenalty);
    FIELD(duelBandScore);
    FIELD(paceInfluence);
    FIELD(sampleHz);
    FIELD(postStarGraceSeconds);
    FIELD(fallbackNames);
    // The three toasts are tried out with a sample name while the file loads, so a pattern with
    // "{1}" is refused then and not when the toast is due.
    FIELD(joinToast, NamePattern{});
    FIELD(startToast, NamePattern{});
    FIELD(crashToast, NamePattern{});
    FIELD(debugLogging);
}

void ReadFields(SectionReader& reader, HapticSetting& section) {
    FIELD(id);
    FIELD(kind);
    FIELD(amplitude);
    FIELD(frequency);
    FIELD(minInterval);
}

void ReadFields(SectionReader& reader, HapticProfile& section) {
    FIELD(enabled);
    FIELD(masterIntensity);
    FIELD(globalMinInterval);
    FIELD(allowInterruption);
    FIELD(playInEditor);
    FIELD(eventEnabled);
    FIELD(settings);
}

// An entry in a list starts from a fresh SfxEntry, not from the built-in table. A StarCollect
// entry that leaves out its volume gets 1, not the table's 0.8, and one that leaves out its id
// gets the effect at position 0, HookAttach.
void ReadFields(SectionReader& reader, AudioBank::SfxEntry& section) {
    FIELD(id);
    FIELD(enabled);
    FIELD(clips);
    FIELD(volume);
    FIELD(pitch);
    FIELD(pitchJitter);
}

void ReadFields(SectionReader& reader, AudioBank::MusicEntry& section) {
    FIELD(key);
    FIELD(clip);
}

// A list given for entries replaces the list that was there. An effect it leaves out is then
// answered by AudioBank::Get from the built-in table, with that row's numbers but no clips.
void ReadFields(SectionReader& reader, AudioBank& section) {
    FIELD(entries);
    FIELD(comboLadder);
    FIELD(comboVolume);
    FIELD(music);
    FIELD(mainMenuMusic);
}

void ReadFields(SectionReader& reader, BiomeDefinition& section) {
    FIELD(displayName);
    FIELD(musicTrack);
    FIELD(dressingKind, Count);
    FIELD(background);
    FIELD(motes);
    FIELD(leftGlow);
    FIELD(rightGlow);
    FIELD(leftWall);
    FIELD(rightWall);
    FIELD(accent);
}

void ReadFields(SectionReader& reader, BiomeConfig& section) {
    FIELD(distance, AtLeastOne);
    FIELD(transitionSeconds);
    FIELD(noticeSeconds);
    FIELD(definitions);
}

void ReadFields(SectionReader& reader, GameAudioConfig& section) {
    FIELD(bank);
    FIELD(outputMixerGroup);
    FIELD(menuMusicMixerGroup);
}

void ReadFields(SectionReader& reader, TendrioConfig& section) {
    FIELD(color);
}

void ReadFields(SectionReader& reader, ModeConfig& section) {
    FIELD(timeTrialEnabled);
    FIELD(gemCurrencyEnabled);
}

// Each name here is a section with its own overload above, apart from maxParticles. A section that
// the file gives only in part keeps the rest: with {"starMode": {"seconds": 3.5}} the seconds
// become 3.5 and bottlesNeeded is not touched.
void ReadFields(SectionReader& reader, GameConfig& section) {
    FIELD(tendrio);
    FIELD(modes);
    FIELD(starMode);
    FIELD(starModeJuice);
    FIELD(bottles);
    FIELD(shield);
    FIELD(shieldLook);
    FIELD(vacuum);
    FIELD(starBomb);
    FIELD(timeTrial);
    FIELD(scoring);
    FIELD(runStart);
    FIELD(revive);
    FIELD(specialOffer);
    FIELD(interstitial);
    FIELD(safeWindows);
    FIELD(hazards);
    FIELD(difficulty);
    FIELD(hardMode);
    FIELD(wind);
    FIELD(biomes);
    FIELD(leaderboard);
    FIELD(rivals);
    FIELD(versus);
    FIELD(ghostDuel);
    FIELD(challenger);
    FIELD(challengerRace);
    FIELD(bots);
    FIELD(audio);
    FIELD(haptics);
    FIELD(maxParticles, Bounds{0, 10000});
}

#undef FIELD

// The config must start with the defaults, because absent fields are skipped, not reset. It is a
// local, so an exception discards it.
GameConfig ReadTuning(const JsonReader& json) {
    GameConfig config;
    SectionReader::Read(json, config);
    return config;
}

GameConfig LoadTuning(const std::filesystem::path& file) {
    return ReadTuning(JsonReader::FromFile(file));
}

// Only names the file; nothing is read until the path goes to LoadTuning.
std::filesystem::path StandardTuningPath() {
    return ContentPath("tuning/standard.json");
}

} // namespace tendrio::game
