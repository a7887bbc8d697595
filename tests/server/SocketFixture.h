#pragma once

#include <thread>

#include <gmock/gmock.h>
#include <poll.h>

#include "platform/base/Files.h"
#include "platform/cloud/Client.h"
#include "platform/cloud/link/SocketTransport.h"
#include "platform/host/HeadlessHost.h"
#include "protocol/Messages.h"
#include "protocol/ValueJson.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/cloud/Outcomes.h"
#include "tests/support/cloud/RawConnection.h"
#include "tests/support/cloud/ServerProcess.h"

namespace tendrio::cloud {

/// Whether the other side has ended the connection on that socket, by what the system has seen of it, without
/// reading anything.
inline bool HasEnded(int socket) {
    pollfd watched{socket, POLLRDHUP, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLERR | POLLHUP | POLLRDHUP)) != 0;
}

/// Real clients on real sockets.
class SocketFixture : public testing::Test {
protected:
    std::unique_ptr<Client> NewClient(const std::string& url, const std::string& device,
                                      const std::filesystem::path& trusted = {}) {
        return std::make_unique<Client>(Settings::ForUrl(folder.Path() / device, url, trusted));
    }

    std::unique_ptr<Client> SignedIn(const std::string& url, const std::string& device) {
        auto client = NewClient(url, device);
        Await(client->Auth().SignInAnonymously());
        return client;
    }

    static std::string UidOf(Client& client) { return client.Auth().CurrentUser().value().uid; }

    /// Runs frames that are paced as a game's are, and no faster than real time, so that the clients' time-outs do not
    /// outrun the server. The bound only turns a hang into a failure.
    void RunUntil(const std::function<bool()>& condition) {
        constexpr std::chrono::milliseconds Frame(2);
        for (int framesLeft = 60'000; !condition(); --framesLeft) {
            if (framesLeft == 0) throw std::runtime_error("The condition never came true");
            std::this_thread::sleep_for(Frame);
            host.Step(1, std::chrono::duration<float>(Frame).count());
        }
    }

    template <class T>
    T Await(const Task<T>& task) {
        RunUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    template <class T>
    std::string Outcome(const Task<T>& call) {
        return OutcomeOf([&] { Await(call); });
    }

    TemporaryFolder folder;
    const std::string sqliteFile = folder.Path() / "server.sqlite";
    HeadlessHost host;
};

} // namespace tendrio::cloud
