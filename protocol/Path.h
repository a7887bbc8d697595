#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A path names a document, a collection or a node of a room: segments joined by "/". Collections and documents
/// alternate, so a collection has an odd number of segments ("scores") and a document an even one ("scores/abc").
namespace tendrio::protocol {

using Segments = std::vector<std::string>;

/// Throws `InvalidArgument` for an overlong path, a control character, or an empty, "." or ".." segment.
Segments SplitPath(std::string_view path);

/// All but the last segment; empty when there is only one.
std::string_view ParentOf(std::string_view path);
/// The last segment.
std::string_view IdOf(std::string_view path);
std::string ChildOf(std::string_view path, std::string_view id);
/// Whether `path` is `ancestor` or lies below it.
bool IsWithin(std::string_view path, std::string_view ancestor);

} // namespace tendrio::protocol
