#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/cloud/Listener.h"
#include "platform/cloud/Vocabulary.h"
#include "platform/cloud/link/Backoff.h"
#include "protocol/Link.h"

namespace tendrio::cloud {

/// One channel to the server, across any number of links. It signs in on each new link, matches answers to requests,
/// and keeps listeners listening. Time is counted in frames that ran, so a minimised game times nothing out.
///
/// A request opens a link when there is none and fails with it; listeners open one again after a back-off.
class Connection : public Tracked {
public:
    /// A stranger has no account yet, and can only ask for one.
    enum class Caller { Player, Stranger };

    Connection(protocol::Endpoint& server, protocol::Channel channel, Caller caller = Caller::Player);
    ~Connection();

    /// Ends the present link. Without a secret a player's requests are `Unauthenticated`.
    void SetSecret(std::optional<std::string> secret);

    Task<Value> Request(std::string_view operation, Map arguments);
    /// The same, where the answer holds nothing.
    Task<> Command(std::string_view operation, Map arguments);
    /// Only on the present link, and with no interest in the answer.
    void Notify(std::string_view operation, Map arguments);

    std::int64_t AddListener(Listener& listener);
    void RemoveListener(std::int64_t id);

    /// Grows with each link on which the server has accepted the secret.
    int SignInCount() const { return _signInCount; }

    /// Raised on a new link, ahead of the requests that waited for it.
    Event<> Opened;
    /// The server has taken the present link: its secret, or, from a stranger, its first request.
    Event<> Established;
    /// A link that the server had taken has ended, whoever ended it. The tries to link again that fail meanwhile are
    /// part of the same loss.
    Event<> Lost;
    Event<> SecretRejected;

private:
    class Inbox;

    struct Pending {
        std::int64_t id;
        std::string message;
        CompletionSource<Value> answer;
        double deadline;
    };

    bool HasWork() const;
    bool MayOpen() const { return _secret || _caller == Caller::Stranger; }
    void EnsureSupervised();
    Task<> Supervise();
    void OpenIfDue();
    void Open();
    void Drop(const CloudError& reason);
    /// When the answer to a request of so many bytes is due, that goes out on the present link after those before it.
    double DueAfterSending(std::size_t bytes);
    /// So many bytes of a message have come, which is not whole yet: the deadlines move on as they would for a request
    /// of that size, but never past the time-out from now.
    void HearProgress(std::size_t bytes);
    void SendListen(std::int64_t id, const Listener& listener);

    void Receive(const Value& message);
    void FinishSignIn(const std::optional<CloudError>& failure);
    /// Whether the present link is established only now.
    bool Establish() { return !std::exchange(_established, true); }

    protocol::Endpoint& _server;
    const protocol::Channel _channel;
    const Caller _caller;
    std::optional<std::string> _secret;

    std::shared_ptr<protocol::Link> _link;
    /// The server has taken the present link.
    bool _established = false;
    /// Tells the present link's messages from those that an earlier one had on their way.
    int _linkNumber = 0;
    int _signInCount = 0;
    std::int64_t _lastId = 0;
    std::int64_t _signInId = 0;
    std::deque<Pending> _pending;
    std::map<std::int64_t, Listener*> _listeners;

    Task<> _supervision = CompletedTask();
    double _clock = 0;
    double _requestsMayOpenAt = 0;
    /// When what the present link was given has gone out, at the least pace.
    double _sentBy = 0;
    double _listenersMayOpenAt = 0;
    Backoff _backoff;
};

} // namespace tendrio::cloud
