#include "scenes/game/Notices.h"

#include "platform/ui/Canvas.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {

game::NoticeCard& AddNoticeCard() {
    // Above the intro film, whose order is 32,767.
    constexpr int AboveAll = 40'100;
    // What a message that names a deep folder needs, and the card still fits a phone's screen.
    constexpr float MostExtraHeight = 240;
    RectTransform& canvas = Canvas::Create("Notices", AboveAll).Rt();
    RectTransform& shown = AddRect(canvas, "Notice");
    AddScrim(shown);
    RectTransform& card = AddPopupCard(shown, "Card", 372).Rt();
    AddIcon(card, "Icon", at::Top(0, 28, 44, 44), "Info", theme::Cyan);
    AddText(card, "Title", at::Row(88, 44), Localized("info_popup_header"), type::Title);
    Label& message = AddText(card, "Message", at::Row(136, 132, 32), "", type::Body.Sized(20));
    GrowWithText(card, message, MostExtraHeight);
    Button& accept = AddButton(card, "AcceptButton", at::BottomRow(metric::CardPadding, metric::ButtonHeight),
                               Tone::Gold, Localized("info_popup_accept"));
    return canvas.Add<game::NoticeCard>(
        game::NoticeCard::Widgets{.shown = shown.Owner(), .message = message, .accept = accept});
}

} // namespace tendrio::scenes
