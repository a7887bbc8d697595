/*
 * Damages one file at a time in a copy of a played data folder, launches the game on the copy, and
 * checks that it starts and keeps its runs and stars. The fixture's constructor plays the folder
 * into being, and it stays intact as the source of each copy. Each parameter is one kind of
 * damage, applied to every path that `Files` lists. Where the database cannot be written, the log
 * must name it instead, and a second launch with permissions restored must find the stars.
 */
#include <fstream>
#include <random>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "tests/play/Setting.h"
#include "tests/play/mishaps/Collector.h"

namespace tendrio {
namespace {

namespace fs = std::filesystem;

void Truncate(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

// At least 64 bytes, so that an empty file gets noise too. The generator has its default seed, so
// a file of a given size gets the same bytes each time.
void FillWithNoise(const fs::path& file) {
    std::string noise(std::max<std::size_t>(fs::file_size(file), 64), 0);
    std::ranges::generate(noise, [dice = std::minstd_rand()]() mutable { return static_cast<char>(dice()); });
    std::ofstream(file, std::ios::binary) << noise;
}

void MakeUnwritable(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_read);
}

struct Damage {
    const char* name;
    void (*inflict)(const fs::path&);
};

/// A data folder that has seen an orderly quit and then a kill, and so has every kind of file.
class DamagedFile : public testing::TestWithParam<Damage> {
protected:
    static constexpr int Gains = 5;

    DamagedFile() {
        Collector({.dataFolder = _sound.Path(), .gains = Gains}).Wait();
        // The count goes on from the first launch: 5 kept there and 5 more here make the 10
        // awaited.
        Collector({.dataFolder = _sound.Path()}).AwaitLine(fmt::format("kept {}", 2 * Gains));
    }

    /// With TENDRIO_EVERY_FILE=1, all of them; else those that the player's belongings hang on.
    std::vector<fs::path> Files() const {
        if (!Setting("TENDRIO_EVERY_FILE", 0)) return {"cloud/embedded/account.json", "server.sqlite"};
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(_sound.Path())) {
            // Relative, so that the same path can be found again in each copy.
            if (entry.is_regular_file()) files.push_back(fs::relative(entry, _sound.Path()));
        }
        return files;
    }

    void LaunchWithDamageTo(const fs::path& file) const {
        const TemporaryFolder data;
        fs::copy(_sound.Path(), data.Path(), fs::copy_options::recursive);
        GetParam().inflict(data.Path() / file);
        Collector game({.dataFolder = data.Path(), .gains = 1});
        const bool started = game.Wait() == EXIT_SUCCESS;
        SCOPED_TRACE(file.string() + ":\n" + game.Output());
        Summarize(file, game);

        // The prefix also takes in files that SQLite puts beside the database, such as
        // `server.sqlite-wal`.
        const bool isDatabase = file.string().starts_with("server.sqlite");
        const bool named = Contains(game.Output(), (data.Path() / "server.sqlite").string());
        if (isDatabase && GetParam().inflict == MakeUnwritable) {
            EXPECT_TRUE(named);
            // With no "kept" line from this launch, the 10 stars of the sound folder are the
            // measure.
            return LaunchMended(data.Path(), game.Last("kept").value_or(2 * Gains));
        }
        EXPECT_TRUE(started);
        // A missing line fails too, as an empty optional compares less than any number.
        EXPECT_GE(game.Last("found runs"), Gains);
        if (!(isDatabase && named)) EXPECT_GE(game.Last("found stars"), Gains) << "a loss names the file";
    }

private:
    static void LaunchMended(const fs::path& data, int stars) {
        for (const auto& entry : fs::directory_iterator(data))
            fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add);
        // Gains nothing, so the stars found are those that were already there.
        Collector game({.dataFolder = data, .gains = 0});
        EXPECT_EQ(game.Wait(), EXIT_SUCCESS) << game.Output();
        EXPECT_GE(game.Last("found stars"), stars);
    }

    static void Summarize(const fs::path& file, const Collector& game) {
        fmt::print("{}: {} stars, {} runs\n", file.string(), game.Last("found stars").value_or(0),
                   game.Last("found runs").value_or(0));
        for (const auto& line : Split(game.Output(), '\n')) {
            if (Contains(line, file.stem().string() + ".")) fmt::print("    {}\n", line);
        }
    }

    TemporaryFolder _sound;
};

TEST_P(DamagedFile, CostsAtMostWhatItHeld) {
    for (const fs::path& file : Files()) LaunchWithDamageTo(file);
}

// The names end up in the test names, as in `Each/DamagedFile.CostsAtMostWhatItHeld/Noise`, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Each, DamagedFile,
                         testing::Values(Damage{"Truncated", Truncate}, Damage{"Noise", FillWithNoise},
                                         Damage{"Unwritable", MakeUnwritable}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tendrio
