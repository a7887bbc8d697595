// Turns the drawings of content/art and the flags into the atlas that the game loads, redoing only what has changed.

#include <algorithm>
#include <atomic>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "platform/graphics/AtlasFormat.h"
#include "tools/art/AtlasPage.h"
#include "tools/art/Files.h"
#include "tools/art/Picture.h"
#include "tools/art/Rasterizer.h"

namespace tendrio::art {
namespace {

// Workers draw indices from one shared counter, so each item is taken once and a slow one holds up
// a single thread. If `work` throws, its worker stops while the others go on with the remaining
// items.
template <typename Item, typename Work>
void ForEachInParallel(const std::vector<Item>& items, Work work) {
    std::atomic<std::size_t> next = 0;
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one.
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            for (std::size_t i = next++; i < items.size(); i = next++) work(items[i]);
        });
    }
    // Rethrows the first exception found. The futures of std::async wait on destruction, so the
    // other workers finish before `next` goes away.
    for (auto& worker : workers) worker.get();
}

// Must run before rasterizing, since two pictures with one path would write the same files from
// different threads. emplace keeps the first owner, so the message can name both sources.
void RequireDistinctPaths(const std::vector<Picture>& pictures) {
    std::map<std::string_view, const Picture*> owners;
    for (const Picture& picture : pictures) {
        const auto [owner, isFirst] = owners.emplace(picture.path, &picture);
        if (isFirst) continue;
        throw std::runtime_error(picture.source.string() + ": the resource path \"" + picture.path +
                                 "\" is also made by " + owner->second->source.string());
    }
}

void WriteIndex(const std::vector<AtlasPage>& pages, const fs::path& atlasFolder) {
    std::string index;
    for (const AtlasPage& page : pages) index += page.IndexLines();
    WriteText(atlasFolder / atlas::IndexFile, index);
}

// Compares bare file names and removes only .page files. WriteIndex has to come first: it creates
// the folder if need be, and the iterator throws on a missing one.
void RemoveOldPages(const std::vector<AtlasPage>& pages, const fs::path& atlasFolder) {
    std::set<fs::path> current;
    for (const AtlasPage& page : pages) current.insert(page.FileName());
    for (const fs::directory_entry& entry : fs::directory_iterator(atlasFolder)) {
        if (entry.path().extension() == ".page" && !current.contains(entry.path().filename())) fs::remove(entry);
    }
}

void Build(const fs::path& artFolder, const fs::path& flagFolder, const fs::path& pngFolder,
           const fs::path& atlasFolder) {
    std::vector<Picture> pictures = FindArt(artFolder);
    std::ranges::move(FindFlags(flagFolder), std::back_inserter(pictures));
    RequireDistinctPaths(pictures);
    // Waits for all workers and rethrows a failure, so packing starts only once every PNG is in
    // place.
    ForEachInParallel(pictures, [&](const Picture& picture) { Rasterize(picture, pngFolder); });

    const std::vector<AtlasPage> pages = AtlasPage::Pack(pictures);
    ForEachInParallel(pages, [&](const AtlasPage& page) { page.Write(pngFolder, atlasFolder); });
    WriteIndex(pages, atlasFolder);
    RemoveOldPages(pages, atlasFolder);
}

} // namespace
} // namespace tendrio::art

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: tendrio-art ART_FOLDER FLAG_PACKAGE PNG_FOLDER ATLAS_FOLDER\n";
        return 2;
    }
    try {
        tendrio::art::Build(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
