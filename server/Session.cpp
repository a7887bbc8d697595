/*
 * Turns a client's messages into steps on a queue and runs them one at a time, on whichever thread
 * finds the queue idle. `Send` charges and parses a message and queues `Serve`, which answers at
 * once or hands a job to the storage through `Await`; the job's completion answers and resumes the
 * queue. `_mutex` guards the queue, the link and the allowance, and is released while a step or
 * job runs. Ending the connection nulls `_client` under it, which drops later answers.
 */
#include "server/Session.h"

#include <algorithm>

#include "platform/base/ScopeExit.h"
#include "protocol/Messages.h"
#include "protocol/ValueJson.h"
#include "server/Secrets.h"

namespace tendrio::server {
namespace {

// A request costs one unit of a connection's allowance, and more for its length and for the documents it has read.
constexpr double SentBytesPerUnit = 4 << 10;
constexpr double ReadBytesPerUnit = 16 << 10;
constexpr double UnitsPerSecond = 200;
// A drained allowance is full again after 2000 / 200 = 10 seconds.
constexpr double MaxAllowance = 2000;
constexpr std::size_t MaxWaitingSteps = 512;

Map Describe(const Account& account) {
    return {{"uid", account.uid}, {"createdAt", account.createdAt}};
}

/// `address` is the `AddressKey` of where the account is made from.
Value SignUp(Tables& tables, const std::string& address) {
    const Account account{NewUserId(), WallClock::Now(), address};
    // Made inside the job, so a job that runs again starts with a fresh secret. The tables get
    // only its hash.
    const std::string secret = NewSecret();
    tables.AddAccount(account, HashOfSecret(secret));
    Map result = Describe(account);
    result["secret"] = secret;
    return result;
}

Job SignIn(const std::string& secret) {
    return {Access::Read, [hash = HashOfSecret(secret)](Tables& tables) {
                const auto account = tables.FindAccount(hash);
                if (!account) throw CloudError(ErrorCode::Unauthenticated, "the server does not know this account");
                return Describe(*account);
            }};
}

} // namespace

// `_peer` is declared before `_client`, so the address is read before `client` is moved from.
// Swapping the two members would break that.
Session::Session(Channel channel, Storage& storage, Allowances& signUps, std::shared_ptr<Link> client)
    : _channel(channel),
      _storage(storage),
      _signUps(signUps),
      _peer{AddressKey(client->Address()), {}},
      _client(std::move(client)),
      _allowance(MaxAllowance),
      _allowanceTime(std::chrono::steady_clock::now()) {}

void Session::Send(std::string message) {
    if (IsRefusing()) return;
    // Charged before parsing, so malformed text costs too. Failing here closes at once, and
    // answers still owed are dropped.
    if (!Admit(message.size())) return Close();
    Value request;
    std::int64_t id = 0;
    try {
        request = protocol::FromJson(message);
        id = protocol::RequireInteger(request, "id");
    } catch (const CloudError&) {
        return Refuse("malformed request");
    }
    Enqueue([this, id, request = std::move(request)] { return Serve(id, request); });
}

bool Session::IsRefusing() {
    const std::lock_guard lock(_mutex);
    return _isRefusing;
}

void Session::Refuse(std::string reason) {
    std::unique_lock lock(_mutex);
    // Only the first refusal of an open connection gets a step. It queues behind earlier requests,
    // so their answers go out before the link closes.
    if (!_client || std::exchange(_isRefusing, true)) return;
    Push(std::move(lock), [this, reason = std::move(reason)] {
        End(reason);
        return Progress::Done;
    });
}

void Session::Close() {
    End(std::nullopt);
}

void Session::End(std::optional<std::string> refusal) {
    std::unique_lock lock(_mutex);
    if (!_client) return;
    // Whoever takes the link out ends the connection, and a later call finds null. So the
    // account's count is left once and `OnClosed` is queued once.
    const std::shared_ptr<Link> client = std::exchange(_client, nullptr);
    if (std::exchange(_isCounted, false)) _accountLinks->Leave(_peer.uid, _channel);
    if (refusal) {
        client->Refuse(std::move(*refusal));
    } else {
        client->Close();
    }
    Push(std::move(lock), [this] {
        OnClosed();
        return Progress::Done;
    });
}

void Session::Emit(std::int64_t listener, std::string_view eventJson) {
    SendToClient(protocol::EncodeEvent(listener, eventJson));
}

void Session::Enqueue(Step step) {
    std::unique_lock lock(_mutex);
    if (_client) Push(std::move(lock), std::move(step));
}

Session::Progress Session::Await(Job job, Storage::Completion then) {
    Job charged{job.access, [this, job = std::move(job)](Tables& tables) { return RunAndCharge(job, tables); }};
    // `self` keeps the session alive while the job is out. `then` comes before `RunSteps`, so the
    // next step starts after this outcome has been dealt with.
    _storage.Run(std::move(charged), [self = shared_from_this(), then = std::move(then)](Outcome outcome) {
        then(std::move(outcome));
        self->RunSteps();
    });
    return Progress::Waiting;
}

bool Session::Admit(std::size_t bytes) {
    const std::lock_guard lock(_mutex);
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> elapsed = now - std::exchange(_allowanceTime, now);
    // Refills for the time since the last message, up to the cap; the cost is then taken even from
    // a message that is refused. With 1000 units left, half a second adds 100 and an 8 KiB message
    // takes 1 + 2, which leaves 1097. Reads can push the balance below zero.
    _allowance = std::min(MaxAllowance, _allowance + std::max(0.0, elapsed.count()) * UnitsPerSecond);
    _allowance -= 1 + static_cast<double>(bytes) / SentBytesPerUnit;
    return _client && _allowance >= 0 && bytes <= protocol::MaxRequestBytes(_channel) &&
           _steps.size() < MaxWaitingSteps;
}

Value Session::RunAndCharge(const Job& job, Tables& tables) {
    // Charges what the job read when this scope ends, by a throw too: 160 KiB costs 10 units. The
    // braces below release `_mutex` first, since this takes it again.
    const ScopeExit charge([&, readBefore = tables.BytesRead()] {
        const std::lock_guard lock(_mutex);
        _allowance -= static_cast<double>(tables.BytesRead() - readBefore) / ReadBytesPerUnit;
    });
    {
        // Short requests that were admitted together may each turn out costly.
        const std::lock_guard lock(_mutex);
        if (_allowance < -MaxAllowance) throw CloudError(ErrorCode::Unavailable, "too much was asked at once");
    }
    return job.run(tables);
}

void Session::Push(std::unique_lock<std::mutex> lock, Step step) {
    _steps.push_back(std::move(step));
    // A running or waiting queue gets to the step by itself. Otherwise this thread becomes the
    // runner, and must unlock because `RunSteps` takes the same mutex.
    if (std::exchange(_isRunning, true)) return;
    lock.unlock();
    RunSteps();
}

void Session::RunSteps() {
    const auto keepAlive = shared_from_this();
    while (true) {
        std::unique_lock lock(_mutex);
        // Emptiness is checked and the flag cleared under one lock, so a step pushed meanwhile is
        // either seen here or starts a runner of its own.
        _isRunning = !_steps.empty();
        if (!_isRunning) return;
        const Step step = std::move(_steps.front());
        _steps.pop_front();
        lock.unlock();
        // `_isRunning` stays true while a job is out, so pushes only queue. The completion may
        // already be running steps on another thread.
        if (step() == Progress::Waiting) return;
    }
}

Session::Progress Session::Serve(std::int64_t id, const Value& request) {
    try {
        const std::string operation = protocol::RequireText(request, "op");
        if (operation == protocol::op::SignUp) {
            // A connection's second sign-in is refused before it costs its address a new account.
            if (!_hasTriedToAuthenticate && !_signUps.Take(_peer.address))
                throw CloudError(ErrorCode::ResourceExhausted,
                                 "too many accounts were made from here; try again later");
            return Authenticate(
                id, {Access::Write, [address = _peer.address](Tables& tables) { return SignUp(tables, address); }});
        }
        if (operation == protocol::op::SignIn)
            return Authenticate(id, SignIn(protocol::RequireText(request, "secret")));
        if (_peer.uid.empty()) throw CloudError(ErrorCode::Unauthenticated, "nobody is signed in");

        Response response = Handle(operation, request);
        if (Job* job = std::get_if<Job>(&response)) {
            return Await(std::move(*job), [this, id](const Outcome& outcome) { Reply(id, outcome); });
        }
        if (Continued* continued = std::get_if<Continued>(&response)) {
            return Await(std::move(continued->job),
                         [this, id, then = std::move(continued->then)](const Outcome& outcome) {
                             const Value* result = std::get_if<Value>(&outcome);
                             if (!result) return Reply(id, outcome);
                             // `Serve` may have returned by now, so its own catch cannot turn a
                             // refusal by `then` into an answer.
                             try {
                                 Reply(id, then(*result));
                             } catch (const CloudError& refusal) {
                                 Reply(id, refusal);
                             }
                         });
        }
        Reply(id, std::get<Value>(std::move(response)));
    } catch (const CloudError& refusal) {
        Reply(id, refusal);
    }
    return Progress::Done;
}

Session::Progress Session::Authenticate(std::int64_t id, Job job) {
    // The flag goes up before the outcome is known, so a failed sign-in uses up the connection's
    // one try as well.
    if (std::exchange(_hasTriedToAuthenticate, true))
        throw CloudError(ErrorCode::InvalidArgument, "a connection signs in once");
    return Await(std::move(job), [this, id](const Outcome& outcome) {
        const Value* account = std::get_if<Value>(&outcome);
        if (account && !Join((*account)["uid"].AsText().value())) {
            return Reply(id, CloudError(ErrorCode::ResourceExhausted, "this account has too many connections"));
        }
        Reply(id, outcome);
    });
}

bool Session::Join(const std::string& uid) {
    const std::lock_guard lock(_mutex);
    // Checked under the lock that `End` holds: joining after it had run would leave a count that
    // nobody takes back.
    if (!_client) return false;
    if (_accountLinks && !_accountLinks->Join(uid, _channel)) return false;
    _isCounted = _accountLinks != nullptr;
    _peer.uid = uid;
    _client->SignedIn();
    return true;
}

void Session::Reply(std::int64_t id, const Outcome& outcome) {
    const Value* result = std::get_if<Value>(&outcome);
    SendToClient(result ? protocol::EncodeAnswer(id, *result)
                        : protocol::EncodeFailure(id, std::get<CloudError>(outcome)));
}

void Session::SendToClient(std::string message) {
    const std::lock_guard lock(_mutex);
    if (_client) _client->Send(std::move(message));
}

} // namespace tendrio::server
