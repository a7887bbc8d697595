/*
 * Decides which name a record may show, by who holds the lock document of its lower-case key.
 * `WithShownName` takes the record's name to `ShownName`, which tries that name and then the
 * profile's, each through `HoldsName`, and rewrites the record only where the answer differs.
 */
#include "server/documents/NameRules.h"

#include "platform/base/Strings.h"
#include "protocol/Path.h"

namespace tendrio::server {
namespace {

std::string ProfileOf(const std::string& uid) {
    return protocol::ChildOf("scores", uid);
}

// `record` must be a map that has the field, as erasing what `find` did not find is undefined.
void Erase(Value& record, std::string_view field) {
    Map& fields = *record.AsMap();
    fields.erase(fields.find(field));
}

} // namespace

bool IsNameKey(std::string_view key) {
    constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789_";
    return key.size() >= 3 && key.size() <= 16 && key.find_first_not_of(Alphabet) == std::string_view::npos;
}

std::string NameLockOf(std::string_view name) {
    return protocol::ChildOf("usernames", ToLower(name));
}

bool HoldsName(const DocumentReader& read, const std::string& uid, std::string_view name) {
    // The key is checked first, so that a name with a slash or other foreign character never
    // becomes part of a path.
    return IsNameKey(ToLower(name)) && read(NameLockOf(name))["uid"] == uid;
}

std::optional<std::string> ShownName(const DocumentReader& read, const std::string& uid, std::string_view name) {
    if (HoldsName(read, uid, name)) return std::string(name);
    const auto profileName = read(ProfileOf(uid))["displayName"].AsText();
    if (profileName && HoldsName(read, uid, *profileName)) return *profileName;
    return std::nullopt;
}

Value WithShownName(const DocumentReader& read, const std::string& uid, Value record, NameFields fields) {
    const auto name = record[fields.name].AsText();
    if (!name) return record;
    const auto shown = ShownName(read, uid, *name);
    // No shown name equals no text, so it goes on to the erasing below.
    if (shown == *name) return record;

    const bool hasLower = !fields.lower.empty() && record.Has(fields.lower);
    if (shown) {
        record.Field(fields.name) = *shown;
        if (hasLower) record.Field(fields.lower) = ToLower(*shown);
    } else {
        Erase(record, fields.name);
        if (hasLower) Erase(record, fields.lower);
    }
    return record;
}

} // namespace tendrio::server
