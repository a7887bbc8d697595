#pragma once

#include <string_view>

#include "platform/base/Handle.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

class Label;
struct ControlLook;

/// A title that shows and hides a column of content under it when tapped. It starts collapsed, and takes its height
/// from the layout group above it.
class Foldout final : public UiComponent {
public:
    /// Makes `element` a foldout, with the children "Header" and "Content".
    static Foldout& AddTo(RectTransform& element, std::string_view title, const ControlLook& look);

    Label& Title() const { return *_title; }
    /// A vertical layout group that gives its children its width and their preferred height.
    RectTransform& Content() const { return *_content; }

    bool IsExpanded() const;
    void SetExpanded(bool expanded);

private:
    Handle<Label> _title;
    Handle<RectTransform> _chevron;
    Handle<RectTransform> _content;
};

} // namespace tendrio
