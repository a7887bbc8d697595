#include "server/documents/Commit.h"

#include "protocol/ValueJson.h"
#include "server/documents/DocumentRules.h"

namespace tendrio::server {
namespace {

/// Room for a player's four ghosts.
constexpr std::int64_t MaxDocumentBytes = 512 << 10;
/// Leaves levels for the messages and files that carry a document.
constexpr int MaxDocumentDepth = 24;

std::int64_t SizeOf(const std::string& path, const Value& document) {
    return document.IsNull() ? 0 : std::ssize(path) + std::ssize(protocol::ToJson(document, MaxDocumentDepth));
}

} // namespace

void Commit::Stage(const protocol::Write& write) {
    write.ApplyTo(Load(write.path).after, _now);
}

std::int64_t Commit::Store(std::int64_t maxGrowth) {
    const std::int64_t growth = MeasureGrowth();
    if (growth > maxGrowth) throw CloudError::Lasting(ErrorCode::ResourceExhausted, "the account's storage is full");

    for (const auto& [path, draft] : _drafts) {
        if (draft.after == draft.before) continue;
        if (draft.after.IsNull()) {
            _tables.Delete(path);
        } else {
            _tables.Put(path, protocol::ToJson(draft.after));
        }
        if (AnyoneMay(Reading::Query, protocol::ParentOf(path))) _tables.Rerank(path, draft.before, draft.after);
        if (AnyoneMay(Reading::Listen, protocol::ParentOf(path))) _tables.Announce(path);
    }
    return growth;
}

Commit::Draft& Commit::Load(const std::string& path) {
    if (const auto known = _drafts.find(path); known != _drafts.end()) return known->second;
    if (!IsDocumentPath(path)) throw CloudError(ErrorCode::InvalidArgument, path + " names no document");
    const Value stored = _tables.Get(path);
    return _drafts[path] = {stored, stored};
}

std::int64_t Commit::MeasureGrowth() const {
    std::int64_t growth = 0;
    for (const auto& [path, draft] : _drafts) {
        const std::int64_t size = SizeOf(path, draft.after);
        if (size > MaxDocumentBytes)
            throw CloudError::Lasting(ErrorCode::ResourceExhausted, path + " would be too large");
        growth += size - SizeOf(path, draft.before);
    }
    return growth;
}

} // namespace tendrio::server
