/*
 * Tests of the whole game share a fixture with a fixed random seed and two services that record
 * what the game asks of them. GivenScriptedServices arranges for both to be handed out by the
 * game's hooks at the start. The game then passes ScriptedAds a callback with each ad and gets its
 * answer when the test calls Finish, while RunReports keeps lists for the test to compare.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/services/NullAnalyticsService.h"
#include "game/core/services/ProviderHooks.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/game/GamePlayer.h"

namespace tendrio::game {

/// Always has an ad, and ends it when the test says.
struct ScriptedAds : IAdsService {
    std::vector<std::string> shown;
    // Holds the callback of the ad that is running and is empty otherwise. A second ad shown
    // before Finish would replace it.
    std::function<void(bool)> playing;

    // `playing` is emptied before the callback runs, so the callback may show another ad without
    // losing it. Calling this with no ad running throws std::bad_function_call.
    void Finish(bool earned = true) { std::exchange(playing, nullptr)(earned); }

    bool RewardedReady() const override { return true; }
    bool InterstitialReady() const override { return true; }
    void ShowRewarded(std::string_view placement, std::function<void(bool)> onFinished) override {
        shown.emplace_back(placement);
        playing = std::move(onFinished);
    }
    void ShowInterstitial(std::string_view placement, std::function<void()> onFinished) override {
        // Interstitials share the path of rewarded ads, so they appear in `shown` too and also
        // wait for Finish, whose `earned` they ignore.
        ShowRewarded(placement, [onFinished](bool) { onFinished(); });
    }
};

struct RunReports : NullAnalyticsService {
    std::vector<std::string> startTypes;
    std::vector<RunSummary> ended;
    std::vector<std::string> popups;
    std::vector<std::string> funnel;

    void RunStarted(std::string_view, int, std::string_view startType, int, int, int) override {
        startTypes.emplace_back(startType);
    }
    void RunEnded(const RunSummary& summary) override { ended.push_back(summary); }
    void PopUpShown(std::string_view content, std::string_view result, std::string_view, std::string_view) override {
        popups.push_back(Format("{0} {1}", content, result));
    }
    void FtueStepCompleted(int step, int, std::string_view status) override {
        // Step 1 with the status "fail" is kept as "1 fail".
        funnel.push_back(Format("{0} {1}", step, status));
    }
};

/// The fixture of tests that play the whole game. Its levels are the same every time.
class GameTest : public testing::Test, public GamePlayer {
protected:
    GameTest() { Random::Seed(1); }

    /// Puts `ads` and `reports` behind the game's hooks. There is still no server.
    void GivenScriptedServices() {
        AllowLog("the game runs without a server");
        options.offline = false;
        // This is only stored here and runs when the game starts, so call GivenScriptedServices
        // before launching. It replaces a `beforeStart` set earlier.
        beforeStart = [this] {
            FenkAdsHook::SetProvider([this] { return ads; });
            FenkAnalyticsHook::SetProvider([this] { return reports; });
        };
    }

    const std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    const std::shared_ptr<RunReports> reports = std::make_shared<RunReports>();
};

} // namespace tendrio::game
