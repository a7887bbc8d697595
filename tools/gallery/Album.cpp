/*
 * Keeps an album of screenshots: each goes to disk as a PNG at full size, while a half-size copy
 * stays in memory for the contact sheets, which are laid out and drawn with the engine's own UI.
 * Faults are plain strings that begin with a name and a colon, and the report counts a picture's
 * faults by that prefix. A fault filed under a name that no picture has still enters the total,
 * but no picture's line.
 */
#include "tools/gallery/Album.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Files.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/graphics/Texture.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::gallery {
namespace {

/// In pixels of the sheet.
constexpr int ThumbnailWidth = 390, ThumbnailHeight = 844, CaptionHeight = 40, Margin = 8;
// A cell is 406 by 892: a margin on both sides of the picture and one above it, with the caption
// filling the bottom 40.
constexpr int CellWidth = ThumbnailWidth + 2 * Margin, CellHeight = ThumbnailHeight + CaptionHeight + Margin;
constexpr float LongestSide = 4096;

std::shared_ptr<Texture> Halved(const Screenshot& picture) {
    const int width = picture.Width() / 2, height = picture.Height() / 2;
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    // An odd last row or column is left out, so that x + 1 and y + 1 stay inside the picture: of 5
    // columns, 0 to 3 are read.
    for (int y = 0; y < 2 * height; y += 2) {
        for (int x = 0; x < 2 * width; x += 2) {
            const Color32 a = picture.Pixel(x, y), b = picture.Pixel(x + 1, y);
            const Color32 c = picture.Pixel(x, y + 1), d = picture.Pixel(x + 1, y + 1);
            const auto mean = [&](std::uint8_t Color32::* channel) {
                return static_cast<std::uint8_t>((a.*channel + b.*channel + c.*channel + d.*channel) / 4);
            };
            pixels.push_back({mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), 255});
        }
    }
    auto texture = Texture::Create(width, height);
    texture->SetPixels(pixels);
    return texture;
}

/// Enough for a sheet that is a little wider than high.
int ColumnsFor(int count) {
    constexpr double ColumnsForEachRow = 3;
    // For 24 pictures this gives 3 rows and so 8 columns, a sheet of 3248 by 2676. At least one
    // row is kept, as the next line divides by it.
    const int rows = std::max(1, RoundToInt(std::sqrt(count / ColumnsForEachRow)));
    return (count + rows - 1) / rows;
}

} // namespace

// The name serves as file name, caption and fault prefix. Two pictures of one name would share a
// path, and each would be charged with the faults of both.
void Album::Add(const std::string& name, const Screenshot& picture) {
    picture.SavePng(_folder / (name + ".png"));
    _thumbnails.push_back({name, Halved(picture)});
}

void Album::Complain(const std::string& name, const std::string& fault) {
    _faults.push_back(name + ": " + fault);
}

void Album::SaveContactSheet(const std::string& name, std::size_t first) const {
    using namespace scenes;
    const auto thumbnails = std::span(_thumbnails).subspan(first);
    const int count = static_cast<int>(thumbnails.size());
    // Nothing to draw, for instance after an area that stopped before its first shot. Going on
    // would divide by zero columns.
    if (count == 0) return;
    const int columns = ColumnsFor(count), rows = (count + columns - 1) / columns;
    const Vector2 size{static_cast<float>(columns * CellWidth), static_cast<float>(rows * CellHeight)};
    // Only ever shrinks, and keeps the shape: 90 pictures in 18 columns and 5 rows need 7308 by
    // 4460, which becomes 4096 by 2500.
    const Vector2 pixels = size * std::min(1.f, LongestSide / std::max(size.x, size.y));

    HeadlessHost host;
    Screen::SetSize(RoundToInt(pixels.x), RoundToInt(pixels.y));
    RectTransform& canvas = Canvas::Create("Sheet").Rt();
    RectTransform& sheet = AddRect(canvas, "Cells", at::Center(0, 0, size.x, size.y));
    // The cells are placed in full-size units, and this one scale fits them all to the canvas.
    sheet.SetLocalScale(canvas.Height() / sheet.Height());
    for (int index = 0; const Thumbnail& thumbnail : thumbnails) {
        const auto [row, column] = std::div(index++, columns);
        const Box place = at::TopLeft(static_cast<float>(column * CellWidth), static_cast<float>(row * CellHeight),
                                      CellWidth, CellHeight);
        RectTransform& cell = AddRect(sheet, thumbnail.name, place);
        AddRect(cell, "Picture", at::Row(Margin, ThumbnailHeight, Margin))
            .Add<RawImage>()
            .SetTexture(thumbnail.texture);
        AddText(cell, "Caption", at::BottomRow(0, CaptionHeight, Margin), thumbnail.name, type::Value.In(theme::Dim));
    }
    host.Step();
    Screenshot::Take().SavePng(_folder / (name + ".png"));
}

void Album::SaveReport() const {
    std::string report = std::to_string(_thumbnails.size()) + " pictures, " + std::to_string(_faults.size()) +
                         (_faults.size() == 1 ? " fault\n" : " faults\n");
    if (!_faults.empty()) report += "\nFaults:\n";
    for (const std::string& fault : _faults) report += "  " + fault + '\n';
    report += "\nEach picture was checked for clipped or overlapping labels and bare string keys:\n";
    for (const Thumbnail& thumbnail : _thumbnails) {
        // The colon keeps a name from matching a longer one: "rival-pill: " does not count the
        // faults of "rival-pill-longest".
        const std::string prefix = thumbnail.name + ": ";
        const auto faults =
            std::ranges::count_if(_faults, [&](const std::string& fault) { return fault.starts_with(prefix); });
        report += "  " + thumbnail.name + (faults == 0 ? "  ok" : "  " + std::to_string(faults) + " faults") + '\n';
    }
    WriteFileAtomically(_folder / "report.txt", report);
}

} // namespace tendrio::gallery
