#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/async/Task.h"
#include "platform/cloud/documents/DocumentCache.h"

namespace tendrio::cloud {

class Connection;

/// The saves that the server has not acknowledged yet, a numbered file each. They are sent one at a time, starting with
/// those that an earlier launch left, and a file goes only once the cache has taken its writes over. Nothing can stand
/// in for a queued save: one that cannot be read for now is read again when its turn comes, up to a bound past which it
/// is set aside and the player is told, so that the saves behind it go; one that cannot be read at all stays where it
/// is, and is passed over at its turn. A save that stays while those behind it go is never sent after them, at this
/// launch or a later one; while the mark of such saves cannot be read for now, none that an earlier launch left is
/// sent, and new saves take numbers above every name in the folder, set-aside ones included. A refusal that may pass,
/// such as a server over one of its limits for now, keeps the save for a later try; only one that the same save would
/// meet again drops it.
class SaveQueue : public Tracked {
public:
    SaveQueue(Connection& connection, DocumentCache& cache, std::filesystem::path folder);
    ~SaveQueue();

    Task<> Push(std::vector<protocol::Write> writes);
    std::size_t Size() const { return _saves.size(); }

    /// Applies the waiting writes to a collection's documents, which are keyed by path.
    void LayOver(const std::string& collection, Map& documents) const;

private:
    struct Save {
        std::int64_t number;
        /// None while its file could not be read yet.
        std::optional<std::vector<protocol::Write>> writes;
        int failedReads = 0;
        CompletionSource<> outcome = {};
    };

    std::filesystem::path FileOf(std::int64_t number) const;
    void Load();
    enum class Reading { Read, NotYet, Never };
    Reading ReadWrites(Save& save) const;
    /// After this many reads that may have passed, with the pauses between sends, about a minute.
    static constexpr int MostFailedReads = 10;
    void SetAsideFirst();
    /// Marks the save that the queue passes over, and so those before it, which went or were passed over already, as
    /// never to be sent: the saves after it are sent first.
    void LeaveBehind(std::int64_t number);
    /// False while the mark of the saves left behind cannot be read for a passing reason.
    bool ReadLeftBehind();
    /// Leaves out the saves found at the start that the mark, read late, says were left behind.
    void PassLeftBehind();
    /// Out of the queue's names, when it can be moved now.
    void SetAsideLeftBehind(std::int64_t number) const;
    /// Whether its file is there, or may be.
    bool IsStillThere(std::int64_t number) const;
    /// Once for each kind of refusal in a row.
    void SayPassingRefusal(const CloudError& refusal);
    /// Its file stays where it is.
    void LeaveOutFirst();
    Task<> SendAll();
    /// False when it is to be sent again.
    Task<bool> SendFirst();
    void FinishFirst(std::exception_ptr refusal);

    Connection& _connection;
    DocumentCache& _cache;
    std::filesystem::path _folder;
    std::deque<Save> _saves;
    /// With a save's number, lets the server tell one that is sent again.
    const std::int64_t _stream;
    std::int64_t _lastNumber = 0;
    /// No save of this number or below is sent.
    std::int64_t _leftBehind = 0;
    /// Until then, none of the saves found at the start is sent.
    bool _leftBehindRead = false;
    /// The highest number that the folder held at the start, of a save or of one set aside.
    std::int64_t _lastFound = 0;
    std::optional<ErrorCode> _saidRefusal;
    Task<> _sending = CompletedTask();
    bool _saidNotKept = false;
};

} // namespace tendrio::cloud
