/*
 * Collects writes in the order of the calls, and works out what each one leaves of a document.
 * `ApplyTo` fills in the time first and then replaces, merges, updates by path or clears, with
 * null standing for an absent document.
 */
#include "protocol/WriteBatch.h"

#include <algorithm>

#include "protocol/CloudError.h"
#include "protocol/ValueJson.h"

namespace tendrio::protocol {
namespace {

// Maps merge key by key and anything else, lists included, is replaced: `{"a": {"b": 1}}` merged
// with `{"a": {"c": 2}}` keeps `b` and gains `c`. A target that is no map, such as an absent
// document, becomes an empty one first.
void MergeInto(Value& target, const Map& fields) {
    if (!target.AsMap()) target = Map{};
    for (const auto& [key, value] : fields) {
        if (value.AsMap()) {
            MergeInto(target.Field(key), value.Fields());
        } else {
            target.Field(key) = value;
        }
    }
}

Value& FieldAt(Value& document, std::string_view fieldPath) {
    // At most 31 dots, so 32 names, pass, which also bounds the recursion below.
    if (std::ranges::count(fieldPath, '.') >= MaxJsonDepth) {
        throw CloudError(ErrorCode::InvalidArgument, "the field path is too deep");
    }
    const std::size_t dot = fieldPath.find('.');
    // For `a.b.c` this takes `a`, then looks for `b.c` inside it.
    Value& field = document.Field(fieldPath.substr(0, dot));
    return dot == std::string_view::npos ? field : FieldAt(field, fieldPath.substr(dot + 1));
}

} // namespace

void Write::ApplyTo(Value& document, Timestamp now) const {
    // A copy, so that the write keeps its markers and can be applied again with another time.
    Value stamped = fields;
    stamped.ResolveServerTimestamps(now);
    switch (kind) {
        case WriteKind::Set: document = std::move(stamped); break;
        case WriteKind::Merge: MergeInto(document, stamped.Fields()); break;
        case WriteKind::Update:
            if (document.IsNull()) throw CloudError(ErrorCode::NotFound, "there is no document " + path + " to update");
            for (const auto& [fieldPath, value] : stamped.Fields()) FieldAt(document, fieldPath) = value;
            break;
        case WriteKind::Delete: document = nullptr; break;
    }
}

WriteBatch& WriteBatch::Set(std::string path, Map fields) {
    return Add({WriteKind::Set, std::move(path), std::move(fields)});
}

WriteBatch& WriteBatch::Merge(std::string path, Map fields) {
    return Add({WriteKind::Merge, std::move(path), std::move(fields)});
}

WriteBatch& WriteBatch::Update(std::string path, Map fields) {
    return Add({WriteKind::Update, std::move(path), std::move(fields)});
}

WriteBatch& WriteBatch::Delete(std::string path) {
    return Add({WriteKind::Delete, std::move(path)});
}

WriteBatch& WriteBatch::Add(Write write) {
    _writes.push_back(std::move(write));
    return *this;
}

} // namespace tendrio::protocol
