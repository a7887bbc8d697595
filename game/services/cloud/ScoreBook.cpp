#include "game/services/cloud/ScoreBook.h"

#include <algorithm>

#include "platform/base/Math.h"
#include "platform/cloud/ValueFiles.h"

namespace tendrio::game {

ScoreBook::ScoreBook(std::optional<std::filesystem::path> file) : _file(std::move(file)) {
    if (_file) ReadFile();
}

void ScoreBook::ReadFile() {
    cloud::LoadedValue loaded = cloud::LoadIrreplaceableValue(*_file);
    // One that can never be read is set aside, as the clients' other files are; only a passing trouble keeps it.
    if (loaded.state == cloud::LoadedValue::State::Unreadable && !loaded.mayPass) {
        cloud::LoadValue(*_file);
        _unread = false;
        return;
    }
    _unread = loaded.state == cloud::LoadedValue::State::Unreadable;
    if (loaded.state == cloud::LoadedValue::State::Whole) LayUnder(loaded.value);
}

void ScoreBook::LayUnder(const cloud::Value& stored) {
    const std::string uid = stored["uid"].AsText().value_or("");
    const bool sameAccount = uid == _uid || _uid.empty();
    if (_uid.empty()) _uid = uid;
    for (const cloud::Value& row : stored["boards"].Items()) {
        const auto field = row["field"].AsText();
        const auto week = row["week"].AsInteger();
        const auto value = row["value"].AsInteger();
        if (!field || !week || !value) continue;
        const Entry kept{.value = SaturatingCast<int>(*value), .taken = sameAccount && row["taken"] == true};
        Entry& entry = _entries[{*field, SaturatingCast<int>(*week)}];
        if (kept.value > entry.value)
            entry = kept;
        else if (kept.value == entry.value)
            entry.taken = entry.taken || kept.taken;
    }
}

void ScoreBook::Store() {
    if (!_file) return;
    if (_unread) ReadFile();
    cloud::List rows;
    for (const auto& [board, entry] : _entries) {
        const auto& [field, week] = board;
        rows.push_back(cloud::Map{{"field", field}, {"week", week}, {"value", entry.value}, {"taken", entry.taken}});
    }
    cloud::StoreValue(*_file, cloud::Map{{"uid", _uid}, {"boards", std::move(rows)}});
}

bool ScoreBook::TryRead() {
    if (_unread) ReadFile();
    return !_unread;
}

int ScoreBook::Raise(const Board& board, int value) {
    Entry& entry = _entries[board];
    if (value > entry.value) {
        entry = {.value = value};
        Store();
    }
    return entry.value;
}

void ScoreBook::Know(const Board& board, int value) {
    Entry& entry = _entries[board];
    if (value < entry.value || (value == entry.value && entry.taken)) return;
    entry = {.value = value, .taken = true};
    Store();
}

void ScoreBook::MarkTaken(const Board& board, int value) {
    const auto entry = _entries.find(board);
    if (entry == _entries.end() || entry->second.value != value || entry->second.taken) return;
    entry->second.taken = true;
    Store();
}

void ScoreBook::Forget(const Board& board) {
    if (_entries.erase(board)) Store();
}

void ScoreBook::UseAccount(const std::string& uid) {
    if (uid == _uid) return;
    _uid = uid;
    for (auto& [board, entry] : _entries) entry.taken = false;
    Store();
}

std::map<ScoreBook::Board, int> ScoreBook::Owed() const {
    std::map<Board, int> owed;
    for (const auto& [board, entry] : _entries) {
        if (!entry.taken) owed.emplace(board, entry.value);
    }
    return owed;
}

std::map<ScoreBook::Board, int> ScoreBook::CloseWeeksBefore(int oldest) {
    std::map<Board, int> owed;
    const auto closed = [oldest](const auto& item) {
        const int week = std::get<1>(item.first);
        return week != GlobalBoard && week < oldest;
    };
    for (const auto& item : _entries) {
        if (closed(item) && !item.second.taken) owed.emplace(item.first, item.second.value);
    }
    if (std::erase_if(_entries, closed) > 0) Store();
    return owed;
}

} // namespace tendrio::game
