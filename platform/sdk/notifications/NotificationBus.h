#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;

namespace tendrio {

/// The desktop's notification service, org.freedesktop.Notifications on the session bus. Without one, nothing shows.
class NotificationBus {
public:
    /// The service's own number for a notification.
    using Id = std::uint32_t;

    NotificationBus();

    /// Both texts are plain. None, with a warning, when the desktop would not show it.
    std::optional<Id> Show(std::string_view title, std::string_view text, const std::filesystem::path& icon);
    void Withdraw(Id id);
    /// What the user has clicked since the last call, possibly in other programs' notifications too. It never waits.
    std::vector<Id> TakeClicks();

private:
    std::unique_ptr<DBusConnection, void (*)(DBusConnection*)> _connection;
    /// The bus name of whoever showed our last notification. Nobody else is believed about clicks.
    std::string _service;
};

} // namespace tendrio
