#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/cloud/Vocabulary.h"

namespace tendrio::game {

/// The player's value on each board as this device knows it: the highest it has submitted or read there, and whether
/// the server has taken that value. It is kept in a file beside the account, so that what the server has yet to take
/// outlasts the process, and so that no older, lower value of the device's is ever sent over a higher one.
///
/// The file is read with the rules of the other files the clients keep: a damaged one is set aside, and one that fails
/// to read for a reason that may pass is read again before it is written, so that what it holds is laid under what this
/// process has booked and not written over. Meanwhile what is booked waits in a file beside it, and joins it once it
/// reads; that file is never removed while it stays unread itself, and until both read the boards wait.
///
/// A value is owed only to the account that made it: another account's stay in the book, apart, until it is back.
class ScoreBook {
public:
    /// A field of the global board (week `GlobalBoard`) or of a week's.
    using Board = std::tuple<std::string, int>;
    static constexpr int GlobalBoard = -1;

    struct Entry {
        int value = 0;
        bool taken = false;
    };

    /// Without a file, the book lasts as long as the process.
    explicit ScoreBook(std::optional<std::filesystem::path> file);

    /// Books a value of the player's, and gives the value that the board is owed: the higher of it and the known one,
    /// which is the player's own once `TryRead` holds.
    int Raise(const Board& board, int value);
    /// The server holds this value, so nothing lower is owed there.
    void Know(const Board& board, int value);
    /// The server has taken this value; a higher one booked since is still owed.
    void MarkTaken(const Board& board, int value);
    void Forget(const Board& board);
    /// Puts the values of the account used so far aside, and takes up those booked for this one. Values booked
    /// before any account was known are this one's, and it has taken none of them yet.
    void UseAccount(const std::string& uid);

    /// Whether what the file holds is in the book, reading it again first when an earlier read failed for a passing
    /// reason. Until it is, the known values may be lower than the player's own.
    bool TryRead();

    /// What the server has yet to take, by board.
    std::map<Board, int> Owed() const;
    /// Drops the weeks before `oldest`, whose boards take no more scores, and gives what was still owed there.
    std::map<Board, int> CloseWeeksBefore(int oldest);

private:
    using Entries = std::map<Board, Entry>;

    std::filesystem::path WaitingFile() const;
    /// Reads what is not in the book yet. True when what waited beside the book is in it now, and may join the file.
    bool ReadFile();
    void ReadBook();
    void ReadWaiting();
    bool HasWaiting() const;
    void Store();
    void LayUnder(const cloud::Value& stored);
    void LayUnder(const std::string& uid, const cloud::Value& rows);
    cloud::Value Encoded() const;

    std::optional<std::filesystem::path> _file;
    /// The file is there, or may be, and what it holds is not in the book yet.
    bool _unread;
    /// As `_unread`, for the file of what waits beside it, which stays until it reads.
    bool _waitingUnread;
    std::string _uid;
    /// The account's in use.
    Entries _entries;
    /// Other accounts', by uid.
    std::map<std::string, Entries> _others;
};

} // namespace tendrio::game
