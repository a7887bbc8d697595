#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/Picture.h"

namespace tendrio::art {

/// One texture of an atlas, in the format of platform/graphics/AtlasFormat.h. Pictures sit in cells on a grid whose
/// step is one texel of the smallest mip level, so that no level mixes two of them.
class AtlasPage {
public:
    /// Lays the pictures out, atlas by atlas. The pages refer to `pictures`.
    static std::vector<AtlasPage> Pack(const std::vector<Picture>& pictures);

    std::string FileName() const { return _name + ".page"; }
    std::string IndexLines() const;

    /// Writes the page's file, unless neither its layout nor any of its PNGs has changed.
    void Write(const std::filesystem::path& pngFolder, const std::filesystem::path& atlasFolder) const;

private:
    /// In steps of the grid.
    struct Cell {
        const Picture* picture;
        int x, y, width, height;
    };

    AtlasPage(std::string name, int columns);

    static std::vector<AtlasPage> PackTightest(const std::string& atlas, const std::vector<Cell>& cells);
    static std::vector<AtlasPage> PackAtWidth(const std::string& atlas, const std::vector<Cell>& cells, int columns);

    bool TryPlace(Cell cell);
    std::string Compose(const std::filesystem::path& pngFolder) const;

    std::string _name;
    std::vector<int> _skyline; ///< How high each column is filled.
    std::vector<Cell> _cells;
    int _width = 0; ///< In texels, like the height.
    int _height = 0;
};

} // namespace tendrio::art
