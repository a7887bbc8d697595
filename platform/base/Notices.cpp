/*
 * Collects notices from any thread in one locked list until the main thread takes them all at
 * once. The rest gives a taken notice its words: KeyOf finds the string table's entry and
 * AsideName shortens the name that goes into it.
 */
#include "platform/base/Notices.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/base/ProcessState.h"

namespace tendrio::Notices {
namespace {

std::mutex guard;
std::vector<Notice> waiting;

/// Posts may come before the engine, from the threads that start it, so they are kept outside the process state; its
/// reset only drops what nobody took.
struct Forgetting {
    ~Forgetting() {
        const std::scoped_lock lock(guard);
        waiting.clear();
    }
};

} // namespace

void Post(Notice notice) {
    const std::scoped_lock lock(guard);
    // Compares kind, path and new name together, so the same kind for another path is kept as
    // well.
    if (std::ranges::find(waiting, notice) == waiting.end()) waiting.push_back(std::move(notice));
}

std::vector<Notice> Take() {
    // Made for its destructor alone, which empties the list at the process reset. It is made here
    // and not in Post, since process state belongs to the main thread and Post may run on another.
    ProcessState<Forgetting>();
    const std::scoped_lock lock(guard);
    return std::exchange(waiting, {});
}

std::string_view KeyOf(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::FileSetAside: return "notice_file_set_aside";
        case NoticeKind::FileUnreadable: return "notice_file_unreadable";
        case NoticeKind::PreferencesSetAside: return "notice_preferences_set_aside";
        case NoticeKind::PreferencesBeginAnew: return "notice_preferences_begin_anew";
        case NoticeKind::LockSetAside: return "notice_lock_set_aside";
        case NoticeKind::SaveSetAside: return "notice_save_set_aside";
        case NoticeKind::SavesNotKept: return "notice_saves_not_kept";
        case NoticeKind::AccountStorageFull: return "notice_account_storage_full";
        case NoticeKind::NetworkStorageFull: return "notice_network_storage_full";
        case NoticeKind::AccountUnreadable: return "notice_account_unreadable";
        case NoticeKind::AccountNotKept: return "notice_account_not_kept";
        case NoticeKind::DatabaseSetAside: return "notice_database_set_aside";
        case NoticeKind::DatabaseReadOnly: return "notice_database_read_only";
        case NoticeKind::DatabaseUnusable: return "notice_database_unusable";
        case NoticeKind::ServerNotStarted: return "notice_server_not_started";
    }
    // Reached only by a value outside the enumeration, as each kind returns above.
    return "notice_file_unreadable";
}

std::string AsideName(const Notice& notice) {
    const std::filesystem::path aside = notice.setAsideAs;
    // With the path "data/a.json", "data/a.bad" becomes "a.bad", while "old/a.bad" stays whole. A
    // bare or empty name has no parent and is returned as it is.
    if (aside.has_parent_path() && aside.parent_path() == std::filesystem::path(notice.path).parent_path())
        return aside.filename().string();
    return notice.setAsideAs;
}

} // namespace tendrio::Notices
