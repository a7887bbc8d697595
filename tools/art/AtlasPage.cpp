/*
 * Arranges pictures on texture pages and writes each page as a compressed chain of mip levels.
 * Pack groups the pictures by atlas, sorts them, and tries many page widths through PackTightest
 * and PackAtWidth, with TryPlace finding a spot for each cell. The finished pages then give their
 * index lines and write their files. Cells and the skyline count in grid steps, while page sizes
 * and index positions are in texels.
 */
#include "tools/art/AtlasPage.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include <zstd.h>

#include "platform/graphics/AtlasFormat.h"
#include "tools/art/Bitmap.h"
#include "tools/art/Files.h"
#include "tools/art/Rasterizer.h"

namespace tendrio::art {
namespace {

// Each mip level halves the page, so after MipLevels - 1 halvings one grid step has shrunk to a
// single texel.
constexpr int GridStep = 1 << (atlas::MipLevels - 1);
constexpr int Margin = GridStep / 2;
constexpr int PageSteps = 2048 / GridStep;

// Rounds the picture plus a margin on both sides up to whole steps. With a step of 16 and a margin
// of 8, 20 texels take (20 + 16 + 15) / 16 = 3 steps.
int StepsFor(int texels) {
    return (texels + 2 * Margin + GridStep - 1) / GridStep;
}

std::string Compress(std::string_view bytes) {
    // The game holds a window's worth of memory while it unpacks a page.
    constexpr int WindowLog = 18;
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, WindowLog);
    std::string packed(ZSTD_compressBound(bytes.size()), '\0');
    // The result is either the packed size or an error code, so it must be tested before it is
    // used as a length.
    const std::size_t size = ZSTD_compress2(context.get(), packed.data(), packed.size(), bytes.data(), bytes.size());
    if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
    packed.resize(size);
    return packed;
}

} // namespace

AtlasPage::AtlasPage(std::string name, int columns)
    : _name(std::move(name)), _skyline(static_cast<std::size_t>(columns)) {
    // The name becomes a file name, where a slash would mean a subfolder.
    std::ranges::replace(_name, '/', '-');
}

std::vector<AtlasPage> AtlasPage::Pack(const std::vector<Picture>& pictures) {
    std::map<std::string, std::vector<Cell>> atlases;
    for (const Picture& picture : pictures) {
        // The cell keeps a pointer into `pictures`, which must therefore stay alive and unmoved as
        // long as the pages.
        atlases[picture.atlas].push_back({&picture, 0, 0, StepsFor(picture.width), StepsFor(picture.height)});
    }

    std::vector<AtlasPage> pages;
    for (auto& [atlas, cells] : atlases) {
        // Puts the tallest first, then the widest, then goes by path. The path settles ties, so
        // the layout does not hang on the order of the input, and unchanged pictures keep their
        // page.
        std::ranges::sort(cells, [](const Cell& a, const Cell& b) {
            return std::tie(b.height, b.width, a.picture->path) < std::tie(a.height, a.width, b.picture->path);
        });
        std::ranges::move(PackTightest(atlas, cells), std::back_inserter(pages));
    }
    return pages;
}

std::vector<AtlasPage> AtlasPage::PackTightest(const std::string& atlas, const std::vector<Cell>& cells) {
    const auto cost = [](const std::vector<AtlasPage>& pages) {
        int texels = 0;
        for (const AtlasPage& page : pages) texels += page._width * page._height;
        return std::pair(pages.size(), texels);
    };
    // Fewer pages count first, then fewer texels. Only a strictly better result replaces the best,
    // so ties go to the wider try: two cells of 3 by 4 steps cover 24 squares side by side or
    // stacked, and side by side stays.
    std::vector<AtlasPage> best = PackAtWidth(atlas, cells, PageSteps);
    for (int columns = PageSteps - 1; columns > 0; --columns) {
        std::vector<AtlasPage> pages = PackAtWidth(atlas, cells, columns);
        if (cost(pages) < cost(best)) best = std::move(pages);
    }
    return best;
}

std::vector<AtlasPage> AtlasPage::PackAtWidth(const std::string& atlas, const std::vector<Cell>& cells, int columns) {
    std::vector<AtlasPage> pages;
    for (const Cell& cell : cells) {
        if (std::ranges::any_of(pages, [&](AtlasPage& page) { return page.TryPlace(cell); })) continue;
        // A cell wider than the tried width gets a page as wide as itself. With TryPlace allowing
        // any height on an empty page, the first cell always fits.
        pages.push_back(AtlasPage(atlas + '.' + std::to_string(pages.size()), std::max(columns, cell.width)));
        pages.back().TryPlace(cell);
    }
    return pages;
}

