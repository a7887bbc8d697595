#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "protocol/Link.h"

namespace tendrio::protocol {

/// A thread that serves sockets. Stopping it closes the links that it was given and waits until they have ended, and
/// for those whose output the system still holds, a second at most.
class SocketThread {
public:
    ~SocketThread() { Stop(); }

    boost::asio::io_context& Context() { return _context; }

    template <class SocketLink, class... Arguments>
    std::shared_ptr<Link> Start(Arguments&&... arguments) {
        const auto link = std::make_shared<SocketLink>(std::forward<Arguments>(arguments)...);
        boost::asio::post(_context, [link] { link->Begin(); });
        const std::lock_guard lock(_mutex);
        if (_links.size() == _links.capacity()) ForgetEndedLinks();
        _links.push_back(link);
        return link;
    }

    std::size_t CountLinks() {
        const std::lock_guard lock(_mutex);
        ForgetEndedLinks();
        return _links.size();
    }

    void Stop() { StopAll({this, 1}); }

    /// Stops them all at once, so that a stop takes as long for many threads as for one.
    static void StopAll(std::span<SocketThread> threads) {
        for (SocketThread& thread : threads) thread.BeginStopping();
        for (SocketThread& thread : threads) thread.FinishStopping();
    }

private:
    /// A link whose output the system still holds lingers after its end, to let a player read what is left. Once the
    /// server is stopping, nobody waits for a player for longer than this.
    static constexpr std::chrono::seconds LingerWhileStopping{1};
    static constexpr std::chrono::milliseconds StopCheckInterval{50};

    void BeginStopping() {
        if (!_thread.joinable()) return;
        CloseLinks();
        _keepRunning.reset();
        _resetLingeringAt = std::chrono::steady_clock::now() + LingerWhileStopping;
    }

    /// The thread ends once its links have. Closing a lingering link again resets it.
    void FinishStopping() {
        if (!_thread.joinable()) return;
        while (!_context.stopped()) {
            std::this_thread::sleep_for(StopCheckInterval);
            if (std::chrono::steady_clock::now() >= _resetLingeringAt) CloseLinks();
        }
        _thread.join();
    }

    void CloseLinks() {
        const std::lock_guard lock(_mutex);
        for (const std::weak_ptr<Link>& link : _links) {
            if (const auto open = link.lock()) open->Close();
        }
    }

    void ForgetEndedLinks() {
        std::erase_if(_links, [](const std::weak_ptr<Link>& link) { return link.expired(); });
    }

    boost::asio::io_context _context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _keepRunning{_context.get_executor()};
    std::mutex _mutex;
    std::vector<std::weak_ptr<Link>> _links;
    std::chrono::steady_clock::time_point _resetLingeringAt;
    std::thread _thread{[this] { _context.run(); }};
};

} // namespace tendrio::protocol
