/*
 * Queues jobs for the database and hands what became of each to its completion. Run puts an order
 * in the read or write queue; ServeReads and ServeWrites take orders out under the one mutex and
 * work on them with it released. Jobs, commits, settling and polling reach their connection
 * through Use, which opens a missing one and drops one whose work throws. A batch of writes passes
 * through CommitTogether: begin, run the jobs, commit, tell the change handler, then call the
 * completions.
 */
#include "server/storage/Storage.h"

#include <future>
#include <utility>

#include "platform/base/Log.h"

namespace tendrio::server {
namespace {

// A batch that fails is lost as a whole, and none of it is answered before its commit, so this
// bounds both. If 600 writes are waiting, the commits take 256, 256 and 88.
constexpr std::size_t MaxWritesPerCommit = 256;

Outcome Lost() {
    return CloudError(ErrorCode::Unavailable, "the server cannot reach its database");
}

// Only a refusal becomes an outcome here, so the other jobs of a transaction go on. Any other
// exception passes up to Use, which gives up the connection.
Outcome Attempt(const Job& job, Tables& tables) {
    try {
        return job.run(tables);
    } catch (const CloudError& refusal) {
        return refusal;
    }
}

} // namespace

Storage::Storage(std::string database, int readerThreads, ChangeHandler onChange, StorageBounds bounds)
    : _database(std::move(database)),
      _onChange(std::move(onChange)),
      _bounds(bounds),
      _isThreaded(readerThreads > 0),
      _writer(OpenDatabase(_database)) {
    _writer->BeginWriting();
    Tables(*_writer).CreateMissing();
    _writer->Run("COMMIT");

    if (_isThreaded) _threads.emplace_back(&Storage::ServeWrites, this);
    for (int reader = 0; reader < readerThreads; ++reader) _threads.emplace_back(&Storage::ServeReads, this);
}

Storage::~Storage() {
    {
        // Set under the mutex, so that no thread can find the flag unset, miss the wake-up and
        // then sleep on.
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _reads.wake.notify_all();
    _writes.wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void Storage::Run(Job job, Completion done) {
    if (!_isThreaded) {
        if (job.access == Access::Read) return done(Read(_writer, job));
        // Nothing comes later to wait for.
        CommitTogether({{std::move(job), std::move(done)}});
        return Settle();
    }

    std::unique_lock lock(_mutex);
    if (_isStopping) {
        // Released first, since a completion that calls Run again would lock the same mutex twice.
        lock.unlock();
        return done(CloudError(ErrorCode::Unavailable, "the server is shutting down"));
    }
    Queue& queue = job.access == Access::Read ? _reads : _writes;
    queue.orders.push_back({std::move(job), std::move(done)});
    queue.wake.notify_one();
}

// With threads, a write must not be awaited on the writer thread, say from a completion: that
// thread would wait for itself.
Value Storage::RunAndWait(Job job) {
    // Shared, because std::function needs a callable that can be copied, and a promise cannot be.
    const auto promise = std::make_shared<std::promise<Outcome>>();
    Run(std::move(job), [promise](Outcome outcome) { promise->set_value(std::move(outcome)); });
    Outcome outcome = promise->get_future().get();
    if (const auto* error = std::get_if<CloudError>(&outcome)) throw *error;
    return std::get<Value>(std::move(outcome));
}

void Storage::ServeReads() {
    Connection connection;
    while (true) {
        std::unique_lock lock(_mutex);
        _reads.wake.wait(lock, [this] { return _isStopping || !_reads.orders.empty(); });
        // Stopping alone does not end the thread; orders still in the queue are served first.
        if (_reads.orders.empty()) return;
        const Order order = std::move(_reads.orders.front());
        _reads.orders.pop_front();
        lock.unlock();
        order.done(Read(connection, order.job));
    }
}

void Storage::ServeWrites() {
    constexpr std::chrono::milliseconds ReconnectInterval(500);
    while (true) {
        // Without a connection the loop comes round every 500 ms, and ReportForeignChanges then
        // tries to open one.
        const auto pollInterval = _writer ? _writer->Dialect().pollInterval : ReconnectInterval;
        std::unique_lock lock(_mutex);
        _writes.wake.wait_for(lock, pollInterval, [this] { return _isStopping || !_writes.orders.empty(); });
        if (_isStopping && _writes.orders.empty()) return Settle();
        // Noted before the queue is drained: it holds only when the wait ran out with no write to
        // do.
        const bool isQuiet = _writes.orders.empty();
        std::vector<Order> orders;
        for (; !_writes.orders.empty() && orders.size() < MaxWritesPerCommit; _writes.orders.pop_front()) {
            orders.push_back(std::move(_writes.orders.front()));
        }
        lock.unlock();
        if (!orders.empty()) CommitTogether(orders);
        if (isQuiet) Settle();
        ReportForeignChanges();
    }
}

Outcome Storage::Read(Connection& connection, const Job& job) {
    Outcome outcome;
    const bool isDone = UseWithRetry(connection, [&](SqlConnection& sql) {
        Tables tables(sql, _bounds);
        // A retry runs the job again with fresh Tables and overwrites the outcome.
        outcome = Attempt(job, tables);
    });
    return isDone ? std::move(outcome) : Lost();
}

void Storage::CommitTogether(const std::vector<Order>& orders) {
    std::vector<Outcome> outcomes;
    Changes changes;
    const auto runAndCommit = [&](SqlConnection& sql) {
        Tables tables(sql, _bounds);
        // Outcomes line up with the orders by index. If a job throws there are fewer of them, but
        // then the batch is not durable and none is read.
        for (const Order& order : orders) outcomes.push_back(Attempt(order.job, tables));
        sql.Run("COMMIT");
        changes.paths = tables.TakeAnnounced();
    };
    // A commit that fails may still have happened, so only the beginning is tried twice.
    const bool isDurable = UseWithRetry(_writer, &SqlConnection::BeginWriting) && Use(_writer, runAndCommit);
    _isUnsettled = _isUnsettled || isDurable;

    // After a failed commit the changes are empty, as the paths are taken only once COMMIT has
    // returned.
    _onChange(changes);
    for (std::size_t index = 0; index < orders.size(); ++index) {
        orders[index].done(isDurable ? std::move(outcomes[index]) : Lost());
    }
}

void Storage::Settle() {
    if (!_isUnsettled) return;
    bool isSettled = false;
    Use(_writer, [&](SqlConnection& sql) { isSettled = sql.Settle(); });
    // A reader held it back, or the database failed: the next quiet moment tries again.
    _isUnsettled = !isSettled;
}

void Storage::ReportForeignChanges() {
    Changes changes;
    if (Use(_writer, [&](SqlConnection& sql) { changes = sql.TakeForeignChanges(); })) _onChange(changes);
}

bool Storage::Use(Connection& connection, const std::function<void(SqlConnection&)>& work) {
    try {
        if (!connection) connection = OpenDatabase(_database);
        work(*connection);
        if (_isLost.exchange(false)) Log::Info("[Server] The database answers again.");
        return true;
    } catch (const std::exception& error) {
        // The flag is shared by all connections, so an outage is logged at its first failure and
        // not for each job.
        if (!_isLost.exchange(true)) Log::Warning("[Server] The database failed: {}", error.what());
        connection.reset(); // Which rolls back.
        return false;
    }
}

bool Storage::UseWithRetry(Connection& connection, const std::function<void(SqlConnection&)>& work) {
    // A connection that lay idle while the database restarted shows that it is dead only when it is used.
    const bool mayBeStale = connection != nullptr;
    return Use(connection, work) || (mayBeStale && Use(connection, work));
}

} // namespace tendrio::server
