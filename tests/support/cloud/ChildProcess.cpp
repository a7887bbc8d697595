/*
 * Runs a function or a command in a forked child whose stdout and stderr come back through one
 * pipe. Reads block, go line by line, and are kept in `_output` for error messages. `_id` holds
 * the child's pid until Wait reaps it and sets it to zero; after that, signals do nothing and
 * another Wait throws.
 */
#include "tests/support/cloud/ChildProcess.h"

#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace tendrio {
namespace {

void DieWithParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void Execute(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    DieWithParent(); // Again, since a change of user undoes it.
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails; the forking constructor catches this in the child and prints
    // it into the pipe.
    throw std::runtime_error("Cannot run " + command[0]);
}

} // namespace

ChildProcess::ChildProcess(const std::function<void()>& body) {
    int ends[2];
    // Text still buffered here would be copied into the child and could be written twice.
    std::fflush(nullptr);
    if (pipe2(ends, O_CLOEXEC) != 0 || (_id = fork()) < 0) throw std::runtime_error("Cannot start a process");
    if (_id == 0) {
        DieWithParent();
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        try {
            body();
        } catch (...) {
            std::fprintf(stderr, "%s\n", MessageOf().c_str());
            _exit(EXIT_FAILURE);
        }
        _exit(EXIT_SUCCESS);
    }
    // If the parent kept this write end, its reads would never meet the end of output.
    close(ends[1]);
    _pipe = fdopen(ends[0], "r");
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::function<void()>& prepare)
    : ChildProcess([&] {
          prepare();
          Execute(command);
      }) {}

ChildProcess::~ChildProcess() {
    if (_id != 0) Stop(SIGKILL);
    std::fclose(_pipe);
}

std::string ChildProcess::AwaitLine(std::string_view part) {
    // A blank line still carries its newline, so an empty string means the end of output.
    for (std::string line; !(line = ReadLine()).empty();) {
        if (Contains(line, part)) return std::string(Trim(line));
    }
    throw std::runtime_error("The process never said \"" + std::string(part) + "\", only:\n" + _output);
}

void ChildProcess::Signal(int signal) const {
    if (_id != 0) kill(_id, signal);
}

// Drains the pipe before reaping, since a child blocked on a full pipe would never exit.
int ChildProcess::Wait() {
    if (_id == 0) throw std::logic_error("The process has ended already");
    while (!ReadLine().empty()) continue;
    int status = 0;
    waitpid(std::exchange(_id, 0), &status, 0);
    // Death by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProcess::Stop(int signal) {
    Signal(signal);
    return Wait();
}

std::string ChildProcess::ReadLine() {
    std::string line;
    for (int c; !line.ends_with('\n') && (c = std::fgetc(_pipe)) != EOF;) line += static_cast<char>(c);
    _output += line;
    return line;
}

std::size_t ChildProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(_id) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The value is in kB: 2048 becomes 2048 << 10 = 2097152 bytes.
        if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) << 10;
    }
    throw std::runtime_error("the memory of the process cannot be read");
}

} // namespace tendrio
