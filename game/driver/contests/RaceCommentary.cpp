/*
 * Compares the race's state after each step with what was last announced, and speaks up on a
 * difference. Each bot remembers its side of the player, and the last place and respawn second are
 * kept too. Notices and pass sounds are timed by the race's elapsed time, while the overtake
 * flashes count down by the step's `dt`.
 */
#include "game/driver/contests/RaceCommentary.h"

#include "game/driver/GameContext.h"
#include "game/ui/kit/Loc.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr float OvertakeSeconds = 2.2f;
/// In metres: the lead that first puts a bot on one side of the player, and the one that takes it to the other.
constexpr float FirstLead = 0.4f;
constexpr float OvertakingLead = 0.3f;

constexpr float QuietStartSeconds = 1;
constexpr float NoticeSeconds = 1.7f;
constexpr float SecondsBetweenPassSounds = 1.5f;

std::string NoticeFor(int place, bool gained) {
    if (!gained) return Loc::GetOr("race_chase_them", "CHASE THEM DOWN!");
    return place == 1 ? Loc::GetOr("race_lead_gained", "YOU TOOK THE LEAD!") : Loc::GetOr("race_overtake", "OVERTAKE!");
}

} // namespace

void RaceCommentary::Tick(float dt) {
    const ChallengerRace::Racer& player = _race.Racers().front();
    WatchOvertakes(dt);
    // Places are not even recorded during the quiet start, so the shuffle off the grid is not
    // announced later.
    if (_race.Elapsed() > QuietStartSeconds && !player.Finished()) AnnouncePlace(player.Place);
    VoiceRespawn();
}

void RaceCommentary::WatchOvertakes(float dt) {
    const auto& racers = _race.Racers();
    // The player is racer 0, so `_bots[0]` belongs to racer 1, and so on.
    for (std::size_t slot = 1; Bot & bot : _bots) {
        const ChallengerRace::Racer& racer = racers[slot++];
        bot.overtakeTimer = std::max(0.0f, bot.overtakeTimer - dt);
        if (!_race.HasStarted() || racers.front().Finished() || racer.Finished()) continue;

        const float lead = racer.Distance - racers.front().Distance;
        const bool known = bot.side != Side::Unknown;
        // A gap inside the threshold keeps the old side, so two racers side by side do not
        // flicker. A bot that was 0.5 ahead counts as passed only when it is more than 0.3 behind.
        if (std::abs(lead) <= (known ? OvertakingLead : FirstLead)) continue;
        const Side side = lead > 0 ? Side::Ahead : Side::Behind;
        // The first side a bot takes is stored without a flash, since nobody has been passed yet.
        if (std::exchange(bot.side, side) != side && known) bot.overtakeTimer = OvertakeSeconds;
    }
}

void RaceCommentary::AnnouncePlace(int place) {
    const int last = std::exchange(_raceLastPlace, place);
    // A last place of 0 means none was seen yet, so the first one only sets the baseline.
    if (last == 0 || last == place) return;
    const bool gained = place < last;
    _raceNotice = ToUpper(NoticeFor(place, gained));
    _raceNoticeUntil = _race.Elapsed() + NoticeSeconds;
    // The notice is renewed at each change but the cue is spaced out: after a gain at 10 s, one at
    // 11 s is silent and one at 11.5 s sounds.
    if (!gained || _race.Elapsed() < _raceNextPassSound) return;
    _raceNextPassSound = _race.Elapsed() + SecondsBetweenPassSounds;
    _game.Cue("ui_notify_pass_rival", HapticEvent::RivalPassed);
}

void RaceCommentary::VoiceRespawn() {
    // Rounding up makes 2.4 seconds left count as 3, so a tick falls on each whole second and the
    // "go" when 0 is reached.
    const int seconds = CeilToInt(std::max(0.0f, _race.Racers().front().RespawnLeft));
    if (std::exchange(_raceRespawnSound, seconds) != seconds)
        AudioManager::Trigger(seconds > 0 ? "sfx_countdown_tick" : "sfx_countdown_go");
}

std::string_view RaceCommentary::Notice() const {
    return _race.Elapsed() < _raceNoticeUntil ? std::string_view(_raceNotice) : std::string_view();
}

float RaceCommentary::OvertakeFlash(int bot) const {
    constexpr float FadeInSeconds = 0.3f;
    constexpr float FadeOutSeconds = 0.6f;
    const float left = _bots[static_cast<std::size_t>(bot)].overtakeTimer;
    // With 2.2 s left this is 0, with 1.9 s it is 1, and with 0.3 s it has faded to 0.5.
    return Clamp01(std::min((OvertakeSeconds - left) / FadeInSeconds, left / FadeOutSeconds));
}

} // namespace tendrio::game
