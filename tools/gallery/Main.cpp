// Saves a picture of every screen in each of its states, with contact sheets and a report of what is wrong in them.
#include <algorithm>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/base/Random.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

// The gallery lives inside the try block, so its engine is gone before the contact sheet starts
// another, even when a shot throws. The pictures taken up to then stay in the album, and the next
// area still gets its turn.
void Shoot(const Area& area, Album& album) {
    const std::string name(area.name);
    const std::size_t first = album.Size();
    try {
        // Seeded anew for each area, so that its pictures do not depend on which areas were shot
        // before it.
        Random::Seed(1);
        Gallery gallery(album, name);
        area.shoot(gallery);
    } catch (const std::exception& error) {
        album.Complain(name, std::string("stopped: ") + error.what());
    }
    album.SaveContactSheet("sheet-" + name, first);
}

int Run(const std::filesystem::path& folder, const std::vector<std::string>& chosenAreas) {
    Album album(folder);
    for (const Area& area : Areas) {
        if (chosenAreas.empty() || std::ranges::count(chosenAreas, area.name) > 0) Shoot(area, album);
    }
    if (chosenAreas.empty()) album.SaveContactSheet("sheet");
    album.SaveReport();

    for (const std::string& fault : album.Faults()) std::cout << fault << '\n';
    std::cout << album.Size() << " pictures in " << folder.string() << ", " << album.Faults().size() << " faults\n";
    // Any fault fails the run, so a script can go by the exit code alone.
    return album.Faults().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace tendrio::gallery

int main(int argc, char** argv) {
    using namespace tendrio::gallery;
    std::vector<std::string> areaNames;
    // Taken from the table itself, so a new area is accepted on the command line without a change
    // here.
    for (const Area& area : Areas) areaNames.emplace_back(area.name);

    std::filesystem::path folder;
    std::vector<std::string> chosenAreas;
    CLI::App options(
        "Saves a picture of every screen. Fails when one has a clipped or overlapping label, or shows a string key.",
        "tendrio-gallery");
    options.add_option("DIR", folder, "Where the pictures go")->required();
    options.add_option("AREA", chosenAreas, "Only these areas")->check(CLI::IsMember(areaNames));
    // Writes straight to the global that each Gallery reads when it is built, so parsing must come
    // first. At 2, a picture is 780 by 1688, and its halved copy fits a thumbnail exactly.
    options.add_option("--scale", PixelsPerUnit, "Pixels to a unit of the 390 x 844 view")
        ->check(CLI::Range(1, 3))
        ->capture_default_str();
    CLI11_PARSE(options, argc, argv);

    try {
        std::filesystem::create_directories(folder);
        return Run(folder, chosenAreas);
    } catch (const std::exception& error) {
        std::cerr << "tendrio-gallery: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
