#pragma once

#include "game/driver/Collaborators.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Format.h"
#include "tests/play/GameTest.h"
#include "tests/support/game/OnlineGamePlayer.h"
#include "tests/support/game/OtherPlayer.h"

namespace tendrio::game {

/// The fixture of tests that play the whole game against the real server.
class OnlineTest : public testing::Test, public OnlineGamePlayer {
protected:
    OnlineTest() { Random::Seed(1); }

    OtherPlayer Meet(const std::string& name) { return {*this, Cloud(), name}; }
    Collaborators& Parts() const { return Driver().Parts(); }
    const std::string& ScreenName() const { return Game().ui.CurrentScreen(); }
    void SpendAllGems() { Game().services.Wallet->TrySpend(Currency::Gem, Game().Gems()); }
    void EarnGems(int count) { Game().services.Wallet->Add(Currency::Gem, count); }

    void WaitForText(std::string_view target, const std::string& text) {
        WaitUntil(std::string(target) + " says " + text, [&] { return IsShowing(target) && TextOf(target) == text; });
    }

    /// The menu is not merely shown: a solo run starts from it.
    void ExpectWorkingMenu() {
        StartRun();
        EXPECT_TRUE(Game().IsSolo());
        EXPECT_FALSE(Game().services.Match->InMatch());
    }
};

} // namespace tendrio::game
