#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/GuardedFile.h"
#include "platform/base/Notices.h"
#include "platform/base/Strings.h"

namespace tendrio {

/// Small values by key, kept in one file; the game's are `Device::Prefs()`. A key that is missing, or holds a value of
/// another type, reads as the fallback.
///
/// A change reaches the file on Save and on destruction. The save before the last is kept too, so a crash or a damaged
/// file costs one save at most. While the file cannot be read, the values come from the save before it, and what this
/// run changes is laid over the file once it reads again, each key by its nature, so that nothing older is ever written
/// over it. What a save could not bring to the file, since it could not be read or written, waits in a file beside it,
/// `NAME.waiting.json`, and the next run goes on from there and lays it over the file in the same way.
class Preferences {
public:
    /// How a change of this run goes over values that another run wrote meanwhile.
    enum class Nature {
        /// The last set wins.
        Setting,
        /// What this run added goes on top.
        Count,
        /// The larger wins.
        Best,
        /// A text of entries that `merge` combines, so that an entry of either run is kept.
        Ledger,
    };
    /// Of a ledger: the other run's text, this run's, and this run's when it began; any of them may be empty.
    using Merge = std::string (*)(std::string_view newest, std::string_view mine, std::string_view before);
    struct KeyNature {
        std::string_view key;
        Nature nature;
        /// The key that says which period the value counts in: a value whose period differs from the other run's is
        /// not combined with the other's, and the later period wins.
        std::string_view period = {};
        /// For a ledger.
        Merge merge = nullptr;
    };

    /// Never fails: a damaged file is set aside with a warning.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    /// Keys that are not described are settings. A key described again takes its new nature.
    void Describe(std::span<const KeyNature> natures);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite is ignored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// True when the file now holds what is in memory. Costs nothing when nothing changed. A failure, or a file that
    /// still cannot be read, is logged, and the next call tries again.
    bool Save();

    /// While one is held, Save only takes note, and the last one to go saves: changes that must never part, such as
    /// what the device counts and what it owes for them, reach the file in one write.
    class [[nodiscard]] OneWrite {
    public:
        explicit OneWrite(Preferences& prefs) : _prefs(prefs) { ++_prefs._holds; }
        OneWrite(const OneWrite&) = delete;
        OneWrite& operator=(const OneWrite&) = delete;
        ~OneWrite() {
            if (--_prefs._holds == 0) _prefs.Save();
        }

    private:
        Preferences& _prefs;
    };
    OneWrite HoldSaves() { return OneWrite(*this); }
    bool HoldsSaves() const { return _holds > 0; }

    using Value = std::variant<int, float, std::string>;
    using Values = StringMap<Value>;
    /// Changes that waited beside the file and that this run's values hold: their mark, and the values as they were
    /// then, from which the rest goes on, where that is still known.
    struct Carried {
        std::string id;
        std::optional<Values> values;
    };

private:
    struct Described {
        Nature nature;
        std::string period;
        Merge merge = nullptr;
    };

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    /// None when the file is missing, damaged or cannot be read.
    template <class Parsed>
    std::optional<Parsed> Load(GuardedFile& file, Parsed (*parse)(std::string_view, const std::filesystem::path&));
    /// Of the file, with the mark of what waited beside it. False when it is not written.
    bool Write();
    /// What this run changed since the file last held its values waits beside it, for a later run to lay over it.
    void KeepWaiting();
    /// False when no free name could be had. The player hears of the file or the save before it once it is known what
    /// the game goes on from.
    bool SetAsideDamaged(GuardedFile& file, std::string_view trouble);
    void SayWhatWasSetAside();
    /// Whether this run's values are yet to be laid over the newest copy there is.
    bool IsUnread() const;
    /// Whether the newest copy there is was left unread: the file, or the save before it when the file is gone.
    bool IsFileUnread() const;
    /// Reads the file that could not be read at first, with this run's changes over it. False while it still cannot.
    bool TakeInUnread();
    Values LaidOver(const Values& newest) const;
    /// What the file holds of the changes this run carries goes from what is to be laid over it.
    void GoOnFromWhatTheFileHolds(std::span<const std::string> marks);
    /// The marks that the file holds once it is written with this run's values.
    std::vector<std::string> MarksWritten() const;
    std::optional<Value> LaidOver(const std::string& key, const Values& newest, const Values& merged) const;

    GuardedFile _file;
    GuardedFile _previous;
    /// What a run changed while the file could not be read or written.
    GuardedFile _waiting;
    bool _previousIsNewest = false;
    Values _values;
    bool _changed = false;
    StringMap<Described> _natures;
    /// The values as the newest file holds them, or as this run began from while it is unread, and the keys changed
    /// since.
    Values _before;
    std::set<std::string, std::less<>> _touched;
    /// The newest file as it was read, while what an earlier run changed is yet to be laid over it.
    std::optional<Values> _pendingNewest;
    /// Of the waiting changes that the file holds, the latest last.
    std::vector<std::string> _marks;
    /// Of the changes that this run left beside the file, until the file holds them.
    std::string _waitingId;
    /// The latest first.
    std::vector<Carried> _carriedChanges;
    /// This run went on from what an earlier one left beside the file.
    bool _carried = false;
    std::vector<Notice> _unsaid;
    bool _saidNotKept = false;
    bool _saidCannotWrite = false;
    int _holds = 0;
};

} // namespace tendrio
