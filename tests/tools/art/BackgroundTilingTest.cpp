#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "tools/art/Bitmap.h"

namespace tendrio {
namespace {

using art::Bitmap;

/// The mean difference of two rows, on each channel, over 0 to 255.
double RowDifference(const Bitmap& upper, int upperRow, const Bitmap& lower, int lowerRow) {
    double sum = 0;
    for (int x = 0; x < upper.Width(); ++x) {
        for (std::size_t c = 0; c < 4; ++c) sum += std::abs(upper.At(x, upperRow)[c] - lower.At(x, lowerRow)[c]);
    }
    return sum / (4.0 * upper.Width());
}

/// How much one row of the picture differs from the next, on average.
double TypicalStep(const Bitmap& picture) {
    double sum = 0;
    for (int y = 1; y < picture.Height(); ++y) sum += RowDifference(picture, y, picture, y - 1);
    return sum / (picture.Height() - 1);
}

Bitmap Piece(const std::string& biome, const std::string& name) {
    return Bitmap::ReadPng(ContentPath(fmt::format("../art/World/Biomes/{}/{}.png", biome, name)));
}

// Down the shaft each piece is stacked on itself, and the far scenery alternates its two pictures. Where one tile ends
// and the next begins, the rows should differ no more than neighbouring rows inside a tile.
TEST(BackgroundArt, EveryBiomeTilesDownTheShaftWithoutASeam) {
    for (const std::string biome : {"midnight", "ember", "verdant", "glacial", "violet"}) {
        const auto expectJoined = [&](const std::string& upperName, const std::string& lowerName) {
            const Bitmap upper = Piece(biome, upperName), lower = Piece(biome, lowerName);
            ASSERT_EQ(upper.Width(), lower.Width());
            // Rows are counted from the bottom: the upper tile's lowest row meets the lower tile's highest one.
            const double seam = RowDifference(upper, 0, lower, lower.Height() - 1);
            const double step = std::max(TypicalStep(upper), TypicalStep(lower));
            EXPECT_LE(seam, std::max(4 * step, 2.0)) << biome << ": " << upperName << " over " << lowerName;
        };
        expectJoined("far-a", "far-b");
        expectJoined("far-b", "far-a");
        for (const char* piece : {"wall-left", "wall-right", "decor-left", "decor-right"}) expectJoined(piece, piece);
    }
}

} // namespace
} // namespace tendrio
