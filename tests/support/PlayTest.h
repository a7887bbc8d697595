#pragma once

#include <cstdlib>

#include <gmock/gmock.h>

#include "tests/support/Player.h"

namespace tendrio {

/// The fixture of tests that play: the steps of `Player`, written without a prefix.
class PlayTest : public testing::Test, public Player {
protected:
    /// Fails when a label on the screen is clipped, or one of the players' `names` shrinks too small to read. With
    /// TENDRIO_SHOTS set to a folder, also saves `name`.png there.
    void CheckScreen(const std::string& name, std::span<const std::string> names = {}) {
        EXPECT_THAT(ClippedLabels(names), testing::IsEmpty()) << "on the screen " << name;
        if (const char* folder = std::getenv("TENDRIO_SHOTS"))
            SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
};

} // namespace tendrio
