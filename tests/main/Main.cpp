/*
 * Runs the tests with a watch on the log: an error that a test did not announce fails it, and so
 * does an awaited message that never came. The log printer records messages as they arrive, and a
 * listener settles the account and clears it after each test.
 */
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "platform/base/WallClock.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio {
namespace {

struct Announcement {
    std::string part;
    bool awaited;
};

// Guards both lists below, because messages may be logged from several threads.
std::mutex guard;
std::vector<Announcement> announcements;
std::vector<std::string> messages;

void Record(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(guard);
    messages.emplace_back(message);
    bool announced = false;
    // The loop goes on after a match, so one message can satisfy several announcements.
    for (Announcement& announcement : announcements) {
        if (!Contains(message, announcement.part)) continue;
        announcement.awaited = false;
        announced = true;
    }
    if (level >= LogLevel::Error && !announced) ADD_FAILURE() << "Unexpected in the log: " << message;
}

/// Gives each test a fresh process state and the same random draws, and prints the log of one that fails.
class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Random::Seed(1); }

    void OnTestEnd(const testing::TestInfo& test) override {
        // The reset comes before the lock: anything it logs goes through Record, which takes the
        // same non-recursive mutex. Such messages still count for this test.
        ResetProcessState();
        WallClock::Set(std::nullopt);
        const std::scoped_lock lock(guard);
        for (const Announcement& announcement : announcements) {
            if (announcement.awaited) ADD_FAILURE() << "Never logged: " << announcement.part;
        }
        // This follows the check above so that a test failing only for a missing message prints
        // its log too.
        if (test.result()->Failed()) std::printf("The log:\n  %s\n", Join(messages, "\n  ").c_str());
        announcements.clear();
        messages.clear();
    }
};

} // namespace

void ExpectLog(std::string_view part) {
    const std::scoped_lock lock(guard);
    announcements.push_back({std::string(part), true});
}

void AllowLog(std::string_view part) {
    const std::scoped_lock lock(guard);
    announcements.push_back({std::string(part), false});
}

int LogCount(std::string_view part) {
    const std::scoped_lock lock(guard);
    return static_cast<int>(
        std::ranges::count_if(messages, [&](const std::string& message) { return Contains(message, part); }));
}

} // namespace tendrio

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // GoogleTest takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new tendrio::Isolation);
    tendrio::Log::SetPrinter(tendrio::Record);
    return RUN_ALL_TESTS();
}
