#pragma once

#include <memory>
#include <string>

#include "game/core/services/Leaderboard.h"
#include "game/ui/kit/Theme.h"
#include "platform/ui/controls/Button.h"

namespace tendrio::game {

/// How the rows of a board look and arrive. Distances are design units, times are seconds.
struct BoardStyle {
    std::shared_ptr<Sprite> rowSprite;
    std::shared_ptr<Sprite> rowSpriteSelf;
    std::shared_ptr<Sprite> pinBackdropSprite;
    std::shared_ptr<Sprite> editIconSprite;
    Color pinBackdropColor{0.012f, 0.02f, 0.071f, 0.96f};
    Color rowInk = theme::Ink;
    Color selfInk = theme::Gold;
    Color challengeFill = theme::Pink;
    Color challengeInk = theme::Ink;

    bool juice = true;
    float rowStagger = 0.022f;
    float rowSlide = 18;
    float rowIn = 0.24f;
};

/// One line of a board: rank, flag, name and score, with the buttons that its entry earns.
struct BoardRow {
    /// In design units: the slot that a row takes in its list, and how much of that is drawn.
    static constexpr float RowH = 29, RowDrawnH = 25.5f;
    static constexpr float SelfRowH = 38, SelfRowDrawnH = 33.5f;

    RectTransform& rect;
    Button* editName = nullptr;
    Button* challenge = nullptr;
};

/// Which rows get a "VS" pill, given that their player has a ghost.
struct ChallengeOffer {
    bool enabled = false;
    bool includesSelf = false;
};

/// A row that hangs from the top of `parent` and is as wide, in canvas units.
BoardRow BuildRow(std::string name, RectTransform& parent, const LeaderboardEntry& entry, const BoardStyle& style,
                  ChallengeOffer offer);

/// The top of a row's slot below the top of its list, in design units. `selfIndex` is -1 without an own row.
constexpr float GetRowY(int index, int selfIndex) {
    const bool belowSelf = selfIndex >= 0 && index > selfIndex;
    return static_cast<float>(index) * BoardRow::RowH + (belowSelf ? BoardRow::SelfRowH - BoardRow::RowH : 0);
}

} // namespace tendrio::game
