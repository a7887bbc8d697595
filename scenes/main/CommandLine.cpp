/*
 * Reads the program's arguments with CLI11 into a plain struct, where an option that is not given
 * leaves its field alone. A bad option leaves as an exception, while a request for help or the
 * version ends in an empty result.
 */
#include "scenes/main/CommandLine.h"

#include <CLI/CLI.hpp>

#include "platform/base/Format.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"

namespace tendrio::scenes {
namespace {

WindowSize ParseWindowSize(const std::string& text) {
    constexpr int Smallest = 100;
    constexpr int Largest = 8192;
    const auto sides = Split(text, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong number of parts or a side that is no number counts as 0, which fails the range
        // check below, so one message covers these mistakes too. "390x844" gives 390 and 844;
        // "390" and "50x844" both throw.
        const int pixels = sides.size() == 2 ? ParseInt(sides[index]).value_or(0) : 0;
        if (pixels >= Smallest && pixels <= Largest) return pixels;
        throw CLI::ValidationError(
            "--window", Format("\"{0}\" is no size like 390x844, with sides from {1} to {2}", text, Smallest, Largest));
    };
    return {side(0), side(1)};
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(int count, char** arguments) {
    CommandLine line;
    CLI::App app("Tendrio: swing down an endless cavern. Hold the mouse button or Space to grab, let go to fly.",
                 "tendrio");
    app.set_version_flag("--version", Format("Tendrio {0}", Device::AppVersion()));
    auto* server =
        app.add_option("--server", line.server, "Play on this server instead of the built-in one")->type_name("URL");
    // Without --server beside it, this option is an error.
    app.add_option("--trust", line.trust, "That server's own certificate")->type_name("CERT")->needs(server);
    app.add_option("--data-dir", line.dataFolder, "Keep saves here instead of in your data folder")->type_name("DIR");
    app.add_option("--tuning", line.tuning, "Play with this tuning instead of the standard one")->type_name("FILE");
    app.add_option_function<std::string>(
           "--window", [&](const std::string& size) { line.window = ParseWindowSize(size); }, "The window's size")
        ->type_name("WxH");
    // CLI11 applies the exclusion both ways, so the order of the two options does not matter.
    app.add_flag("--offline", line.offline, "Play on this device alone, with no server")->excludes(server);

    try {
        app.parse(count, arguments);
    } catch (const CLI::Success& request) {
        // CLI11 reports help and version by throwing too. They are caught by their own type, so
        // that real errors pass through to the caller, and exit() prints the text.
        app.exit(request);
        return std::nullopt;
    }
    return line;
}

} // namespace tendrio::scenes
