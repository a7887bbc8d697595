#include "platform/device/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <ranges>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "platform/base/FaultPoint.h"
#include "platform/base/Files.h"
#include "platform/base/JsonReader.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Notices.h"

namespace tendrio {
namespace {

constexpr char PreviousSuffix[] = ".previous";
/// In the file: which of the changes that waited beside it it holds already, the latest last and apart by spaces, so
/// that neither a stop before those are removed nor an old copy of them put back ever lays them over it twice.
constexpr char WaitingMark[] = ".waiting";
/// Of the marks a file keeps, and of the earlier changes that waiting ones carry: far more than runs that end in a row
/// without reaching the file.
constexpr std::size_t MostMarks = 32;

using Value = std::variant<int, float, std::string>;
using Found = std::optional<Value>;

void RenameIfPresent(const std::filesystem::path& file, const char* suffix) {
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + suffix, ignored);
}

StringMap<Value> Parse(std::string_view bytes, const std::filesystem::path& file) {
    StringMap<Value> values;
    JsonReader json = JsonReader::FromText(std::string(bytes), file.string());
    for (const std::string& key : json.Keys()) {
        const JsonReader field = json.Require(key);
        if (field.Raw().is_string()) {
            values[key] = field.As<std::string>();
        } else if (field.Raw().is_number_float()) {
            values[key] = field.As<float>();
        } else {
            values[key] = field.As<int>();
        }
    }
    return values;
}

std::string TextOf(const Found& value);

/// What a run changed that could not reach the file: its values, those it began from, and the keys it changed; and the
/// earlier changes that waited and that these hold too.
struct Waiting {
    std::string id;
    StringMap<Value> mine;
    StringMap<Value> before;
    std::set<std::string, std::less<>> touched;
    std::vector<Preferences::Carried> holds;
};

Waiting ParseWaiting(std::string_view bytes, const std::filesystem::path& file) {
    try {
        const nlohmann::json json = nlohmann::json::parse(bytes);
        Waiting waiting{.id = json.at("id").get<std::string>(),
                        .mine = Parse(json.at("values").dump(), file),
                        .before = Parse(json.at("before").dump(), file)};
        for (const auto& key : json.at("touched")) waiting.touched.insert(key.get<std::string>());
        // Of a waiting file written before it said what it holds, there is nothing more.
        for (const auto& held : json.value("holds", nlohmann::json::array())) {
            Preferences::Carried& carried = waiting.holds.emplace_back(held.at("id").get<std::string>());
            if (held.contains("values")) carried.values = Parse(held.at("values").dump(), file);
        }
        return waiting;
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(file.string() + ": " + error.what());
    }
}

template <auto parse>
GuardedFile::WholeCheck ParsesIn(const std::filesystem::path& file) {
    return [file](std::string_view bytes) {
        try {
            parse(bytes, file);
            return true;
        } catch (const ContentError&) {
            return false;
        }
    };
}

nlohmann::json JsonOf(const StringMap<Value>& values) {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& held) { json[key] = held; }, value);
    return json;
}

std::string Dump(const nlohmann::json& json) {
    return json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Takes the marks of the changes that the file holds out of its values.
std::vector<std::string> TakeMarks(StringMap<Value>& values) {
    const auto mark = values.find(WaitingMark);
    if (mark == values.end()) return {};
    std::vector<std::string> ids;
    const std::string text = TextOf(mark->second);
    for (const std::string_view id : Split(text, ' ')) {
        if (!id.empty()) ids.emplace_back(id);
    }
    values.erase(mark);
    return ids;
}

bool Holds(std::span<const std::string> marks, std::string_view id) {
    return std::ranges::find(marks, id) != marks.end();
}

/// Adds the id, the latest last, and forgets the earliest beyond the bound.
void AddMark(std::vector<std::string>& marks, std::string_view id) {
    if (id.empty() || Holds(marks, id)) return;
    marks.emplace_back(id);
    if (marks.size() > MostMarks) marks.erase(marks.begin(), marks.end() - MostMarks);
}

std::filesystem::path WaitingFileOf(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + ".waiting" + file.extension().string());
}

void RemoveIfPresent(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) Log::Error("[Preferences] Cannot remove {}: {}", file.string(), error.message());
}

std::string NewWaitingId() {
    std::random_device random;
    return fmt::format("{:016x}", std::uniform_int_distribution<std::uint64_t>()(random));
}

