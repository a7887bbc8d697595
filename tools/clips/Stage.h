#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "tools/art/Bitmap.h"

namespace tendrio::clips {

/// Where a picture goes: its centre and size in the game's units, y down, and a clockwise turn in radians.
struct Placement {
    Vector2 centre;
    Vector2 size;
    float turn = 0;
};

/// One frame of a clip, painted from back to front with the pictures that the art build has rendered.
class Stage {
public:
    Stage(std::filesystem::path pictureFolder, Vector2 viewSize, float pixelsPerUnit);

    /// Its rows run from the top down, as video has them.
    const art::Bitmap& Frame() const { return _frame; }

    /// What is drawn from now on is seen with `centre` in the middle of the frame.
    void LookAt(Vector2 centre, float zoom);
    /// Covers the frame with a vertical gradient.
    void Fill(Color top, Color bottom);
    void Draw(const std::string& picture, const Placement& placement, Color tint = {});
    void DrawLine(Vector2 from, Vector2 to, float width, Color color);

private:
    const art::Bitmap& Picture(const std::string& path, float drawnPixels);

    std::filesystem::path _pictureFolder;
    std::map<std::string, std::vector<art::Bitmap>> _halvings;
    float _pixelsPerUnit;
    art::Bitmap _frame;
    Vector2 _centre;
    float _zoom = 1;
};

} // namespace tendrio::clips
