/*
 * Talks to the desktop's notification service over one private session-bus connection, which is
 * opened on construction and may be null; the methods then do nothing or answer with nothing. Show
 * builds a Notify call, waits for the answer and notes who sent it. TakeClicks depends on that
 * name: it reads nothing until a Show has been answered, and then passes on the clicks that the
 * same sender reports. Messages sit in owning pointers, so early returns release them.
 */
#include "platform/sdk/notifications/NotificationBus.h"

#include <dbus/dbus.h>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace tendrio {
namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
constexpr const char* ClickSignal = "ActionInvoked";
// Show blocks its caller while it waits, so this bounds how long a hung service can hold up the
// game: two seconds.
constexpr int AnswerMilliseconds = 2000;

using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

Message Own(DBusMessage* message) {
    return {message, dbus_message_unref};
}

Message Call(const char* method) {
    return Own(dbus_message_new_method_call(Service, ObjectPath, Service, method));
}

void Disconnect(DBusConnection* connection) {
    // A private connection has to be closed before its last reference goes; libdbus does not do
    // that by itself.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

/// The library aborts the process over a text that is not valid UTF-8.
void AppendText(DBusMessageIter& arguments, std::string_view text) {
    const std::string valid = ToUtf8(ToUtf32(text));
    const char* characters = valid.c_str();
    dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &characters);
}

void AppendArray(DBusMessageIter& arguments, const char* itemType, std::initializer_list<const char*> texts) {
    DBusMessageIter items;
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, itemType, &items);
    for (const char* text : texts) AppendText(items, text);
    dbus_message_iter_close_container(&arguments, &items);
}

/// Desktops read a notification's body as markup.
std::string Escaped(std::string_view text) {
    // Ampersands go first, or the one in a fresh "&lt;" would be escaped again: "a<b" would end as
    // "a&amp;lt;b".
    return ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;");
}

// The service matches arguments by order and type, susssasa{sv}i, so even the empty hints have to
// be appended, and in this place.
Message NotifyCall(std::string_view title, std::string_view text, const std::filesystem::path& icon) {
    const NotificationBus::Id replacesNothing = 0;
    const std::int32_t usualLifetime = -1;

    Message call = Call("Notify");
    DBusMessageIter arguments;
    dbus_message_iter_init_append(call.get(), &arguments);
    AppendText(arguments, "Tendrio");
    dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UINT32, &replacesNothing);
    AppendText(arguments, icon.string());
    AppendText(arguments, title);
    AppendText(arguments, Escaped(text));
    // The action named "default" is a click on the notification itself.
    AppendArray(arguments, "s", {"default", "Tendrio"});
    AppendArray(arguments, "{sv}", {});
    dbus_message_iter_append_basic(&arguments, DBUS_TYPE_INT32, &usualLifetime);
    return call;
}

// Serves both the answer to Notify and the click signal, since each starts with the notification's
// number. Arguments after it, such as the action's name, are ignored.
std::optional<NotificationBus::Id> LeadingId(const Message& message) {
    NotificationBus::Id id = 0;
    if (!dbus_message_get_args(message.get(), nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) return std::nullopt;
    return id;
}

} // namespace

NotificationBus::NotificationBus() : _connection(dbus_bus_get_private(DBUS_BUS_SESSION, nullptr), Disconnect) {
    if (!_connection) return;
    // By default libdbus ends the whole process when a bus connection from this call is lost.
    dbus_connection_set_exit_on_disconnect(_connection.get(), false);
    const std::string clicks = fmt::format("type='signal',interface='{}',member='{}'", Service, ClickSignal);
    dbus_bus_add_match(_connection.get(), clicks.c_str(), nullptr);
}

std::optional<NotificationBus::Id> NotificationBus::Show(std::string_view title, std::string_view text,
                                                         const std::filesystem::path& icon) {
    const Message call = NotifyCall(title, text, icon);
    const Message answer = Own(_connection ? dbus_connection_send_with_reply_and_block(_connection.get(), call.get(),
                                                                                       AnswerMilliseconds, nullptr)
                                           : nullptr);
    if (!answer) {
        Log::Warning("[Notifications] This desktop shows no notifications.");
        return std::nullopt;
    }
    // This is the sender's unique name, in the style of ":1.42". Signals carry that name too, so
    // TakeClicks can compare the two directly.
    if (const char* sender = dbus_message_get_sender(answer.get())) _service = sender;
    return LeadingId(answer);
}

void NotificationBus::Withdraw(Id id) {
    if (!_connection) return;
    const Message call = Call("CloseNotification");
    dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(call.get(), true);
    dbus_connection_send(_connection.get(), call.get(), nullptr);
    // Sending merely queues the message; without the flush it could wait until the connection is
    // next used.
    dbus_connection_flush(_connection.get());
}

std::vector<NotificationBus::Id> NotificationBus::TakeClicks() {
    std::vector<Id> clicks;
    if (!_connection || _service.empty()) return clicks;
    dbus_connection_read_write(_connection.get(), 0);
    // Popping empties the queue of unrelated messages as well, so that they do not pile up between
    // calls.
    while (const Message message = Own(dbus_connection_pop_message(_connection.get()))) {
        if (!dbus_message_is_signal(message.get(), Service, ClickSignal)) continue;
        if (!dbus_message_has_sender(message.get(), _service.c_str())) continue;
        if (const auto id = LeadingId(message)) clicks.push_back(*id);
    }
    return clicks;
}

} // namespace tendrio
