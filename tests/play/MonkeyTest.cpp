/*
 * Lets a Monkey play by random moves, first offline, then among other players, then in the whole
 * app while the network changes under it, and checks afterwards that runs were made. One seed from
 * the environment feeds both Random and the Monkey, so a single number selects the hunt. Play
 * counts in seconds, hence the factor of 60 on the minutes.
 */
#include <fmt/format.h>
#include <sanitizer/allocator_interface.h>

#include "platform/async/Time.h"
#include "tests/main/ExpectedLog.h"
#include "tests/play/Setting.h"
#include "tests/play/online/OnlineTest.h"
#include "tests/support/game/Monkey.h"

namespace tendrio::game {
namespace {

using MonkeyPlay = OnlineTest;

double HeapMiB() {
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
}

/// For a longer or another hunt, set TENDRIO_MONKEY_MINUTES and TENDRIO_MONKEY_SEED.
TEST_F(MonkeyPlay, BreaksNothingAndAlwaysFindsAWayOut) {
    const int seed = Setting("TENDRIO_MONKEY_SEED", 1);
    Random::Seed(seed);
    GivenStars(1500);
    GivenGems(120);
    LaunchGame();
    Monkey(*this, seed).Play(60.0f * Setting("TENDRIO_MONKEY_MINUTES", 2));
    EXPECT_GT(save.CompletedRuns(), 0);
}

TEST_F(MonkeyPlay, BreaksNothingAmongOtherPlayers) {
    const int seed = Setting("TENDRIO_MONKEY_SEED", 1);
    Random::Seed(seed);
    // The parity of the seed picks the variant: the standard seed 1 plays without the race, seed 2
    // with it, so neighbouring seeds cover both.
    options.tuning.challengerRace.enabled = seed % 2 == 0;
    LaunchOnline();
    // Random moves would hardly get through the required profile card.
    TapWhenReady("EditProfileButton");
    SubmitProfile("Ape", "SE");
    EarnGems(200);
    Meet("Ada").PostRun(options.tuning, seed, 6);
    Monkey(*this, seed).Play(60.0f * Setting("TENDRIO_MONKEY_MINUTES", 2));
    EXPECT_GT(save.LifetimeRuns(), 0);
}

TEST_F(MonkeyPlay, BreaksNothingInTheWholeAppWhileTheServerComesAndGoes) {
    using enum TestCloud::Network;
    constexpr std::array Weather{Up, Down, Up, Silent};
    constexpr double LongestSpellSeconds = 40;
    // Screens, glyphs and sounds are loaded when they are first needed, which in a short hunt is all the way through.
    constexpr int WarmUpMinutes = 10;
    constexpr double MostGrowthMiB = 1;

    AllowLog("UNAVAILABLE");
    const int seed = Setting("TENDRIO_MONKEY_SEED", 1);
    Random::Seed(seed);
    options.tuning.challengerRace.enabled = seed % 2 == 0;
    LaunchAppToMenu();
    WaitUntilSignedIn();
    TapWhenReady("EditProfileButton");
    SubmitProfile("Ape", "SE");
    EarnGems(400);
    Meet("Ada").PostRun(options.tuning, seed, 6);

    std::mt19937 dice(seed);
    double spellEnd = 0;
    std::size_t spells = 0;
    std::vector<double> heapByMinute;
    const double start = Time::Realtime();
    Monkey(*this, seed).Play(60.0f * Setting("TENDRIO_MONKEY_MINUTES", 1), [&] {
        const double now = Time::Realtime() - start;
        // The number of samples taken sets when the next is due: at 0, 60, 120 seconds and so on.
        // The index of a sample is thus its minute.
        if (now >= 60.0 * heapByMinute.size()) heapByMinute.push_back(HeapMiB());
        if (now < spellEnd) return;
        // With spellEnd at 0 the first call starts a spell at once, with Up. Down, Up and Silent
        // follow, each for 0 to 40 seconds, and then the row begins again.
        spellEnd = now + std::uniform_real_distribution(0.0, LongestSpellSeconds)(dice);
        Cloud().SetNetwork(device, Weather[spells++ % Weather.size()]);
    });

    // The last spell may have been Down or Silent, so the network is brought back to Up whatever
    // it was; the saves still pending need it to drain.
    Cloud().SetNetwork(device, Down);
    Cloud().SetNetwork(device, Up);
    WaitUntil("the saves are sent", [] { return cloud::Default().Documents().PendingSaveCount() == 0; }, 120);
    EXPECT_GT(save.LifetimeRuns(), 0);
    fmt::print("{} runs, {} spells. Heap in MiB by minute: {:.1f}\n", save.LifetimeRuns(), spells,
               fmt::join(heapByMinute, " "));
    // Index 10 exists from the eleventh sample on, taken at ten minutes, so the standard hunt of
    // one minute skips this check.
    if (heapByMinute.size() > WarmUpMinutes)
        EXPECT_LT(heapByMinute.back() - heapByMinute[WarmUpMinutes], MostGrowthMiB);
}

} // namespace
} // namespace tendrio::game
