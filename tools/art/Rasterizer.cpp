/*
 * Renders each picture to a PNG by running an outside program, and keeps the SVG it used beside
 * the PNG as a record. Rasterize compares that record with the current drawing to decide whether
 * the PNG can stay.
 */
#include "tools/art/Rasterizer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/art/Files.h"

namespace tendrio::art {
namespace {

// True only if the program exited by itself with 0; an end by signal counts as failure. The words
// are taken by value because the argument array needs writable strings.
bool Run(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        throw std::runtime_error(command[0] + " could not be started; run scripts/setup");
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

fs::path PngOf(const Picture& picture, const fs::path& pngFolder) {
    return pngFolder / (picture.path + ".png");
}

void Rasterize(const Picture& picture, const fs::path& pngFolder) {
    const std::string width = std::to_string(picture.width);
    const std::string height = std::to_string(picture.height);
    // The size goes into the text, so a change of scale alone also makes the stored drawing
    // differ.
    const std::string drawing = picture.svg + "<!-- " + width + " x " + height + " -->\n";
    const fs::path png = PngOf(picture, pngFolder);
    const fs::path svg = pngFolder / (picture.path + ".svg");
    if (fs::exists(png) && HoldsText(svg, drawing)) return;

    // With the old picture gone first, a failed or interrupted run cannot pass for a finished one.
    fs::remove(png);
    WriteText(svg, drawing);
    const fs::path draft = WithSuffix(png, ".draft");
    if (!Run({"rsvg-convert", "--width", width, "--height", height, "--output", draft, svg})) {
        throw std::runtime_error(picture.source.string() + ": is not a valid SVG drawing");
    }
    fs::rename(draft, png);
}

} // namespace tendrio::art
