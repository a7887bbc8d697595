#include <cstdlib>

#include "platform/base/Strings.h"
#include "tests/play/online/OnlineTest.h"
#include "tests/support/game/Monkey.h"

namespace tendrio::game {
namespace {

using MonkeyPlay = OnlineTest;

int Setting(const char* variable, int standard) {
    const char* text = std::getenv(variable);
    return ParseInt(text ? text : "").value_or(standard);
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

} // namespace
} // namespace tendrio::game
