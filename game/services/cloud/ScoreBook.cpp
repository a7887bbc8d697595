#include "game/services/cloud/ScoreBook.h"

#include <algorithm>

#include "platform/base/Math.h"
#include "platform/cloud/ValueFiles.h"

namespace tendrio::game {
namespace {

/// What the book holds of one account, as the file keeps it.
cloud::List RowsOf(const std::map<ScoreBook::Board, ScoreBook::Entry>& entries) {
    cloud::List rows;
    for (const auto& [board, entry] : entries) {
        const auto& [field, week] = board;
        rows.push_back(cloud::Map{{"field", field}, {"week", week}, {"value", entry.value}, {"taken", entry.taken}});
    }
    return rows;
}

/// The higher value wins; of two that are equal, one that the server has taken.
void Merge(ScoreBook::Entry& entry, const ScoreBook::Entry& other) {
    if (other.value > entry.value) {
        entry = other;
    } else if (other.value == entry.value) {
        entry.taken = entry.taken || other.taken;
    }
}

} // namespace

ScoreBook::ScoreBook(std::optional<std::filesystem::path> file)
    : _file(std::move(file)), _unread(_file.has_value()), _waitingUnread(_file.has_value()) {
    if (_file && ReadFile()) Store();
}

std::filesystem::path ScoreBook::WaitingFile() const {
    return _file->parent_path() / (_file->stem().string() + ".waiting" + _file->extension().string());
}

bool ScoreBook::ReadFile() {
    const bool wasUnread = _unread || _waitingUnread;
    if (_unread) ReadBook();
    if (_waitingUnread) ReadWaiting();
    // What waited while the book could not be read joins it now.
    return wasUnread && !_unread && !_waitingUnread && HasWaiting();
}

void ScoreBook::ReadBook() {
    cloud::LoadedValue loaded = cloud::LoadIrreplaceableValue(*_file);
    // One that can never be read is set aside, as the clients' other files are; only a passing trouble keeps it.
    if (loaded.state == cloud::LoadedValue::State::Unreadable && !loaded.mayPass) {
        cloud::LoadValue(*_file);
        loaded = {};
    }
    _unread = loaded.state == cloud::LoadedValue::State::Unreadable;
    if (loaded.state == cloud::LoadedValue::State::Whole) LayUnder(loaded.value);
}

void ScoreBook::ReadWaiting() {
    const cloud::LoadedValue waiting = cloud::LoadIrreplaceableValue(WaitingFile());
    // Only what waits there holds the values booked while the book could not be read, so it stays until it reads.
    _waitingUnread = waiting.state == cloud::LoadedValue::State::Unreadable && waiting.mayPass;
    if (waiting.state == cloud::LoadedValue::State::Whole) LayUnder(waiting.value);
}

bool ScoreBook::HasWaiting() const {
    std::error_code unknown;
    return std::filesystem::exists(WaitingFile(), unknown);
}

void ScoreBook::LayUnder(const cloud::Value& stored) {
    const std::string uid = stored["uid"].AsText().value_or("");
    if (_uid.empty()) _uid = uid;
    LayUnder(uid, stored["boards"]);
    for (const cloud::Value& other : stored["others"].Items()) {
        // A file never keeps its own account, or none, among the others: such an entry is no account's to be owed.
        const std::string otherUid = other["uid"].AsText().value_or("");
        if (otherUid.empty() || otherUid == uid) continue;
        LayUnder(otherUid, other["boards"]);
    }
}

void ScoreBook::LayUnder(const std::string& uid, const cloud::Value& rows) {
    // Values booked before any account was known are owed to the account that the device has now.
    const bool isCurrent = uid == _uid || uid.empty();
    Entries& entries = isCurrent ? _entries : _others[uid];
    for (const cloud::Value& row : rows.Items()) {
        const auto field = row["field"].AsText();
        const auto week = row["week"].AsInteger();
        const auto value = row["value"].AsInteger();
        if (!field || !week || !value) continue;
        const Entry kept{.value = SaturatingCast<int>(*value), .taken = !uid.empty() && row["taken"] == true};
        Merge(entries[{*field, SaturatingCast<int>(*week)}], kept);
    }
}

cloud::Value ScoreBook::Encoded() const {
    cloud::List others;
    for (const auto& [uid, entries] : _others) {
        if (!entries.empty()) others.push_back(cloud::Map{{"uid", uid}, {"boards", RowsOf(entries)}});
    }
    return cloud::Map{{"uid", _uid}, {"boards", RowsOf(_entries)}, {"others", std::move(others)}};
}

void ScoreBook::Store() {
    if (!_file) return;
    ReadFile();
    if (_unread) {
        // The book is not written over while what it holds is unseen, and what this process booked waits beside it.
        cloud::StoreValue(WaitingFile(), Encoded());
        return;
    }
    if (cloud::StoreValue(*_file, Encoded()) && !_waitingUnread && HasWaiting()) cloud::RemoveFile(WaitingFile());
}

bool ScoreBook::TryRead() {
    if (_file && ReadFile()) Store();
    return !_unread && !_waitingUnread;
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
    if (_uid.empty()) {
        for (auto& [board, entry] : _entries) entry.taken = false;
    } else {
        // The other account's values stay its own, for when it is back.
        Entries& kept = _others[_uid];
        for (const auto& [board, entry] : _entries) Merge(kept[board], entry);
        _entries.clear();
    }
    if (const auto own = _others.find(uid); own != _others.end()) {
        for (const auto& [board, entry] : own->second) Merge(_entries[board], entry);
        _others.erase(own);
    }
    _uid = uid;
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
    std::size_t dropped = std::erase_if(_entries, closed);
    for (auto& [uid, entries] : _others) dropped += std::erase_if(entries, closed);
    if (dropped > 0) Store();
    return owed;
}

} // namespace tendrio::game
