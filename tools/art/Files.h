/*
 * Reads, compares and writes whole files in binary mode, so line ends pass through unchanged and
 * HoldsText compares byte for byte. A file that cannot be opened or written throws with its name.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tendrio::art {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

inline bool HoldsText(const fs::path& file, std::string_view text) {
    return fs::exists(file) && ReadText(file) == text;
}

inline fs::path WithSuffix(fs::path path, std::string_view suffix) {
    return path += suffix;
}

/// An interrupted build leaves the old file or the new one.
inline void WriteText(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    // The draft lies in the target's own folder because a rename cannot cross file systems.
    const fs::path draft = WithSuffix(file, ".draft");
    std::ofstream out(draft, std::ios::binary);
    out << text;
    // Closing flushes, so the check below also sees errors from the last buffered bytes.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    fs::rename(draft, file);
}

} // namespace tendrio::art
