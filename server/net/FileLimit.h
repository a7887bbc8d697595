#pragma once

#include <sys/resource.h>

namespace tendrio::server {

/// Raises the process's limit of open files, often only 1,024, as far as the system lets it.
inline void AllowManyConnections() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

} // namespace tendrio::server
