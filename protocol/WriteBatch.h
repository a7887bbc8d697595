#pragma once

#include <string>
#include <vector>

#include "protocol/Value.h"

namespace tendrio::protocol {

/// The most writes that one commit may hold.
constexpr std::size_t MaxBatchWrites = 450;

enum class WriteKind { Set, Merge, Update, Delete };

/// One change to one document.
struct Write {
    WriteKind kind = WriteKind::Set;
    std::string path;
    Map fields = {};

    /// Turns the stored document, a map or null when absent, into what this write leaves. Server timestamps become
    /// `now`. Throws `NotFound` for an update of an absent document.
    void ApplyTo(Value& document, Timestamp now) const;
};

/// Writes that are applied in order, all or none.
class WriteBatch {
public:
    /// Replaces the whole document.
    WriteBatch& Set(std::string path, Map fields);
    /// Writes the given fields, also inside maps, and keeps the others. Creates the document when it is absent.
    WriteBatch& Merge(std::string path, Map fields);
    /// Replaces the given fields, where "a.b" names a field inside a map. Fails when the document is absent.
    WriteBatch& Update(std::string path, Map fields);
    WriteBatch& Delete(std::string path);

    const std::vector<Write>& Writes() const { return _writes; }

private:
    WriteBatch& Add(Write write);

    std::vector<Write> _writes;
};

} // namespace tendrio::protocol
