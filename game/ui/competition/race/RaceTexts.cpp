/*
 * Chooses the line that fits the player's state in a race, testing the states in order of
 * priority. The choice yields a key with its numbers; Text does the lookup and formatting later,
 * so a caller can compare phrases and skip unchanged ones. The player is the first entry in
 * Racers().
 */
#include "game/ui/competition/race/RaceTexts.h"

#include <algorithm>

#include "game/ui/kit/Loc.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace tendrio::game::RaceTexts {
namespace {

int MetresBetween(float behind, float ahead) {
    // Clamped because places and distances may disagree for a moment: 120 behind 118 gives 0.
    return RoundToInt(std::max(0.f, ahead - behind));
}

const ChallengerRace::Racer& RacerInPlace(const ChallengerRace& race, int place) {
    // Places count from 1, and Order() holds indices into Racers(). A place of 0 would read before
    // the start.
    return race.Racers()[race.Order()[place - 1]];
}

Phrase RunningGap(const ChallengerRace& race) {
    const ChallengerRace::Racer& player = race.Racers().front();
    if (player.Place <= 1)
        return {.key = "race_leading", .first = MetresBetween(RacerInPlace(race, 2).Distance, player.Distance)};

    const ChallengerRace::Racer& ahead = RacerInPlace(race, player.Place - 1);
    // A finished racer can no longer be caught, so the gap runs to the finish line instead.
    if (ahead.Finished())
        return {.key = "race_to_finish", .first = MetresBetween(player.Distance, race.FinishDistance())};
    return {
        .key = "race_to_place", .first = MetresBetween(player.Distance, ahead.Distance), .second = player.Place - 1};
}

} // namespace

std::string Phrase::Text() const {
    if (key.empty()) return {};
    return ToUpper(fallback.empty() ? Loc::Format(key, first, second) : Loc::GetOr(key, fallback));
}

Phrase Gap(const ChallengerRace& race) {
    if (!race.HasStarted()) return {"race_get_ready", "GET READY"};
    if (race.Racers().front().Finished()) return {"race_finished", "FINISHED!"};
    return RunningGap(race);
}

Phrase Message(const ChallengerRace& race) {
    constexpr float FinalStretch = 0.1f;
    if (!race.HasStarted()) return {};
    const ChallengerRace::Racer& player = race.Racers().front();
    if (player.RespawnLeft > 0) return {.key = "race_back_in_racing", .first = CeilToInt(player.RespawnLeft)};
    if (player.Finished() && !race.Complete()) return {.key = "race_watching_finish", .first = player.Place};

    const float left = race.FinishDistance() - player.Distance;
    // In a 1000 metre race the line appears over about the last 100; 42.3 left reads as 43.
    if (left <= 0 || left > FinalStretch * race.FinishDistance()) return {};
    return {.key = "race_final_distance", .first = CeilToInt(left)};
}

std::string Progress(const ChallengerRace::Racer& racer) {
    if (racer.Finished()) return ToUpper(Loc::GetOr("done", "DONE"));
    if (racer.RespawnLeft > 0) return Format("{0}s", CeilToInt(racer.RespawnLeft));
    // Rounded down, so 999.8 reads "999m" and not a full 1000 before the finish.
    return Format("{0}m", FloorToInt(racer.Distance));
}

} // namespace tendrio::game::RaceTexts
