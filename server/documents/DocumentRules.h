#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/documents/Commit.h"

/// Who may read and write which documents. What is not listed is denied, with `PermissionDenied`. `uid` always comes
/// from the connection's verified secret.
namespace tendrio::server {

enum class Reading { Get, List, Listen, Query };

/// Whether a path names a document, as against a collection. Throws `InvalidArgument` when it is malformed.
bool IsDocumentPath(std::string_view path);

/// `path` names a document for `Get`, either for `Listen`, and otherwise a collection. Counting is querying.
void CheckRead(const std::string& uid, Reading reading, std::string_view path);

/// Whether there is a player who may read this collection in this way.
bool AnyoneMay(Reading reading, std::string_view collection);
/// The one field that the documents of a collection that may be queried are ranked by, where a query finds them by no
/// other; none where each of their integer fields is ranked.
std::optional<std::string_view> RankedFieldOf(std::string_view collection);

/// The code of the room kept as documents that the path is in, if it is in one.
std::optional<std::string> MatchCodeOf(std::string_view path);
/// Whether the path is that of a room's own document, which a write can only create.
bool IsMatchDocument(std::string_view path);

/// Stages a player's writes and judges what they leave behind.
void StageAndCheck(const std::string& uid, std::span<const protocol::Write> writes, Commit& commit);

} // namespace tendrio::server
