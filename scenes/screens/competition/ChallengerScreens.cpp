// The challenger cards build themselves. What is added here they adopt, so that they match the other screens.

#include "game/ui/competition/challenger/ChallengerResultView.h"
#include "game/ui/competition/challenger/ChallengerUnlockView.h"
#include "game/ui/competition/challenger/ChallengerView.h"
#include "platform/scene/Resources.h"
#include "platform/video/VideoClip.h"
#include "scenes/screens/competition/CompetitionScreens.h"
#include "scenes/screens/competition/DuelPictures.h"

namespace tendrio::scenes {
namespace {

// `side` picks the tone and also mirrors the plate: the player's hero sits at the left with its
// words aligned left, the rival's at the right with its words aligned right. Both go through the
// same lines, so a change to one plate's layout reaches the other.
void AddLobbyPlate(RectTransform& lobby, std::string name, float top, Side side) {
    constexpr float HeroRoom = 108, Margin = 20;
    const bool heroLeft = side == Side::Player;
    RectTransform& plate = AddTile(lobby, std::move(name), at::Top(0, top, 371, 104), ToneOf(side)).Rt();
    AddDuelist(plate, "Duelist", (heroLeft ? at::Left : at::Right)(Margin, 0, 76, 76), side);

    // HeroRoom is the margin of 20, the hero's 76 and a gap of 12. On a plate 104 high,
    // between(20, 46) gives the name 20 to 58, and between(58, 20) gives the line under it 58 to
    // 84.
    const auto between = [&](float fromTop, float fromBottom) {
        return at::Fill(heroLeft ? HeroRoom : Margin, fromTop, heroLeft ? Margin : HeroRoom, fromBottom);
    };
    const TextAlignment alignment = heroLeft ? TextAlignment::Left : TextAlignment::Right;
    AddText(plate, "Name", between(20, 46), "", type::Heading.Sized(26).Aligned(alignment).HoldsAnyName());
    AddText(plate, "Best", between(58, 20), "", type::Value.Sized(17).In(theme::Soft).Aligned(alignment));
}

/// The card looks for the two labels among its own children, so they lie over the tile and not in it.
void AddResultRow(RectTransform& card, const std::string& whose, float top, Side side) {
    // The prefix makes the names, so "My" gives MyTile, MyName and MyScore. The tile goes in
    // before the labels, which keeps them on top of it.
    RectTransform& tile = AddTile(card, whose + "Tile", at::Row(top, 92), ToneOf(side)).Rt();
    AddDuelist(tile, "Duelist", at::Left(20, 0, 68, 68), side);
    AddText(card, whose + "Name", at::TopLeft(128, top + 12, 248, 26), "",
            type::Heading.Sized(17).In(theme::Soft).Left().HoldsAnyName());
    AddText(card, whose + "Score", at::TopLeft(128, top + 34, 248, 48), "", type::Score.Sized(36).Left());
}

} // namespace

game::ChallengerView& AddChallengerLobby(RectTransform& overlay) {
    RectTransform& lobby = AddPanel(overlay, "ChallengerPanel");
    // Glow and rays share a centre at 386 (126 + 260 and 146 + 240). That is midway between the
    // plates, as the first ends at 330 and the second starts at 442; move a plate and these have
    // to move too.
    AddGlow(lobby, "Glow", at::Top(0, 126, 520, 520), theme::Violet.WithAlpha(0.3f));
    AddRays(lobby, "Rays", at::Top(0, 146, 480, 480), theme::Violet.WithAlpha(0.22f));
    AddLobbyPlate(lobby, "MyPlate", 226, Side::Player);
    AddLobbyPlate(lobby, "TheirPlate", 442, Side::Rival);
    AddStatusButton(lobby, "FindButton", at::Top(0, 626, 300, 80), 27);
    AddIconButton(lobby, "CloseButton", at::Top(161, 36, 48, 48), "Close");
    // The view is added last, when the children it adopts are in place.
    return lobby.Add<game::ChallengerView>();
}

game::ChallengerUnlockView& AddChallengerUnlock(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "ChallengerUnlockPanel");
    AddCurrencyPill(panel, "GemCounter", at::TopLeft(22, 22, 132, 44), GemSprite());
    AddCloseButton(panel);
    AddPriceButton(panel, "UnlockButton", at::BottomRow(metric::CardPadding, metric::ButtonHeight), Tone::Gold, "",
                   GemSprite());
    AddText(panel, "Title", at::Row(478, 42), Localized("challengermode"), type::Title);
    AddText(panel, "Pitch", at::Row(518, 30), Localized("challenger_pitch"), type::Body.In(theme::Dim));

    auto& view = panel.Add<game::ChallengerUnlockView>(game::ChallengerUnlockView::Settings{
        .previewClip = Resources::Load<VideoClip>("Video/ChallengerPreview"), .gemSprite = GemSprite()});
    // "Preview" is not among the children added above but comes from this build, so the rim can be
    // added only after it.
    view.EditorBuild();
    AddRim(RectTransform::Of(*panel.Owner().Find("Preview")), theme::Rim.WithAlpha(1), 8);
    return view;
}

game::ChallengerResultView& AddChallengerResult(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "ChallengerResultPanel");
    // The view is handed no references, so the names "Won" and "Lost" are its only link to this
    // art.
    AddOutcomeArt(panel, at::Top(0, -28, 124, 124));
    AddResultRow(panel, "My", 224, Side::Player);
    AddResultRow(panel, "Their", 328, Side::Rival);
    AddButton(panel, "ContinueButton", at::BottomRow(metric::CardPadding + 8, 72), Tone::Gold, "", "Play");
    return panel.Add<game::ChallengerResultView>();
}

} // namespace tendrio::scenes
