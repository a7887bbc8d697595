/*
 * Collects a batch of writes as before-and-after drafts, and later puts the changed ones into the
 * tables. `Load` fills a draft on first use, and `Stage` applies writes to its `after`. `Store`
 * and `StoreFor` measure the growth and check it against their bounds before they call `Write`,
 * which also updates the ranking and announces changes.
 */
#include "server/documents/Commit.h"

#include <algorithm>
#include <vector>

#include "protocol/ValueJson.h"
#include "server/Allowances.h"
#include "server/documents/DocumentRules.h"

namespace tendrio::server {
namespace {

/// Room for a player's four ghosts.
constexpr std::int64_t MaxDocumentBytes = 512 << 10;
/// Leaves levels for the messages and files that carry a document.
constexpr int MaxDocumentDepth = 24;

// A document that is not there counts nothing, path included, so creating one with a 20-byte path
// and 100 bytes of JSON grows the storage by 120.
std::int64_t SizeOf(const std::string& path, const Value& document) {
    return document.IsNull() ? 0 : std::ssize(path) + std::ssize(protocol::ToJson(document, MaxDocumentDepth));
}

/// The document as its one ranked field alone.
Value OnlyField(const Value& document, std::string_view field) {
    return document.Has(field) ? Value(protocol::Map{{std::string(field), document[field]}}) : Value();
}

} // namespace

void Commit::Stage(const protocol::Write& write) {
    write.ApplyTo(Load(write.path).after, _now);
}

std::int64_t Commit::Store(std::int64_t maxGrowth) {
    const std::int64_t growth = MeasureGrowth();
    if (growth > maxGrowth) throw CloudError::Lasting(ErrorCode::ResourceExhausted, "the account's storage is full");
    Write();
    return growth;
}

std::int64_t Commit::StoreFor(const Usage& usage) {
    const std::int64_t growth = MeasureGrowth();
    const StorageBounds& bounds = _tables.Bounds();
    const bool grows = growth > 0;
    // Only growth is refused: with a bound of 100 and 120 stored, a batch that frees 10 passes and
    // one that adds 1 does not.
    if (grows && usage.storedBytes + growth > bounds.perAccount)
        throw CloudError::Lasting(ErrorCode::ResourceExhausted, "the account's storage is full");

    // New tallies wait here until each network has passed its bound, so a refusal by the second
    // leaves the first's tally as it was.
    std::vector<std::pair<std::string, std::int64_t>> storedAfter;
    if (!usage.address.empty()) {
        for (Network& network : NetworksOf(usage.address)) {
            const std::int64_t stored = _tables.StoredFrom(network.key);
            const std::int64_t bound = bounds.perAddress * static_cast<std::int64_t>(network.scale);
            if (grows && stored + growth > bound) {
                throw CloudError::Lasting(ErrorCode::ResourceExhausted,
                                          network.scale == 1 ? "the accounts made from your address have stored all "
                                                               "that one address may"
                                                             : "the accounts made from your network have stored all "
                                                               "that one network may");
            }
            // Shrinking what other accounts made would take the tally below nothing, and so leave room past the bound.
            storedAfter.emplace_back(std::move(network.key), std::max<std::int64_t>(0, stored + growth));
        }
    }
    Write();
    if (growth != 0) {
        for (const auto& [network, bytes] : storedAfter) _tables.SetStoredFrom(network, bytes);
    }
    return growth;
}

void Commit::Write() {
    for (const auto& [path, draft] : _drafts) {
        // Skips drafts that were only looked at, or whose writes cancelled out.
        if (draft.after == draft.before) continue;
        if (draft.after.IsNull()) {
            _tables.Delete(path);
        } else {
            _tables.Put(path, protocol::ToJson(draft.after));
        }
        if (AnyoneMay(Reading::Query, protocol::ParentOf(path))) {
            if (const auto field = RankedFieldOf(protocol::ParentOf(path))) {
                // With the ranked field alone handed over, a change to other fields gives `Rerank`
                // equal values before and after.
                _tables.Rerank(path, OnlyField(draft.before, *field), OnlyField(draft.after, *field));
            } else {
                _tables.Rerank(path, draft.before, draft.after);
            }
        }
        if (AnyoneMay(Reading::Listen, protocol::ParentOf(path))) _tables.Announce(path);
    }
}

Commit::Draft& Commit::Load(const std::string& path) {
    // Later writes build on the same draft. Adding to a `std::map` moves no element, so references
    // handed out stay valid while more paths are loaded.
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
        // Shrinking offsets growth elsewhere in the batch: one document going from 300 to 350
        // bytes and another losing 80 give -30.
        growth += size - SizeOf(path, draft.before);
    }
    return growth;
}

} // namespace tendrio::server
