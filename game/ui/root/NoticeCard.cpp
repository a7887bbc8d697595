/*
 * Moves new notices into a queue each frame and shows the front one until the player accepts it,
 * which drops it and brings up the next or hides the card.
 */
#include "game/ui/root/NoticeCard.h"

#include "game/ui/kit/Loc.h"

namespace tendrio::game {

std::string WordsOf(const Notice& notice) {
    return Loc::Format(Notices::KeyOf(notice.kind), notice.path, Notices::AsideName(notice));
}

void NoticeCard::OnCreate() {
    _widgets.accept->OnClick.Subscribe(*this, &NoticeCard::Dismiss);
    Present();
}

void NoticeCard::OnFrame() {
    const bool wasEmpty = _waiting.empty();
    for (Notice& notice : Notices::Take()) _waiting.push_back(std::move(notice));
    // If the queue already held something, its front is on the screen and has not changed.
    if (wasEmpty && !_waiting.empty()) Present();
}

void NoticeCard::Dismiss() {
    if (!_waiting.empty()) _waiting.pop_front();
    Present();
}

void NoticeCard::Present() {
    if (!_waiting.empty()) _widgets.message->SetText(WordsOf(_waiting.front()));
    _widgets.shown->SetActive(!_waiting.empty());
}

} // namespace tendrio::game
