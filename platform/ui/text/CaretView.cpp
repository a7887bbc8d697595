#include "platform/ui/text/CaretView.h"

#include <cmath>

#include "platform/async/Time.h"
#include "platform/ui/Painter.h"

namespace tendrio {
namespace {

constexpr float BlinkPeriod = 1.1f;
constexpr Color SelectionColor{0.44f, 0.72f, 1, 0.35f};

} // namespace

void CaretView::Show(std::size_t begin, std::size_t end) {
    _begin = begin;
    _end = end;
    _blinkTime = 0;
}

void CaretView::OnFrame() {
    _blinkTime = std::fmod(_blinkTime + Time::UnscaledDeltaTime(), BlinkPeriod);
}

void CaretView::Draw(Painter& painter, const Rect& rect) {
    const TextLayout& layout = _label->Layout();
    const auto fill = [&](Rect area, Color color) {
        painter.AddQuad({}, {rect.x + area.x, rect.y + rect.height + area.y, area.width, area.height}, {}, color);
    };
    for (std::size_t position = _begin; position < _end; ++position) fill(layout.CellOf(position), SelectionColor);
    if (_begin == _end && _blinkTime < BlinkPeriod / 2) {
        Rect caret = layout.CaretAt(_begin);
        caret.width = _width;
        fill(caret, GetColor());
    }
}

} // namespace tendrio
