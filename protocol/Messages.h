#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/CloudError.h"
#include "protocol/Link.h"
#include "protocol/Query.h"
#include "protocol/Value.h"
#include "protocol/WriteBatch.h"

/// What client and server say to each other; docs/server.md lists every request. A message is one line of JSON:
///
///     request   {"id": 7, "op": "get", "path": "scores/abc"}
///     answer    {"id": 7, "result": ...}  or  {"id": 7, "error": "PERMISSION_DENIED", "detail": "..."}
///               A refusal that no later try of the same request can pass adds "lasting": true.
///     event     {"listener": 3, "event": ...}
///
/// Requests are answered once each, in order. The decoders throw `InvalidArgument` for anything malformed.
namespace tendrio::protocol {

namespace op {
constexpr std::string_view SignUp = "signUp";
constexpr std::string_view SignIn = "signIn";
constexpr std::string_view Get = "get";
constexpr std::string_view Listen = "listen";
constexpr std::string_view Unlisten = "unlisten";

constexpr std::string_view List = "list";
constexpr std::string_view Query = "query";
constexpr std::string_view Count = "count";
constexpr std::string_view Commit = "commit";
constexpr std::string_view FetchConfig = "fetchConfig";

constexpr std::string_view Write = "write";
constexpr std::string_view OnDisconnect = "onDisconnect";
constexpr std::string_view CancelOnDisconnect = "cancelOnDisconnect";
} // namespace op

/// A longer request ends the connection.
constexpr std::size_t MaxRequestBytes(Channel channel) {
    return channel == Channel::Documents ? 1 << 20 : 16 << 10;
}

std::string EncodeRequest(std::int64_t id, std::string_view operation, Map arguments);
std::string EncodeAnswer(std::int64_t id, const Value& result);
std::string EncodeFailure(std::int64_t id, const CloudError& error);
/// None for any other message.
std::optional<CloudError> DecodeFailure(const Value& answer);
/// Takes the event as JSON, so that one text serves all its listeners.
std::string EncodeEvent(std::int64_t listener, std::string_view eventJson);

Value EncodeWrites(std::span<const Write> writes);
std::vector<Write> DecodeWrites(const Value& encoded);
Map EncodeQuery(const Query& query);
Query DecodeQuery(const Value& encoded);

std::string RequireText(const Value& message, std::string_view key);
std::int64_t RequireInteger(const Value& message, std::string_view key);
const Map& RequireMap(const Value& message, std::string_view key);

} // namespace tendrio::protocol
