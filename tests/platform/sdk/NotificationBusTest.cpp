/*
 * Tests desktop notifications over a private D-Bus daemon, with Peer objects on the same bus
 * playing the desktop and a stranger. The daemon's address goes into the environment before
 * anything connects, so the user's own session bus is left alone. The peers read and answer raw
 * messages, which shows what the notification code really sends. At the end the daemon is stopped
 * to check the case without a desktop.
 */
#include <future>

#include <dbus/dbus.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Strings.h"
#include "platform/sdk/notifications/NotificationBus.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {
namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

/// Another program on the bus, which may play the desktop.
class Peer {
public:
    // By default libdbus ends the whole process when a session bus goes away, which the test
    // brings about on purpose.
    Peer() { dbus_connection_set_exit_on_disconnect(_connection, false); }
    ~Peer() {
        // A private connection has to be closed by its owner before the last reference is dropped.
        dbus_connection_close(_connection);
        dbus_connection_unref(_connection);
    }

    void BecomeTheDesktop() { dbus_bus_request_name(_connection, Service, 0, nullptr); }

    Message AwaitCall(const char* method) {
        do {
            // Takes what has already arrived before it blocks for more. Messages other than the
            // awaited call are dropped, so calls have to be awaited in the order in which they are
            // sent.
            while (Message message{dbus_connection_pop_message(_connection), dbus_message_unref}) {
                if (dbus_message_is_method_call(message.get(), Service, method)) return message;
            }
        } while (dbus_connection_read_write(_connection, -1));
        throw std::runtime_error("The bus has gone");
    }

    /// Gives the title and the text of the next notification, which gets that number.
    std::string Accept(NotificationBus::Id id) {
        const Message call = AwaitCall("Notify");
        EXPECT_STREQ(dbus_message_get_signature(call.get()), "susssasa{sv}i");
        const char *app, *icon, *title, *text;
        NotificationBus::Id replaces;
        // Reads just the first five arguments. The strings belong to the message, so they are
        // copied into the result while call is still alive.
        dbus_message_get_args(call.get(), nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                              DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &title, DBUS_TYPE_STRING, &text,
                              DBUS_TYPE_INVALID);
        Send({dbus_message_new_method_return(call.get()), dbus_message_unref}, id);
        return std::string(title) + "|" + text;
    }

    void Click(NotificationBus::Id id) {
        Send({dbus_message_new_signal("/org/freedesktop/Notifications", Service, "ActionInvoked"), dbus_message_unref},
             id);
        // A round trip, so that the bus has passed the signal on.
        dbus_bus_name_has_owner(_connection, Service, nullptr);
    }

private:
    void Send(const Message& message, NotificationBus::Id id) {
        dbus_message_append_args(message.get(), DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(_connection, message.get(), nullptr);
        // Sending just puts the message in a queue; the flush writes it out, as no main loop runs
        // here to do so.
        dbus_connection_flush(_connection);
    }

    // Private, because libdbus would otherwise share one connection within the process, and the
    // impostor would be the desktop.
    DBusConnection* _connection = dbus_bus_get_private(DBUS_BUS_SESSION, nullptr);
};

TEST(NotificationBus, ShowsPlainTextAndBelievesOnlyTheDesktopAboutClicks) {
    ChildProcess daemon({"dbus-daemon", "--session", "--nofork", "--print-address"});
    setenv("DBUS_SESSION_BUS_ADDRESS", std::string(Trim(daemon.AwaitLine("unix:"))).c_str(), true);
    NotificationBus bus;
    Peer desktop, impostor;
    desktop.BecomeTheDesktop();

    // Show waits for the number in the reply, so the desktop has to answer from another thread.
    auto shown = std::async(std::launch::async, [&] { return desktop.Accept(7); });
    EXPECT_EQ(bus.Show("Broken \xFF", "<b>R&D", "icon.png"), 7);
    // The bad byte becomes a replacement character, as D-Bus strings must be valid UTF-8. In the
    // text, < and & are escaped so that the desktop shows them instead of reading markup.
    EXPECT_EQ(shown.get(), "Broken \uFFFD|&lt;b>R&amp;D");

    // The false click passes through the bus first. If it counted, 6 would be in the list by the
    // time 7 arrives.
    impostor.Click(6);
    desktop.Click(7);
    std::vector<NotificationBus::Id> clicks;
    while (clicks.empty()) clicks = bus.TakeClicks();
    EXPECT_THAT(clicks, testing::ElementsAre(7));
    bus.Withdraw(7);
    // This thread reads the call after Withdraw has returned and never answers it, so Withdraw
    // must not wait for a reply.
    desktop.AwaitCall("CloseNotification");

    daemon.Stop(SIGTERM);
    ExpectLog("This desktop shows no notifications");
    EXPECT_EQ(bus.Show("Title", "Text", "icon.png"), std::nullopt);
}

} // namespace
} // namespace tendrio
