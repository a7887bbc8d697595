/*
 * Shows notices one at a time on a card. Each frame moves newly posted texts into the card's own
 * queue, whose front is the text on show; accepting drops that one and brings up the next, or
 * hides the card when the queue is empty.
 */
#include "scenes/game/NoticeCard.h"

#include "platform/base/Notices.h"
#include "platform/ui/Canvas.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {

void NoticeCard::OnCreate() {
    _widgets.accept->OnClick.Subscribe(*this, &NoticeCard::Dismiss);
    Present();
}

void NoticeCard::OnFrame() {
    const bool wasEmpty = _waiting.empty();
    for (std::string& text : Notices::Take()) _waiting.push_back(std::move(text));
    // Texts that arrive while one is showing just wait behind it. If two come in the same frame,
    // the first shows now and the second once the first is accepted.
    if (wasEmpty && !_waiting.empty()) Present();
}

void NoticeCard::Dismiss() {
    if (!_waiting.empty()) _waiting.pop_front();
    Present();
}

void NoticeCard::Present() {
    if (!_waiting.empty()) _widgets.message->SetText(_waiting.front());
    _widgets.shown->SetActive(!_waiting.empty());
}

NoticeCard& AddNoticeCard() {
    // Above the intro film, whose order is 32,767.
    constexpr int AboveAll = 40'100;
    RectTransform& canvas = Canvas::Create("Notices", AboveAll).Rt();
    RectTransform& shown = AddRect(canvas, "Notice");
    AddScrim(shown);
    RectTransform& card = AddPopupCard(shown, "Card", 372).Rt();
    AddIcon(card, "Icon", at::Top(0, 28, 44, 44), "Info", theme::Cyan);
    AddText(card, "Title", at::Row(88, 44), Localized("info_popup_header"), type::Title);
    Label& message = AddText(card, "Message", at::Row(136, 132, 32), "", type::Body.Sized(20));
    Button& accept = AddButton(card, "AcceptButton", at::BottomRow(metric::CardPadding, metric::ButtonHeight),
                               Tone::Gold, Localized("info_popup_accept"));
    // The component sits on the canvas, while Present switches the child, so hiding the card
    // leaves the component's own object active to take in further notices.
    return canvas.Add<NoticeCard>(NoticeCard::Widgets{.shown = shown.Owner(), .message = message, .accept = accept});
}

} // namespace tendrio::scenes
