/*
 * Builds and reads the JSON messages between client and server. Requests, answers, failures and
 * events are encoded straight to text, while writes and queries become values first. Their
 * decoders pull each field out through the `Require` helpers, which throw as soon as one is
 * missing or of the wrong type. `DecodeFailure` is lenient instead and fills gaps with defaults.
 */
#include "protocol/Messages.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "protocol/ValueJson.h"

namespace tendrio::protocol {
namespace {

// Positions in these tables are the enums' numeric values: `Named` indexes by them and
// `RequireOneOf` casts back, so a table and its enum must keep the same order.
constexpr std::array<std::string_view, 4> WriteKindNames = {"set", "merge", "update", "delete"};
constexpr std::array<std::string_view, 4> ComparisonNames = {"<", "<=", ">=", ">"};
constexpr std::array<std::string_view, 2> OrderNames = {"ascending", "descending"};

[[noreturn]] void Reject(std::string_view key, std::string_view expected) {
    throw CloudError(ErrorCode::InvalidArgument, fmt::format("\"{}\" must be {}", key, expected));
}

template <class Enum>
Value Named(Enum member, std::span<const std::string_view> names) {
    return names[static_cast<std::size_t>(member)];
}

template <class Enum>
Enum RequireOneOf(const Value& message, std::string_view key, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, RequireText(message, key));
    if (found == names.end()) Reject(key, fmt::format("one of {}", fmt::join(names, " ")));
    return static_cast<Enum>(found - names.begin());
}

} // namespace

std::string EncodeRequest(std::int64_t id, std::string_view operation, Map arguments) {
    // Set after the arguments are filled, so an argument called "id" or "op" is overwritten.
    arguments["id"] = id;
    arguments["op"] = operation;
    return ToJson(std::move(arguments));
}

std::string EncodeAnswer(std::int64_t id, const Value& result) {
    // Doubled braces are literal ones to fmt: id 7 with the result true gives
    // {"id":7,"result":true}.
    return fmt::format(R"({{"id":{},"result":{}}})", id, ToJson(result));
}

std::string EncodeFailure(std::int64_t id, const CloudError& error) {
    Map failure{{"id", id}, {"error", NameOf(error.Code())}, {"detail", error.Detail()}};
    // Said only when it holds, so that the answers of a refusal for the moment stay as they were.
    if (error.IsLasting()) failure["lasting"] = true;
    return ToJson(std::move(failure));
}

std::optional<CloudError> DecodeFailure(const Value& answer) {
    // A text under "error" is what marks a failure. An absent detail becomes an empty one, and
    // without a true "lasting" the error counts as one of the moment.
    const auto code = answer["error"].AsText();
    if (!code) return std::nullopt;
    const std::string detail = answer["detail"].AsText().value_or("");
    if (answer["lasting"].AsBool().value_or(false)) return CloudError::Lasting(ErrorCodeNamed(*code), detail);
    return CloudError(ErrorCodeNamed(*code), detail);
}

std::string EncodeEvent(std::int64_t listener, std::string_view eventJson) {
    // The event goes in as it is, without escaping, so it must already be valid JSON.
    return fmt::format(R"({{"listener":{},"event":{}}})", listener, eventJson);
}

Value EncodeWrites(std::span<const Write> writes) {
    List encoded;
    for (const Write& write : writes) {
        encoded.push_back(
            Map{{"kind", Named(write.kind, WriteKindNames)}, {"path", write.path}, {"fields", write.fields}});
    }
    return encoded;
}

std::vector<Write> DecodeWrites(const Value& encoded) {
    // `Items` gives an empty list for anything that is no list, so without the first test such a
    // message would pass as a batch of no writes.
    if (!encoded.AsList() || encoded.Items().size() > MaxBatchWrites) {
        Reject("writes", fmt::format("a list of at most {}", MaxBatchWrites));
    }
    std::vector<Write> writes;
    for (const Value& write : encoded.Items()) {
        writes.push_back({RequireOneOf<WriteKind>(write, "kind", WriteKindNames), RequireText(write, "path"),
                          RequireMap(write, "fields")});
    }
    return writes;
}

Map EncodeQuery(const Query& query) {
    Map encoded{{"path", query.collection},
                {"field", query.field},
                {"order", Named(query.order, OrderNames)},
                {"limit", query.limit}};
    if (query.filter) {
        encoded["where"] = Named(query.filter->comparison, ComparisonNames);
        encoded["bound"] = query.filter->bound;
    }
    return encoded;
}

Query DecodeQuery(const Value& encoded) {
    const std::int64_t limit = RequireInteger(encoded, "limit");
    // Checked while still 64 bits wide: narrowed to an int first, 4294967297 would turn into 1 and
    // pass.
    if (limit < 1 || limit > MaxResultDocuments) Reject("limit", fmt::format("from 1 to {}", MaxResultDocuments));
    Query query{.collection = RequireText(encoded, "path"),
                .field = RequireText(encoded, "field"),
                .order = RequireOneOf<Order>(encoded, "order", OrderNames),
                .limit = static_cast<int>(limit)};
    // A bound is demanded only along with a comparison. A "where" that is present but null is
    // refused, not taken as no filter.
    if (encoded.Has("where")) {
        query.filter = {RequireOneOf<Comparison>(encoded, "where", ComparisonNames), RequireInteger(encoded, "bound")};
    }
    return query;
}

std::string RequireText(const Value& message, std::string_view key) {
    auto text = message[key].AsText();
    if (!text) Reject(key, "a text");
    return std::move(*text);
}

std::int64_t RequireInteger(const Value& message, std::string_view key) {
    // Doubles are refused here, even whole ones, because `AsInteger` does not convert.
    const auto number = message[key].AsInteger();
    if (!number) Reject(key, "an integer");
    return *number;
}

// The reference points into `message`, so it holds only while that value lives and keeps the
// field. A missing key reads as null, which is no map and is refused.
const Map& RequireMap(const Value& message, std::string_view key) {
    const Map* fields = message[key].AsMap();
    if (!fields) Reject(key, "a map");
    return *fields;
}

} // namespace tendrio::protocol
