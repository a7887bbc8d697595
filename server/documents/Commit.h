#pragma once

#include <map>
#include <string>

#include "protocol/WriteBatch.h"
#include "server/storage/Tables.h"

namespace tendrio::server {

/// A batch of writes, worked out in memory. The rules judge what it would leave behind, and nothing reaches the
/// database before `Store`, so a refused batch leaves no trace.
class Commit {
public:
    struct Draft {
        Value before;
        Value after;
    };

    Commit(Tables& tables, Timestamp now) : _tables(tables), _now(now) {}

    /// The document as it is stored, and as the writes so far leave it.
    const Draft& DraftOf(const std::string& path) { return Load(path); }
    /// The document as the writes so far leave it, for a rule that completes what they leave behind.
    Value& After(const std::string& path) { return Load(path).after; }
    void Stage(const protocol::Write& write);
    /// What a query finds among the documents as they are stored, before any of the writes so far.
    List QueryStored(const protocol::Query& query) { return _tables.Query(query); }

    /// Returns by how many bytes the stored documents grew. Throws `ResourceExhausted`, having written nothing, when
    /// that would be more than `maxGrowth` or when one of them is too large.
    std::int64_t Store(std::int64_t maxGrowth);
    /// Stores the writes of the account whose usage that is, and counts what they grew by against its address and
    /// each of the address's networks too. Returns the growth. Throws a lasting `ResourceExhausted`, having written
    /// nothing, when that would take one of them past the tables' `StorageBounds`, or one document is too large. What
    /// grows nothing always passes.
    std::int64_t StoreFor(const Usage& usage);

private:
    Draft& Load(const std::string& path);
    std::int64_t MeasureGrowth() const;
    void Write();

    Tables& _tables;
    Timestamp _now;
    std::map<std::string, Draft> _drafts;
};

} // namespace tendrio::server
