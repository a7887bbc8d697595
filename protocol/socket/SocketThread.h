#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "protocol/Link.h"

namespace tendrio::protocol {

/// A thread that serves sockets. Stopping it closes the links that it was given and waits until they have ended.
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

    void Stop() {
        if (!_thread.joinable()) return;
        {
            const std::lock_guard lock(_mutex);
            for (const std::weak_ptr<Link>& link : _links) {
                if (const auto open = link.lock()) open->Close();
            }
        }
        _keepRunning.reset();
        _thread.join();
    }

private:
    void ForgetEndedLinks() {
        std::erase_if(_links, [](const std::weak_ptr<Link>& link) { return link.expired(); });
    }

    boost::asio::io_context _context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _keepRunning{_context.get_executor()};
    std::mutex _mutex;
    std::vector<std::weak_ptr<Link>> _links;
    std::thread _thread{[this] { _context.run(); }};
};

} // namespace tendrio::protocol
