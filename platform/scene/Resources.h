#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/ProcessState.h"
#include "platform/base/Strings.h"

/// Shared assets by type and path. An asset comes from the builder registered for its path, or else from its type's
/// `static std::shared_ptr<T> LoadResource(std::string_view path)`, and is made once.
namespace tendrio::Resources {

namespace detail {
template <class T>
struct Shelf {
    StringMap<std::function<std::shared_ptr<T>()>> builders;
    StringMap<std::shared_ptr<T>> loaded;
};
} // namespace detail

/// `builder` runs on the first load. A later registration for the path replaces this one.
template <class T>
void Register(std::string path, std::function<std::shared_ptr<T>()> builder) {
    auto& shelf = ProcessState<detail::Shelf<T>>();
    shelf.loaded.erase(path);
    shelf.builders[std::move(path)] = std::move(builder);
}

/// For an asset that costs nothing to make, such as a Template.
template <class T>
void RegisterValue(std::string path, T asset) {
    Register<T>(std::move(path), [shared = std::make_shared<T>(std::move(asset))] { return shared; });
}

/// Null when there is nothing at that path.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    auto& shelf = ProcessState<detail::Shelf<T>>();
    if (const auto known = shelf.loaded.find(path); known != shelf.loaded.end()) return known->second;

    std::shared_ptr<T> asset;
    if (const auto builder = shelf.builders.find(path); builder != shelf.builders.end()) {
        asset = builder->second();
    } else if constexpr (requires { T::LoadResource(path); }) {
        asset = T::LoadResource(path);
    }
    return shelf.loaded[std::string(path)] = asset;
}

} // namespace tendrio::Resources
