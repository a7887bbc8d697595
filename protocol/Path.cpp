/*
 * Checks paths and takes them apart; only `SplitPath` validates, while the other functions work on
 * the text as given.
 */
#include "protocol/Path.h"

#include <algorithm>

#include "platform/base/Strings.h"
#include "protocol/CloudError.h"

namespace tendrio::protocol {
namespace {

constexpr std::size_t MaxPathLength = 512;

bool IsValidSegment(std::string_view segment) {
    // Taken as unsigned, since with a signed char the bytes of non-ASCII UTF-8 would be negative
    // and count as control characters.
    const auto isControl = [](unsigned char c) { return c < ' '; };
    return !segment.empty() && segment != "." && segment != ".." && std::ranges::none_of(segment, isControl);
}

} // namespace

Segments SplitPath(std::string_view path) {
    if (path.size() > MaxPathLength) throw CloudError(ErrorCode::InvalidArgument, "the path is too long");
    Segments segments;
    for (const std::string_view segment : Split(path, '/')) {
        if (!IsValidSegment(segment)) throw CloudError(ErrorCode::InvalidArgument, "the path has an invalid segment");
        segments.emplace_back(segment);
    }
    return segments;
}

// The result is a view into `path` and must not outlive its text; `IdOf` does the same.
std::string_view ParentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view IdOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ChildOf(std::string_view path, std::string_view id) {
    return std::string(path).append("/").append(id);
}

bool IsWithin(std::string_view path, std::string_view ancestor) {
    // The character after the prefix must be a slash, so "scores/abc" is within "scores" but
    // "scoresheet" is not. The size test comes first and keeps the index in range.
    return path.starts_with(ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

} // namespace tendrio::protocol
