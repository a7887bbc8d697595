/*
 * Judges writes into a room from the path, the writer and the record before and after, and keeps
 * no state, so the caller looks up the room and passes in what it found. A parsed path goes to
 * WritableRecordOf, which finds the record around the node, and CheckRecordChange then judges that
 * whole record as the write leaves it. The order matters, since CheckRecordChange reads the first
 * segment unchecked and takes whatever is neither meta nor live for a seat.
 */
#include "server/rooms/RoomRules.h"

#include "server/FieldRules.h"

namespace tendrio::server {
namespace {

constexpr FieldRule MetaFields[] = {
    {"seed", IsInteger}, {"mode", IsInteger}, {"hostUid", IsName}, {"hostName", IsName}, {"createdAt", IsInteger},
};

constexpr FieldRule SeatFields[] = {{"name", IsName}, {"ready", IsInteger}, {"joinedAt", IsInteger}};

constexpr FieldRule LiveFields[] = {
    {"t", IsFiniteNumber}, {"x", IsFiniteNumber}, {"y", IsFiniteNumber},  {"s", IsInteger},       {"a", IsFlag},
    {"at", IsFlag},        {"an", IsInteger},     {"ax", IsFiniteNumber}, {"ay", IsFiniteNumber}, {"fin", IsInteger},
    {"fp", IsInteger},     {"dc", IsFlag},        {"dAt", IsInteger},
};

bool IsRoomCode(std::string_view code) {
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return code.size() == 4 && code.find_first_not_of(Alphabet) == std::string_view::npos;
}

// A null record after the write is a removal and has no fields to check.
void CheckFields(const RecordChange& change, std::span<const FieldRule> fields) {
    Require(change.after.IsNull() || FieldsConform(change.before, change.after, fields),
            "a field is unknown, or of the wrong type or size");
}

struct NamedRecord {
    std::string_view branch;
    std::string_view field;
    // Segments from the room down to the record: 1 for meta, 2 for seats/u1.
    std::size_t depth;
};

constexpr NamedRecord NamedRecords[] = {{"meta", "hostName", 1}, {"seats", "name", 2}};

/// Where a write to this node puts a name: in the value, a record, under `field`; or the value itself.
struct NamePlace {
    std::string_view field;
    bool isWhole;
};

std::optional<NamePlace> NamePlaceOf(const RoomPath& path) {
    const Segments& inside = path.inside;
    for (const NamedRecord& record : NamedRecords) {
        if (inside.empty() || inside[0] != record.branch || inside.size() < record.depth) continue;
        // A write to seats/u1 carries the name inside its value, one to seats/u1/name is the name
        // itself, and one to seats/u1/ready matches neither.
        if (inside.size() == record.depth) return NamePlace{record.field, false};
        if (inside.size() == record.depth + 1 && inside.back() == record.field) return NamePlace{record.field, true};
    }
    return std::nullopt;
}

} // namespace

RoomPath RoomPath::Parse(std::string_view path) {
    const Segments segments = protocol::SplitPath(path);
    Require(segments.size() >= 2 && segments[0] == "matches", "this is not in a room");
    return {segments[1], Segments(segments.begin() + 2, segments.end())};
}

Segments WritableRecordOf(const std::string& uid, const RoomPath& path) {
    const Segments& inside = path.inside;
    // Anyone passes for meta here; CheckRecordChange later compares hostUid with the writer.
    const bool isMeta = !inside.empty() && inside[0] == "meta";
    const bool isOwn = inside.size() >= 2 && (inside[0] == "seats" || inside[0] == "live") && inside[1] == uid;
    Require(isMeta || isOwn, "you may not write there");
    const Segments record(inside.begin(), inside.begin() + (isMeta ? 1 : 2));
    // At most one segment may follow the record: seats/u1/ready passes, seats/u1/ready/x does not.
    Require(inside.size() <= record.size() + 1, "a record's fields hold nothing further");
    return record;
}

void CheckRecordChange(const RecordChange& change) {
    const std::string& branch = change.path.inside[0];
    if (branch == "meta") {
        // An existing meta refuses every further write, even to a single field.
        Require(change.before.IsNull() && change.after["hostUid"] == change.uid && IsRoomCode(change.path.code),
                "a room is created once, by its host");
        return CheckFields(change, MetaFields);
    }

    Require(change.roomExists, "there is no such room");
    if (branch == "live") {
        // A live record counts its writer as one who is in the room, and a stranger would fill the room with them.
        Require(change.isSeated || change.after.IsNull(), "only a player in a seat writes a live record");
        return CheckFields(change, LiveFields);
    }
    const Value& joinedAt = change.after["joinedAt"];
    // With 500 stored and a stamp of 900, a write may leave 500, 900 or nothing, but not 700.
    // Keeping the old value lets the other fields change.
    Require(joinedAt.IsNull() || joinedAt == change.before["joinedAt"] || joinedAt == change.stamp,
            "joinedAt is the server's to stamp");
    CheckFields(change, SeatFields);
}

std::optional<std::string> NameWrittenTo(const RoomPath& path, const Value& value) {
    const auto place = NamePlaceOf(path);
    if (!place) return std::nullopt;
    return place->isWhole ? value.AsText() : value[place->field].AsText();
}

Value ReplaceWrittenName(const RoomPath& path, Value value, const std::optional<std::string>& shown) {
    const auto place = NamePlaceOf(path);
    if (!place) return value;
    if (place->isWhole) return shown ? Value(*shown) : Value();
    // A record without the name must leave here: the erase below needs an entry that exists, and
    // Field would add a name that was never written.
    if (!value.Has(place->field)) return value;
    if (shown) {
        value.Field(place->field) = *shown;
    } else {
        Map& fields = *value.AsMap();
        fields.erase(fields.find(place->field));
    }
    return value;
}

} // namespace tendrio::server
