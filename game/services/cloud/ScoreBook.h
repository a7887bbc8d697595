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
/// process has booked and not written over.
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
    /// Those of another account have taken nothing of this device's yet.
    void UseAccount(const std::string& uid);

    /// Whether what the file holds is in the book, reading it again first when an earlier read failed for a passing
    /// reason. Until it is, the known values may be lower than the player's own.
    bool TryRead();

    /// What the server has yet to take, by board.
    std::map<Board, int> Owed() const;
    /// Drops the weeks before `oldest`, whose boards take no more scores, and gives what was still owed there.
    std::map<Board, int> CloseWeeksBefore(int oldest);

private:
    void ReadFile();
    void Store();
    void LayUnder(const cloud::Value& stored);

    std::optional<std::filesystem::path> _file;
    /// The file is there, or may be, and what it holds is not in the book yet.
    bool _unread = false;
    std::string _uid;
    std::map<Board, Entry> _entries;
};

} // namespace tendrio::game
