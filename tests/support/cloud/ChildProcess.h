#pragma once

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tendrio {

/// A process that a test or a benchmark starts, with its output and errors in one pipe. It never outlives its starter.
class ChildProcess {
public:
    /// Runs `body` in a copy of this process, which should have no other threads yet.
    explicit ChildProcess(const std::function<void()>& body);
    /// Runs a program; `prepare` runs in the child first.
    explicit ChildProcess(const std::vector<std::string>& command, const std::function<void()>& prepare = [] {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Reads up to a line that contains `part`, and gives it. Throws, with all the output, when that ends first.
    std::string AwaitLine(std::string_view part);
    void Signal(int signal) const;
    /// Waits for the end. Gives the exit status, or 128 plus the signal that ended it.
    int Wait();
    int Stop(int signal);
    pid_t Id() const { return _id; }
    /// The memory that it holds now, as the system counts it.
    std::size_t ResidentBytes() const;
    /// All that was read so far; after `Wait`, all there was.
    const std::string& Output() const { return _output; }

private:
    /// Empty at the end.
    std::string ReadLine();

    pid_t _id = 0;
    std::FILE* _pipe = nullptr;
    std::string _output;
};

} // namespace tendrio
