#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tendrio {

/// Where a stand-in keeps what a phone's SDK would send away: one JSON object a line, each led by its "time" in
/// milliseconds since 1970. A full file becomes `<name>.1`, in place of the one before, which bounds the two together.
class JsonJournal {
public:
    static constexpr std::uintmax_t DefaultMostBytes = 512 * 1024;

    /// The file and its folder are made with the first entry.
    explicit JsonJournal(std::filesystem::path file, std::uintmax_t mostBytes = DefaultMostBytes);

    /// Never throws: a journal that cannot be written warns once and drops its entries.
    void Append(const nlohmann::ordered_json& fields);

    /// What both files hold, oldest first, without a line that a crash cut short.
    static std::vector<nlohmann::ordered_json> Read(const std::filesystem::path& file);

private:
    void Open();
    void StartNextFile();

    std::filesystem::path _file;
    std::uintmax_t _mostBytes;
    std::uintmax_t _bytes = 0;
    std::ofstream _stream;
    bool _warned = false;
};

} // namespace tendrio
