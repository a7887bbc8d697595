#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tendrio {

/// What happened to a file of the player's, or to the game's own server, that the player must hear of. The words are
/// the screens' own: each kind has an entry in the game's string table, under `Notices::KeyOf`.
enum class NoticeKind {
    /// A file that could not be read was moved to `setAsideAs`, and the game goes on without it.
    FileSetAside,
    /// A file could not be read and stays where it is; the game goes on without it.
    FileUnreadable,
    /// The device's preferences, or the save before them, were damaged and moved to `setAsideAs`; the game goes on from
    /// the other copy.
    PreferencesSetAside,
    /// The same, with no other copy to go on from: what the device alone kept begins anew.
    PreferencesBeginAnew,
    /// The data folder's lock was no file and was moved to `setAsideAs`.
    LockSetAside,
    /// A save that waited on the device failed every read and was moved to `setAsideAs`; those after it are sent.
    SaveSetAside,
    /// The saves that wait on the device cannot be written to `path`, so they are lost if the game stops before the
    /// server has them.
    SavesNotKept,
    /// The server refused a save for good, since the account holds all that it may store.
    AccountStorageFull,
    /// The server refused a save for good, since the accounts made from the player's address or network hold all that
    /// they may store together.
    NetworkStorageFull,
    /// No copy of the account can be read, so the game plays on the device alone.
    AccountUnreadable,
    /// The server does not know the account, and it could not be kept aside, so it stays where it is and no new one is
    /// made over it.
    AccountNotKept,
    /// The built-in server's database was damaged and moved to `setAsideAs`; the account begins anew.
    DatabaseSetAside,
    /// The built-in server's database may be read but not written.
    DatabaseReadOnly,
    /// The built-in server's database cannot be used, so the game plays on the device alone.
    DatabaseUnusable,
    /// The built-in server did not start, so the game plays on the device alone.
    ServerNotStarted,
};

struct Notice {
    NoticeKind kind;
    /// The file it concerns, as the player would look for it; empty where there is none.
    std::string path;
    std::string setAsideAs;

    bool operator==(const Notice&) const = default;
};

/// What the player must hear of once, beside what the log says. The screens word them and show them one after
/// another.
namespace Notices {

/// Any thread may post. The same notice is kept once until it is taken.
void Post(Notice notice);
/// Those posted since the last call, oldest first. Main thread only.
std::vector<Notice> Take();

/// The string table's entry that words the kind. Its `{0}` is the path, and its `{1}` the name it was set aside as.
std::string_view KeyOf(NoticeKind kind);
/// The name it was set aside as, as `{1}` says it: without the folder when that is the path's own, which `{0}` names
/// already.
std::string AsideName(const Notice& notice);

} // namespace Notices
} // namespace tendrio
