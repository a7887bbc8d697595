#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/window/PictureFit.h"

namespace tendrio::scenes {

/// What the program was asked for; what is absent takes its default.
struct CommandLine {
    std::optional<std::string> server;
    std::filesystem::path trust;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> tuning;
    std::optional<WindowSize> window;
    bool offline = false;

    /// None when it asked only for the help or the version, which is printed. Throws with one line for a bad option.
    static std::optional<CommandLine> Parse(int count, char** arguments);
};

} // namespace tendrio::scenes
