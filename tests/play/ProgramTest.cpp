#include <csignal>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {
namespace {

class Program : public testing::Test {
protected:
    ChildProcess Start(std::vector<std::string> command, const char* videoDriver = nullptr) const {
        command.insert(command.begin(), {ContentPath("../bin/tendrio"), "--data-dir", _data.Path()});
        return ChildProcess(command, [videoDriver] {
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
            if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
        });
    }

    void ExpectRefusal(const std::vector<std::string>& options, const std::string& reason) const {
        ChildProcess game = Start(options);
        EXPECT_EQ(game.Wait(), EXIT_FAILURE) << reason;
        EXPECT_THAT(game.Output(), testing::MatchesRegex("tendrio: [^\n]*" + reason + "[^\n]*\n"));
    }

private:
    TemporaryFolder _data;
};

TEST_F(Program, SaysInOneLineWhyItCannotStart) {
    ExpectRefusal({"--fly"}, "--fly");
    ExpectRefusal({"--window", "390"}, "390x844");
    ExpectRefusal({"--tuning", "missing.json"}, "missing.json");
    ExpectRefusal({"--server", "example.com"}, "wss://");
    ExpectRefusal({"--offline", "--server", "ws://localhost"}, "excludes");
    ExpectRefusal({}, "no display");
}

TEST_F(Program, OpensItsWindowKeepsItsDataFolderToItselfAndQuitsInOrder) {
    ChildProcess game = Start({"--window", "195x422"}, "offscreen");
    game.AwaitLine("The first picture is up");
    ExpectRefusal({"--offline"}, "[Aa]nother copy");
    EXPECT_EQ(game.Stop(SIGTERM), EXIT_SUCCESS) << game.Output();
}

} // namespace
} // namespace tendrio
