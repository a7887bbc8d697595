#pragma once

#include <optional>

#include "platform/ui/UiComponent.h"

namespace tendrio {

/// What an element asks of the layout group above it, in place of what its graphic or its own group would ask.
class LayoutElement final : public UiPart<LayoutElement, &RectTransform::Parts::layoutElement> {
public:
    struct Settings {
        std::optional<float> preferredWidth{};
        std::optional<float> preferredHeight{};
        /// The element's share of the room left over, where the group controls that side.
        float flexibleWidth = 0;
        float flexibleHeight = 0;
        bool ignoreLayout = false;
    };

    LayoutElement() = default;
    explicit LayoutElement(const Settings& initial) : settings(initial) {}

    Settings settings;
};

} // namespace tendrio
