#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tendrio {
class Screenshot;
class Texture;
} // namespace tendrio

namespace tendrio::gallery {

/// The folder of pictures, with what was found wrong in each.
class Album {
public:
    explicit Album(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Saves "<name>.png".
    void Add(const std::string& name, const Screenshot& picture);
    void Complain(const std::string& name, const std::string& fault);
    std::span<const std::string> Faults() const { return _faults; }
    std::size_t Size() const { return _thumbnails.size(); }

    /// Of the pictures from `first` on. It draws with an engine of its own, so no other may be running.
    void SaveContactSheet(const std::string& name, std::size_t first = 0) const;
    /// "report.txt": the totals, a line for each fault, and a line for each picture with what its checks found.
    void SaveReport() const;

private:
    struct Thumbnail {
        std::string name;
        std::shared_ptr<Texture> texture;
    };

    std::filesystem::path _folder;
    std::vector<Thumbnail> _thumbnails;
    std::vector<std::string> _faults;
};

} // namespace tendrio::gallery