Found Find(const StringMap<Value>& values, std::string_view key) {
    const auto found = values.find(key);
    return found != values.end() ? Found(found->second) : std::nullopt;
}

int IntOf(const Found& value) {
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
}

std::string TextOf(const Found& value) {
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string();
}

/// `mine` is this run's value, `before` what it was when this run began, `newest` the other run's.
Found Combine(Preferences::Nature nature, Preferences::Merge merge, const Found& newest, const Found& mine,
              const Found& before) {
    if (nature == Preferences::Nature::Ledger) {
        if (!merge || !mine || !std::holds_alternative<std::string>(*mine)) return mine;
        return merge(TextOf(newest), TextOf(mine), TextOf(before));
    }
    const bool isNumber = mine && std::holds_alternative<int>(*mine);
    if (nature == Preferences::Nature::Setting || !isNumber) return mine;
    if (nature == Preferences::Nature::Best) return newest ? std::max(IntOf(newest), IntOf(mine)) : IntOf(mine);
    const std::int64_t added = std::int64_t{IntOf(mine)} - IntOf(before);
    return SaturatingCast<int>(IntOf(newest) + added);
}

} // namespace

Preferences::Preferences(std::filesystem::path file)
    : _file(file, ParsesIn<Parse>(file)),
      _previous(file.string() + PreviousSuffix, ParsesIn<Parse>(file)),
      _waiting(WaitingFileOf(file), ParsesIn<ParseWaiting>(WaitingFileOf(file))) {
    if (auto values = Load(_file, Parse)) {
        _values = std::move(*values);
    } else {
        if (auto previous = Load(_previous, Parse)) {
            _values = std::move(*previous);
            _changed = true;
        }
        // Without the newest file, the save before it is all there is, and is guarded as the newest would be.
        _previousIsNewest = !_file.IsUnread();
    }
    SayWhatWasSetAside();
    // The marks are kept whatever happens to the waiting file, which may not read now and read again later.
    _marks = TakeMarks(_values);
    _before = _values;
    if (IsUnread()) _changed = true;
    auto waiting = Load(_waiting, ParseWaiting);
    if (!waiting) return;
    if (Holds(_marks, waiting->id)) {
        // The file holds them already: a stop came before they were removed, or an old copy came back. While the file
        // itself is unread, only the save before it said so, and they are left until the file reads.
        if (!IsUnread()) RemoveIfPresent(_waiting.Path());
        return;
    }
    // An earlier run's changes that never reached the file: this run goes on from them, and lays them over the newest
    // file at its first save, by the nature of each key, which is described by then.
    const bool isNewestRead = !IsUnread();
    if (isNewestRead) _pendingNewest = std::move(_values);
    _values = std::move(waiting->mine);
    _before = std::move(waiting->before);
    _touched = std::move(waiting->touched);
    _carriedChanges.emplace_back(waiting->id, _values);
    for (Carried& held : waiting->holds) _carriedChanges.push_back(std::move(held));
    if (_carriedChanges.size() > MostMarks) _carriedChanges.resize(MostMarks);
    _carried = true;
    _changed = true;
    if (isNewestRead) GoOnFromWhatTheFileHolds(_marks);
}

Preferences::~Preferences() {
    Save();
}

