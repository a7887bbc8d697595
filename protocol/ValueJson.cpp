/*
 * Converts values to JSON text and back. `ToJson` lets a value visit a `Writer`, which appends to
 * one string and recurses through the same object for lists and maps. `FromJson` lets the parser
 * drive a `Reader`, which keeps a stack of open containers and hands each finished value to the
 * one around it. The two must agree on the markers, on how a key is escaped and on how depth is
 * counted, or one would refuse or misread what the other wrote.
 */
#include "protocol/ValueJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include <fmt/compile.h>
#include <nlohmann/json.hpp>

#include "protocol/CloudError.h"

namespace tendrio::protocol {
namespace {

using nlohmann::json;

constexpr char Mark = '$';
constexpr std::string_view TimeKey = "$time";
constexpr std::string_view ServerTimeKey = "$serverTime";
constexpr std::string_view DoubleKey = "$double";

void CheckDepth(std::ptrdiff_t depth, int maxDepth) {
    if (depth > maxDepth) throw CloudError(ErrorCode::InvalidArgument, "the value is nested too deeply");
}

/// Writes straight into a string: every sample of every room passes here, and a JSON tree in between costs more than
/// the rest of its relay.
class Writer {
public:
    explicit Writer(int maxDepth) : _maxDepth(maxDepth) {}

    std::string text;

    void operator()(std::monostate) { text += "null"; }
    void operator()(bool flag) { text += flag ? "true" : "false"; }
    void operator()(std::int64_t number) { text += std::to_string(number); }
    void operator()(Timestamp time) { WriteMarked(TimeKey, time.time_since_epoch().count()); }
    void operator()(ServerTimestamp) { WriteMarked(ServerTimeKey, true); }

    void operator()(double number) {
        if (std::isnan(number)) return WriteMarked(DoubleKey, "nan");
        if (std::isinf(number)) return WriteMarked(DoubleKey, number > 0 ? "inf" : "-inf");
        const std::size_t start = text.size();
        fmt::format_to(std::back_inserter(text), FMT_COMPILE("{}"), number);
        // The shortest form of 3.0 is `3`, which `Reader` would take for an integer, so it becomes
        // `3.0`; `1e+20` has its exponent and stays. The search begins at `start`, since earlier
        // text may hold a point of its own.
        if (text.find_first_of(".e", start) == std::string::npos) text += ".0";
    }

    void operator()(const std::string& string) {
        const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        if (std::ranges::all_of(string, isPlain)) {
            text.append(1, '"').append(string).append(1, '"');
        } else {
            text += json(string).dump(-1, ' ', false, json::error_handler_t::replace);
        }
    }

    void operator()(const List& items) {
        WriteEach('[', items, ']', [this](const Value& item) { item.Visit(*this); });
    }

    void operator()(const Map& fields) {
        // A map key `$time` goes out as `$$time`, so that `Reader` does not take it for a marker.
        WriteEach('{', fields, '}', [this](const Map::value_type& field) {
            (*this)(field.first.starts_with(Mark) ? Mark + field.first : field.first);
            text += ':';
            field.second.Visit(*this);
        });
    }

private:
    void WriteEach(char open, const auto& elements, char close, auto write) {
        CheckDepth(++_depth, _maxDepth);
        text += open;
        for (const auto& element : elements) {
            write(element);
            text += ',';
        }
        // Each element left a comma behind it. An empty container has none, and there this would
        // remove the opening bracket.
        if (!elements.empty()) text.pop_back();
        text += close;
        --_depth;
    }

    void WriteMarked(std::string_view key, const Value& content) {
        // `Reader` counts the marker's object as a level, so it counts here too. The content is a
        // scalar, so `_depth` itself need not change.
        CheckDepth(_depth + 1, _maxDepth);
        text.append("{\"").append(key).append("\":");
        content.Visit(*this);
        text += '}';
    }

    int _maxDepth;
    int _depth = 0;
};

Value ReadMarked(const Value& object) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // A marker stands alone in its object: `{"$time": 5, "a": 1}` has two fields and ends in the
    // error below, as does an unknown marker such as `{"$x": 1}`.
    if (object.Fields().size() == 1) {
        if (const auto time = object[TimeKey].AsInteger()) return Timestamp(std::chrono::milliseconds(*time));
        if (object.Has(ServerTimeKey)) return ServerTimestamp{};
        if (object[DoubleKey] == "nan") return std::numeric_limits<double>::quiet_NaN();
        if (object[DoubleKey] == "inf") return Infinity;
        if (object[DoubleKey] == "-inf") return -Infinity;
    }
    throw CloudError(ErrorCode::InvalidArgument, "a key that starts with \"$\" needs a second one");
}

/// Builds a value from the parser's events, and stops the parser as soon as the text nests too deeply.
class Reader : public json::json_sax_t {
public:
    Value result;

    bool null() override { return Add(nullptr); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(std::int64_t number) override { return Add(number); }
    bool number_unsigned(std::uint64_t number) override {
        // 9223372036854775807 still fits; from 9223372036854775808 on the number becomes a double
        // and may lose its lowest digits.
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(json::binary_t&) override { return false; }
    bool start_array(std::size_t) override { return Open(List{}); }
    bool end_array() override { return Close(); }
    bool start_object(std::size_t) override { return Open(Map{}); }
    bool end_object() override { return Close(); }

    bool key(std::string& key) override {
        Container& object = _open.back();
        // `$$time` loses one `$` and is a plain key, while `$time`, or a lone `$`, marks the whole
        // object, whatever other keys it has.
        const bool isEscaped = key.size() > 1 && key[0] == Mark && key[1] == Mark;
        object.isMarked |= !isEscaped && key.starts_with(Mark);
        object.nextKey = isEscaped ? key.substr(1) : std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& error) override {
        constexpr std::size_t MaxReasonLength = 200;
        // Throwing ends the parse at once, which is why `FromJson` need not look at what
        // `sax_parse` returns.
        throw CloudError(ErrorCode::InvalidArgument, std::string_view(error.what()).substr(0, MaxReasonLength));
    }

private:
    struct Container {
        Value value;
        std::string nextKey = {};
        bool isMarked = false;
    };

    bool Open(Value empty) {
        _open.push_back({std::move(empty)});
        // Checked with the new container on the stack, so 32 nested ones pass and the 33rd throws.
        CheckDepth(std::ssize(_open), MaxJsonDepth);
        return true;
    }

    bool Close() {
        // Taken off the stack first, so that `Add` finds the container around it, or none when
        // this was the outermost.
        Container closed = std::move(_open.back());
        _open.pop_back();
        return Add(closed.isMarked ? ReadMarked(closed.value) : std::move(closed.value));
    }

    bool Add(Value value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (List* items = _open.back().value.AsList()) {
            items->push_back(std::move(value));
        } else {
            // A key that comes twice keeps its last value. The container must be a map here, since
            // `Open` gets only lists and maps.
            _open.back().value.AsMap()->insert_or_assign(std::move(_open.back().nextKey), std::move(value));
        }
        return true;
    }

    std::vector<Container> _open;
};

} // namespace

std::string ToJson(const Value& value, int maxDepth) {
    Writer writer(maxDepth);
    value.Visit(writer);
    // A member is not moved from implicitly on return; without this the whole text would be
    // copied.
    return std::move(writer.text);
}

std::string ToIndentedJson(const Value& value) {
    return json::parse(ToJson(value)).dump(2);
}

Value FromJson(std::string_view text) {
    Reader reader;
    json::sax_parse(text, &reader);
    return std::move(reader.result);
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << ToJson(value);
}

} // namespace tendrio::protocol
