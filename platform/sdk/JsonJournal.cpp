/*
 * Writes JSON objects to a file, one per line, and keeps at most one older file beside it. Append
 * opens the file when needed and moves on to a new one before the size limit would be passed. Read
 * returns the entries of both files.
 */
#include "platform/sdk/JsonJournal.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/WallClock.h"

namespace tendrio {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path OlderFileOf(std::filesystem::path file) {
    return file += ".1";
}

bool EndsInsideALine(const std::filesystem::path& file) {
    // On an empty or missing file the seek fails, and the answer is false.
    std::ifstream stream(file, std::ios::binary);
    return stream.seekg(-1, std::ios::end) && stream.get() != '\n';
}

} // namespace

JsonJournal::JsonJournal(std::filesystem::path file, std::uintmax_t mostBytes)
    : _file(std::move(file)), _mostBytes(mostBytes) {}

void JsonJournal::Append(const Json& fields) {
    Json entry{{"time", WallClock::UnixMilliseconds()}};
    // A "time" among the fields replaces the one set above.
    entry.update(fields);
    // Without indentation the entry stays on one line, as Read needs; invalid UTF-8 is replaced
    // instead of throwing.
    const std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    // Too long even for an empty file, so the entry is dropped.
    if (line.size() > _mostBytes) return;

    if (!_stream.is_open()) Open();
    if (_bytes + line.size() > _mostBytes) StartNextFile();
    _bytes += line.size();
    if (_stream << line << std::flush) return;

    // Closed, so that the next Append opens the file afresh and tries again.
    _stream.close();
    if (!std::exchange(_warned, true)) Log::Warning("Cannot write to {}", _file.string());
}

void JsonJournal::Open() {
    try {
        // What the game records is the player's alone.
        MakePrivateFolders(_file.parent_path());
    } catch (const std::system_error&) {
        // The first write says that it cannot.
    }
    std::error_code error;
    _stream = std::ofstream(_file, std::ios::app | std::ios::binary);
    std::filesystem::permissions(_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    // Ends a line that was cut short, so the next entry does not merge with it. The size is taken
    // afterwards and includes this line break.
    if (EndsInsideALine(_file)) _stream << std::endl;
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    _bytes = error ? 0 : size;
}

void JsonJournal::StartNextFile() {
    _stream.close();
    std::error_code ignored;
    // Takes the place of the previous older file, whose entries are lost.
    std::filesystem::rename(_file, OlderFileOf(_file), ignored);
    _stream.open(_file, std::ios::trunc | std::ios::binary);
    _bytes = 0;
}

std::vector<Json> JsonJournal::Read(const std::filesystem::path& file) {
    std::vector<Json> entries;
    // The older file comes first, which keeps the entries in the order of writing.
    for (const auto& part : {OlderFileOf(file), file}) {
        std::ifstream stream(part);
        for (std::string line; std::getline(stream, line);) {
            // Parsing does not throw here; a broken line gives a value that is no object and is
            // skipped.
            if (Json entry = Json::parse(line, nullptr, false); entry.is_object()) entries.push_back(std::move(entry));
        }
    }
    return entries;
}

} // namespace tendrio