bool AtlasPage::TryPlace(Cell cell) {
    // Prefers a place that leaves the page no higher, then no wider, then the lowest.
    std::optional<std::tuple<int, int, int>> best;
    // A page may grow to PageSteps, or to the height it already has if an oversized first cell
    // made it taller.
    const int maxHeight = std::max({PageSteps, _height / GridStep, _cells.empty() ? cell.height : 0});
    for (int x = 0; x + cell.width <= std::ssize(_skyline); ++x) {
        // The cell rests on the highest column beneath it. Gaps under it are lost, since the
        // skyline keeps just one height for each column.
        const int y = *std::max_element(_skyline.begin() + x, _skyline.begin() + x + cell.width);
        if (y + cell.height > maxHeight) continue;
        const std::tuple place{std::max(_height / GridStep, y + cell.height),
                               std::max(_width / GridStep, x + cell.width), y};
        // An equal place does not replace the best, so the leftmost one wins.
        if (best && *best <= place) continue;
        best = place;
        cell.x = x;
        cell.y = y;
    }
    if (!best) return false;

    std::fill_n(_skyline.begin() + cell.x, cell.width, cell.y + cell.height);
    _width = std::max(_width, (cell.x + cell.width) * GridStep);
    _height = std::max(_height, (cell.y + cell.height) * GridStep);
    _cells.push_back(cell);
    return true;
}

std::string AtlasPage::IndexLines() const {
    std::ostringstream lines;
    lines << "page " << std::quoted(FileName()) << ' ' << _width << ' ' << _height << '\n';
    for (const Cell& cell : _cells) {
        const Picture& picture = *cell.picture;
        // Positions are those of the picture itself, inside its margin, not of the cell.
        lines << "sprite " << std::quoted(picture.path) << ' ' << cell.x * GridStep + Margin << ' '
              << cell.y * GridStep + Margin << ' ' << picture.width << ' ' << picture.height;
        for (const float value : picture.pivot) lines << ' ' << value;
        lines << ' ' << picture.pixelsPerUnit << ' ' << picture.scale;
        for (const float value : picture.border) lines << ' ' << value;
        lines << '\n';
    }
    return lines.str();
}

std::string AtlasPage::Compose(const fs::path& pngFolder) const {
    Bitmap level(_width, _height);
    for (const Cell& cell : _cells) {
        level.FillCell(cell.x * GridStep, cell.y * GridStep, cell.width * GridStep, cell.height * GridStep,
                       Bitmap::ReadPng(PngOf(*cell.picture, pngFolder)), Margin);
    }
    // Copies the texels, because `level` is replaced in the loop. Each smaller level goes in
    // front, so the smallest one comes first in the page.
    std::string bytes(level.Bytes());
    for (int i = 1; i < atlas::MipLevels; ++i) {
        level = level.Halved();
        bytes.insert(0, level.Bytes());
    }
    return bytes;
}

void AtlasPage::Write(const fs::path& pngFolder, const fs::path& atlasFolder) const {
    const fs::path file = atlasFolder / FileName();
    const fs::path layout = pngFolder / (_name + ".cells");
    const auto isNewer = [&](const Cell& cell) {
        // An equal time counts as newer, as a PNG written within the same clock tick may have come
        // after the page.
        return fs::last_write_time(PngOf(*cell.picture, pngFolder)) >= fs::last_write_time(file);
    };
    if (fs::exists(file) && HoldsText(layout, IndexLines()) && std::ranges::none_of(_cells, isNewer)) return;

    // The layout file marks a finished page. It goes first and is written again last, so a build
    // that stops in between redoes the page next time.
    fs::remove(layout);
    // One picture below scale 2 makes the whole page Plain.
    const bool isFine = std::ranges::all_of(_cells, [](const Cell& cell) { return cell.picture->scale >= 2; });
    const atlas::Detail detail = isFine ? atlas::Detail::Fine : atlas::Detail::Plain;
    WriteText(file, static_cast<char>(detail) + Compress(Compose(pngFolder)));
    WriteText(layout, IndexLines());
}

} // namespace tendrio::art
