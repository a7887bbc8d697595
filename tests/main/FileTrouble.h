#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

/// What a player's device may do to the game's files that a test cannot otherwise cause while it runs as root.
namespace tendrio {

/// Holds every descriptor the process may open, so that the next open fails with EMFILE as on a device that ran out.
/// The sanitizers need descriptors too, so only calls that log nothing may run meanwhile.
class UsedUpDescriptors {
public:
    UsedUpDescriptors() {
        // The undefined-behaviour checker reads the process's maps the first time it meets a type's vtable, and the
        // game words a refusal with the error category's, so that check is made while a descriptor is still free.
        (void)std::generic_category().message(EMFILE);
        ::getrlimit(RLIMIT_NOFILE, &_limit);
        rlimit lowered = _limit;
        lowered.rlim_cur = std::min<rlim_t>(_limit.rlim_cur, LowLimit);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int held; (held = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) _held.push_back(held);
    }
    UsedUpDescriptors(const UsedUpDescriptors&) = delete;
    UsedUpDescriptors& operator=(const UsedUpDescriptors&) = delete;
    ~UsedUpDescriptors() {
        for (const int held : _held) ::close(held);
        ::setrlimit(RLIMIT_NOFILE, &_limit);
    }

private:
    static constexpr rlim_t LowLimit = 1024;
    rlimit _limit{};
    std::vector<int> _held;
};

/// Reads of the file fail with an I/O error, as on a failing disk, until it heals: meanwhile its path leads to the
/// first page of the process's memory, which no read reaches.
class FailingReads {
public:
    explicit FailingReads(std::filesystem::path file) : _file(std::move(file)), _kept(_file.string() + ".kept") {
        std::filesystem::rename(_file, _kept);
        std::filesystem::create_symlink("/proc/self/mem", _file);
    }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
    ~FailingReads() { Heal(); }

    /// The same bytes read again.
    void Heal() {
        if (!std::filesystem::is_symlink(_file)) return;
        std::filesystem::remove(_file);
        std::filesystem::rename(_kept, _file);
    }

private:
    std::filesystem::path _file;
    std::filesystem::path _kept;
};

/// The calling thread reaches files as another user, with none of root's rights over them, as a copy of the game
/// started by that user would.
class AsAnotherUser {
public:
    static constexpr uid_t Uid = 65534;
    static constexpr gid_t Gid = 65534;

    AsAnotherUser() {
        ::setfsgid(Gid);
        ::setfsuid(Uid);
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;
    ~AsAnotherUser() {
        ::setfsuid(0);
        ::setfsgid(0);
    }
};

} // namespace tendrio
