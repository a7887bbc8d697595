/*
 * Runs a panel's one-time build, keeps its texts in the current locale and applies a font to its
 * labels.
 */
#include "game/ui/competition/CompetitionPanel.h"

#include <utility>

#include "game/ui/kit/Loc.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

void CompetitionPanel::EditorBuild() {
    // The flag is set before Build, so a nested call returns at once.
    if (std::exchange(_built, true)) return;
    Build();
    // Subscribed after Build, so that a locale change finds the texts already made.
    Loc::LocaleChanged().Subscribe(*this, &CompetitionPanel::ApplyLocalization);
}

void CompetitionPanel::SetFont(Font* font) {
    _font = font;
    if (!font) return;
    for (Label* label : Owner().GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        label->SetFont(font);
        label->SetStyle(FontStyle::Normal);
    }
}

void CompetitionPanel::OnCreate() {
    EditorBuild();
}

void CompetitionPanel::FillRoot() {
    Rt().Stretch().SetPivot(anchor::Center);
}

} // namespace tendrio::game
