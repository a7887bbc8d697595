#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "server/Allowances.h"
#include "server/net/AccountLinks.h"
#include "server/storage/Storage.h"

namespace tendrio::server {

/// Who is at the other end of a connection: where it connects from, and the account once it has signed in.
struct Peer {
    /// The `AddressKey` of where the connection comes from; empty for one inside the process.
    std::string address;
    std::string uid;
};

/// The server's side of one connection: it signs the player in, holds them to the limits, and answers their requests
/// one after another.
///
/// All its work is a queue of steps. They run one at a time, on whichever thread comes by, and the queue stands still
/// while a step waits for the database. So a subclass needs no lock, and a player always reads their own writes.
class Session : public Link, public std::enable_shared_from_this<Session> {
public:
    /// Takes a message from the client. One that is no request, too long or too many ends the connection.
    void Send(std::string message) final;
    void Close() final;

    /// Tells a listener of the client something. Any thread may call it.
    void Emit(std::int64_t listener, std::string_view eventJson);

    /// Before the first request: from then on signing in counts against the account's connections there.
    void CountIn(std::shared_ptr<AccountLinks> links) { _accountLinks = std::move(links); }

protected:
    enum class Progress { Done, Waiting };
    using Step = std::function<Progress()>;
    /// A job, and what the connection makes of its result before it answers: the job may run more than once, and
    /// `then` runs once, in the connection's turn, and may throw a `CloudError` to refuse the request.
    struct Continued {
        Job job;
        std::function<Value(Value)> then;
    };
    /// A request's result, or the job that gives it.
    using Response = std::variant<Value, Job, Continued>;

    /// The most listeners that a connection may hold.
    static constexpr std::size_t MaxListeners = 64;

    /// `signUps` is shared by all connections, and rations new accounts by address.
    Session(Channel channel, Storage& storage, Allowances& signUps, std::shared_ptr<Link> client);

    /// Answers a signed-in player's request, or throws a `CloudError`.
    virtual Response Handle(const std::string& operation, const Value& request) = 0;
    /// The last step.
    virtual void OnClosed() = 0;

    const std::string& Uid() const { return _peer.uid; }
    /// The `AddressKey` of the client, and who signed in on it.
    const Peer& Who() const { return _peer; }

    /// Does nothing once the connection has ended.
    void Enqueue(Step step);
    /// Ends a step: the next one runs when `then` has had the job's outcome.
    Progress Await(Job job, Storage::Completion then);

private:
    /// Answers what came before, and then ends the connection with the reason. What comes after is not read.
    void Refuse(std::string reason);
    bool IsRefusing();
    /// Closes the client's link, telling it why when it sent what is no request, and runs the last step.
    void End(std::optional<std::string> refusal);
    bool Admit(std::size_t bytes);
    Value RunAndCharge(const Job& job, Tables& tables);
    void Push(std::unique_lock<std::mutex> lock, Step step);
    void RunSteps();

    Progress Serve(std::int64_t id, const Value& request);
    Progress Authenticate(std::int64_t id, Job job);
    void Reply(std::int64_t id, const Outcome& outcome);
    /// False when the account has too many connections already, or this one has ended.
    bool Join(const std::string& uid);
    void SendToClient(std::string message);

    const Channel _channel;
    Storage& _storage;
    Allowances& _signUps;
    Peer _peer;
    bool _hasTriedToAuthenticate = false;
    std::shared_ptr<AccountLinks> _accountLinks;

    std::mutex _mutex;
    std::shared_ptr<Link> _client; // Null once the connection has ended.
    std::deque<Step> _steps;
    bool _isRunning = false;
    bool _isRefusing = false;
    bool _isCounted = false;
    double _allowance;
    /// By the steady clock, which no change of the calendar moves.
    std::chrono::steady_clock::time_point _allowanceTime;
};

} // namespace tendrio::server
