#pragma once

#include "platform/ui/UiComponent.h"

namespace tendrio {
class Font;
}

namespace tendrio::game {

/// A view that puts itself together: it takes the widgets that its element has under the agreed names and builds, or
/// does without, the rest. That happens once, when it wakes or is first used. Its texts follow the locale.
class CompetitionPanel : public UiComponent {
public:
    /// Only the first call does anything.
    void EditorBuild();
    /// Replaces the font of every text of the panel, and of those that it builds later. None changes no text.
    void SetFont(Font* font);

protected:
    void OnCreate() override;
    virtual void Build() = 0;
    virtual void ApplyLocalization() = 0;

    void FillRoot();
    Font* OwnFont() const { return _font; }

private:
    Font* _font = nullptr;
    bool _built = false;
};

} // namespace tendrio::game
