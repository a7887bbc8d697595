#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include "server/storage/Tables.h"

namespace tendrio::server {

enum class Access { Read, Write };

/// A piece of work on the database. It may refuse by throwing a `CloudError`, but only before it has written
/// anything: it shares its transaction with others.
struct Job {
    Access access = Access::Read;
    std::function<Value(Tables&)> run;
};

using Outcome = std::variant<Value, CloudError>;

/// Runs jobs on the database, away from the threads that serve sockets.
///
/// Reads go to a pool of threads. Writes go in order to one thread, which commits all that are waiting together, so
/// that one flush to disk serves many players; none is reported before it is durable, and all are settled once no more
/// come for a poll interval, and when it stops. While the database is lost, jobs
/// end as `Unavailable`, and each one tries to connect again.
class Storage {
public:
    using Completion = std::function<void(Outcome)>;
    using ChangeHandler = std::function<void(const Changes&)>;

    /// `database` is a SQLite file or a "postgresql://" URL; throws `SqlError` when it cannot be opened. With no reader
    /// threads there are no threads at all, and each job runs inside `Run`. Its jobs' `Tables` hold `bounds`.
    Storage(
        std::string database, int readerThreads, ChangeHandler onChange = [](const Changes&) {},
        StorageBounds bounds = {});
    /// Finishes the jobs that are waiting.
    ~Storage();

    /// `done` is called once, on any thread.
    void Run(Job job, Completion done);
    /// Blocks, and throws the job's error.
    Value RunAndWait(Job job);

private:
    struct Order {
        Job job;
        Completion done;
    };

    struct Queue {
        std::deque<Order> orders;
        std::condition_variable wake;
    };

    using Connection = std::unique_ptr<SqlConnection>;

    void ServeReads();
    void ServeWrites();
    Outcome Read(Connection& connection, const Job& job);
    void CommitTogether(const std::vector<Order>& orders);
    void ReportForeignChanges();
    void Settle();

    /// False when the database is lost.
    bool Use(Connection& connection, const std::function<void(SqlConnection&)>& work);
    bool UseWithRetry(Connection& connection, const std::function<void(SqlConnection&)>& work);

    const std::string _database;
    const ChangeHandler _onChange;
    const StorageBounds _bounds;
    const bool _isThreaded;
    Connection _writer;
    std::atomic<bool> _isLost = false;
    /// Writer thread only.
    bool _isUnsettled = false;

    std::mutex _mutex;
    Queue _reads;
    Queue _writes;
    bool _isStopping = false;
    std::vector<std::thread> _threads;
};

} // namespace tendrio::server
