#pragma once

#include "platform/base/Handle.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

/// The blinking caret of an input field, or its selection. It is stretched over the label that shows the text.
class CaretView final : public Graphic {
public:
    explicit CaretView(Label& label) : _label(&label) { SetRaycastTarget(false); }

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    /// Selects the characters from `begin` up to `end`, or shows the caret there when the two are the same.
    void Show(std::size_t begin, std::size_t end);

    void Draw(Painter& painter, const Rect& rect) override;

private:
    void OnFrame() override;

    Handle<Label> _label;
    std::size_t _begin = 0;
    std::size_t _end = 0;
    float _width = 3;
    float _blinkTime = 0;
};

} // namespace tendrio
