/*
 * Keeps notifications in two lists, scheduled and delivered, and moves them along by polling. Once
 * Initialize has subscribed it, Poll runs in the input phase and while the application dozes,
 * delivers what is due and then reads clicks from the desktop. A click takes the entry off the
 * delivered list and leaves its notification as the last response, which QueryLastResponded hands
 * out.
 */
#include "platform/sdk/notifications/DesktopNotifications.h"

#include <algorithm>

#include "platform/async/Waits.h"
#include "platform/base/Files.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"
#include "platform/scene/Application.h"

namespace tendrio {
namespace {

using Entry = DesktopNotifications::Entry;

std::optional<Entry> Take(std::vector<Entry>& entries, const auto& matches) {
    const auto found = std::ranges::find_if(entries, matches);
    if (found == entries.end()) return std::nullopt;
    // Moved out first, since erasing ends the element that found points to.
    Entry entry = std::move(*found);
    entries.erase(found);
    return entry;
}

auto Identified(int identifier) {
    return [identifier](const Entry& entry) { return entry.notification.Identifier == identifier; };
}

bool IsDue(const Entry& entry) {
    // A time already past counts as due, so such a notification goes out at the next poll.
    return entry.delivery.FireTime <= WallClock::Now();
}

} // namespace

DesktopNotifications& DesktopNotifications::Instance() {
    return ProcessState<DesktopNotifications>();
}

DesktopNotifications::~DesktopNotifications() {
    // Nobody would hear a click on them.
    for (const Entry& entry : _delivered) Withdraw(entry);
}

void DesktopNotifications::Initialize(const NotificationChannel&) {
    // A second call must not subscribe Poll again.
    if (std::exchange(_initialized, true)) return;
    Application::Get().Dozing.Subscribe(*this, &DesktopNotifications::Poll);
    Application::Get().On(FramePhase::Input).Subscribe(*this, &DesktopNotifications::Poll);
}

Task<bool> DesktopNotifications::RequestPermission() {
    co_await NextFrame();
    script.permitted = script.grantsOnRequest;
    co_return script.permitted;
}

void DesktopNotifications::Send(Notification notification, NotificationDelivery delivery) {
    // From here on each entry has an identifier, which the other methods read without a check.
    if (!notification.Identifier) notification.Identifier = --_lastOwnIdentifier;
    // Sending an identifier again replaces the one still waiting. One already delivered stays up
    // until its successor is delivered.
    std::erase_if(_scheduled, Identified(*notification.Identifier));
    _scheduled.push_back({std::move(notification), std::move(delivery), std::nullopt});
}

void DesktopNotifications::CancelAllDelivered() {
    // The desktop may have restored the window over a click that has not been read yet.
    if (const auto clicked = TakeDesktopClick()) Respond(*clicked);
    // The list is emptied before the entries are withdrawn.
    for (const Entry& entry : std::exchange(_delivered, {})) Withdraw(entry);
}

Task<std::optional<Notification>> DesktopNotifications::QueryLastResponded() {
    co_await NextFrame();
    if (script.queriesToFail > 0) {
        --script.queriesToFail;
        throw std::runtime_error("The notifications cannot be queried");
    }
    // A response is normally handed out once, and the next query finds nothing. The script can
    // make it repeat.
    co_return script.repeatsLastResponse ? _responded : std::exchange(_responded, std::nullopt);
}

void DesktopNotifications::Click(int identifier) {
    // An unknown or already answered identifier does not bring the window forward.
    if (Respond(identifier)) Application::Get().RequestForeground();
}

void DesktopNotifications::Poll() {
    while (auto due = Take(_scheduled, IsDue)) Deliver(std::move(*due));
    if (const auto clicked = TakeDesktopClick()) Click(*clicked);
}

void DesktopNotifications::Deliver(Entry entry) {
    const Notification& notification = entry.notification;
    // Poll has already taken the entry off the schedule, so a notification stopped here is dropped
    // and not tried again later.
    if (!HasPermission() || !(Application::Get().IsPaused() || notification.ShowInForeground)) return;

    // Keeps at most one delivered entry for an identifier. It comes after the check above, so a
    // dropped notification leaves the earlier one standing.
    if (const auto replaced = Take(_delivered, Identified(*notification.Identifier))) Withdraw(*replaced);
    if (Device::IsDesktop()) {
        // The bus is made with the first notification that is shown on a desktop.
        if (!_bus) _bus.emplace();
        entry.shownAs = _bus->Show(notification.Title, notification.Text, ContentPath("icon.png"));
    }
    _delivered.push_back(std::move(entry));
}

std::optional<int> DesktopNotifications::TakeDesktopClick() {
    if (!_bus) return std::nullopt;
    for (const NotificationBus::Id clicked : _bus->TakeClicks()) {
        // A click on a notification that has since been replaced or withdrawn matches no entry and
        // is passed over.
        const auto entry = std::ranges::find(_delivered, clicked, &Entry::shownAs);
        if (entry != _delivered.end()) return entry->notification.Identifier;
    }
    return std::nullopt;
}

bool DesktopNotifications::Respond(int identifier) {
    // Taking the entry off the list makes a second response to it return false.
    const auto entry = Take(_delivered, Identified(identifier));
    if (!entry) return false;
    Withdraw(*entry);
    _responded = entry->notification;
    return true;
}

void DesktopNotifications::Withdraw(const Entry& entry) {
    // A value in shownAs means that Deliver has made the bus, so it can be used without a check.
    if (entry.shownAs) _bus->Withdraw(*entry.shownAs);
}

} // namespace tendrio