void Preferences::Describe(std::span<const KeyNature> natures) {
    for (const KeyNature& described : natures)
        _natures.insert_or_assign(std::string(described.key),
                                  Described{described.nature, std::string(described.period), described.merge});
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto entry = _values.find(key);
    return entry != _values.end() && std::holds_alternative<T>(entry->second) ? std::get<T>(entry->second) : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (std::isfinite(value)) Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::IsUnread() const {
    return IsFileUnread() || _pendingNewest;
}

bool Preferences::IsFileUnread() const {
    return _file.IsUnread() || (_previousIsNewest && _previous.IsUnread());
}

void Preferences::DeleteKey(std::string_view key) {
    if (key == WaitingMark) return;
    _touched.emplace(key);
    if (_values.erase(std::string(key)) > 0) _changed = true;
}

void Preferences::Set(std::string_view key, Value value) {
    if (key == WaitingMark) return;
    _touched.emplace(key);
    const auto [entry, added] = _values.try_emplace(std::string(key));
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    _changed = true;
}

bool Preferences::Save() {
    if (_holds > 0) return false;
    if (!_changed) return !IsUnread();
    // What an earlier run left is laid over the file by the natures of its keys, which are not known before they are
    // described.
    const bool mayTakeIn = !_carried || !_natures.empty();
    if ((!IsUnread() || (mayTakeIn && TakeInUnread())) && Write()) {
        _changed = false;
        _before = _values;
        _touched.clear();
        // The file holds them now, with their marks, so a stop before this costs nothing.
        const bool waitingIsMine = !_waitingId.empty() || !_carriedChanges.empty();
        _marks = MarksWritten();
        _waitingId.clear();
        _carriedChanges.clear();
        if (waitingIsMine && !_waiting.IsUnread()) {
            FaultPoint::Reach("preferences written, what waited beside them not yet removed");
            RemoveIfPresent(_waiting.Path());
        }
        return true;
    }
    KeepWaiting();
    return false;
}

std::vector<std::string> Preferences::MarksWritten() const {
    std::vector<std::string> marks = _marks;
    for (const Carried& carried : _carriedChanges | std::views::reverse) AddMark(marks, carried.id);
    AddMark(marks, _waitingId);
    return marks;
}

void Preferences::GoOnFromWhatTheFileHolds(std::span<const std::string> marks) {
    const auto held =
        std::ranges::find_if(_carriedChanges, [&](const Carried& carried) { return Holds(marks, carried.id); });
    if (held == _carriedChanges.end()) return;
    // What this run carries holds those changes, and the file holds them already: only what came after is laid over it.
    if (held->values) {
        _before = *held->values;
        _touched.clear();
        for (const auto& [key, value] : _values) {
            if (Find(_before, key) != Found(value)) _touched.insert(key);
        }
        for (const auto& [key, value] : _before) {
            if (!_values.contains(key)) _touched.insert(key);
        }
    }
    _carriedChanges.erase(held, _carriedChanges.end());
}

bool Preferences::Write() {
    nlohmann::json json = JsonOf(_values);
    if (const std::vector<std::string> marks = MarksWritten(); !marks.empty())
        json[WaitingMark] = fmt::format("{}", fmt::join(marks, " "));
    RenameIfPresent(_file.Path(), PreviousSuffix);
    FaultPoint::Reach("preferences moved to the save before them, not yet written");
    try {
        const bool written = _file.Write(Dump(json), FileAccess::OwnerOnly);
        if (written && std::exchange(_saidCannotWrite, false))
            Log::Info("[Preferences] {} is written again.", _file.Path().string());
        return written;
    } catch (const std::system_error& error) {
        // Said once until it is written again: every change tries, and the trouble stays the same.
        if (!std::exchange(_saidCannotWrite, true))
            Log::Error("[Preferences] {}. It is tried again at each change.", error.what());
        return false;
    }
}

void Preferences::KeepWaiting() {
    if (_touched.empty()) return;
    if (_waiting.IsUnread()) {
        // What waits there from an earlier run is unseen, and is not written over; it is read at the next start.
        if (!std::exchange(_saidNotKept, true))
            Log::Warning("[Preferences] {} still cannot be read, so what this run changed is not kept beside {}.",
                         _waiting.Path().string(), _file.Path().string());
        return;
    }
    auto json = nlohmann::json::object();
    // One mark until the file holds these changes, then a new one: the file may hold the earlier one already.
    const std::string id = _waitingId.empty() ? NewWaitingId() : _waitingId;
    json["id"] = id;
    json["values"] = JsonOf(_values);
    json["before"] = JsonOf(_before);
    json["touched"] = _touched;
    auto holds = nlohmann::json::array();
    for (const Carried& carried : _carriedChanges) {
        auto& held = holds.emplace_back(nlohmann::json{{"id", carried.id}});
        if (carried.values) held["values"] = JsonOf(*carried.values);
    }
    if (!holds.empty()) json["holds"] = std::move(holds);
    try {
        if (_waiting.Write(Dump(json), FileAccess::OwnerOnly)) _waitingId = id;
    } catch (const std::system_error& error) {
        if (!std::exchange(_saidNotKept, true)) Log::Error("[Preferences] {}", error.what());
    }
}

template <class Parsed>
std::optional<Parsed> Preferences::Load(GuardedFile& file,
                                        Parsed (*parse)(std::string_view, const std::filesystem::path&)) {
    const FileRead read = file.Read();
    if (read.IsMissing()) return std::nullopt;
    const std::string name = file.Path().string();
    if (read.IsPassing()) {
        Log::Warning("[Preferences] Cannot read {}: {}. It is left as it is, and read again before it is written.",
                     name, std::generic_category().message(read.error));
        return std::nullopt;
    }
    try {
        if (!read.bytes) throw ContentError(name + ": " + std::generic_category().message(read.error));
        return parse(*read.bytes, file.Path());
    } catch (const ContentError& error) {
        if (!SetAsideDamaged(file, error.what())) {
            Log::Warning("[Preferences] {}, and it cannot be set aside. It is left as it is.", error.what());
            Notices::Post({NoticeKind::FileUnreadable, name});
        }
        return std::nullopt;
    }
}

bool Preferences::SetAsideDamaged(GuardedFile& file, std::string_view trouble) {
    const auto aside = file.SetAsideDamaged();
    if (!aside) return false;
    Log::Warning("[Preferences] Setting a damaged file aside as {}. {}", aside->string(), trouble);
    if (&file == &_waiting) {
        Notices::Post({NoticeKind::FileSetAside, file.Path().string(), aside->string()});
    } else {
        _unsaid.push_back({NoticeKind::PreferencesSetAside, file.Path().string(), aside->string()});
    }
    return true;
}

void Preferences::SayWhatWasSetAside() {
    // What the player is told is kept: the values of the other copy, or of the file that is unread for now.
    const bool kept = !_values.empty() || IsFileUnread();
    for (Notice& notice : std::exchange(_unsaid, {})) {
        if (!kept) notice.kind = NoticeKind::PreferencesBeginAnew;
        Notices::Post(std::move(notice));
    }
}

bool Preferences::TakeInUnread() {
    std::optional<Values> newest = std::exchange(_pendingNewest, std::nullopt);
    if (IsFileUnread()) {
        GuardedFile& unread = _file.IsUnread() ? _file : _previous;
        if (unread.MayWrite()) {
            newest = Load(unread, Parse);
        } else if (unread.Read().bytes) {
            // Still damaged: it was said when it was found, and is said again only once a free name lets it go aside.
            SetAsideDamaged(unread, "It is still damaged.");
        }
        SayWhatWasSetAside();
        if (unread.IsUnread()) return false;
        // A file that went away leaves the save before it as the newest.
        if (!newest) newest = _before;
        for (const std::string& id : TakeMarks(*newest)) AddMark(_marks, id);
        GoOnFromWhatTheFileHolds(_marks);
    }
    if (!newest) return false;
    _values = LaidOver(*newest);
    // Laid over another base now, what is carried says which changes it holds, and no longer from where they went on.
    for (Carried& carried : _carriedChanges) carried.values.reset();
    // Until the file holds them, they are this run's changes over what it holds.
    _before = std::move(*newest);
    _touched.clear();
    for (const auto& [key, value] : _values) {
        if (Find(_before, key) != Found(value)) _touched.insert(key);
    }
    for (const auto& [key, value] : _before) {
        if (!_values.contains(key)) _touched.insert(key);
    }
    return true;
}

Preferences::Values Preferences::LaidOver(const Values& newest) const {
    Values merged;
    const auto place = [&](const std::string& key, bool isPeriodic) {
        const auto described = _natures.find(key);
        if ((described != _natures.end() && !described->second.period.empty()) != isPeriodic) return;
        if (auto value = LaidOver(key, newest, merged)) merged.insert_or_assign(key, std::move(*value));
    };
    // The periods first, since what counts in one depends on where its period came to.
    for (const bool isPeriodic : {false, true}) {
        for (const auto& [key, value] : newest) place(key, isPeriodic);
        for (const auto& [key, value] : _values) place(key, isPeriodic);
        for (const std::string& key : _touched) place(key, isPeriodic);
    }
    return merged;
}

std::optional<Value> Preferences::LaidOver(const std::string& key, const Values& newest, const Values& merged) const {
    if (!_touched.contains(key)) return Find(newest, key);
    const auto described = _natures.find(key);
    if (described == _natures.end()) return Find(_values, key);
    const auto& [nature, period, merge] = described->second;
    const Found mine = Find(_values, key);
    if (period.empty()) return Combine(nature, merge, Find(newest, key), mine, Find(_before, key));

    const Found myPeriod = Find(_values, period);
    const Found settled = Find(merged, period);
    if (myPeriod != settled) return Find(newest, key);
    if (Find(newest, period) != settled) return mine;
    // A period that began in this run counts from nothing.
    const Found before = Find(_before, period) == myPeriod ? Find(_before, key) : std::nullopt;
    return Combine(nature, merge, Find(newest, key), mine, before);
}

} // namespace tendrio
