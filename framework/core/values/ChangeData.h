#pragma once

namespace tendrio {

/// A value before and after one change.
template <class T>
struct ChangeData {
    T From{}, To{};

    ChangeData() = default;
    explicit ChangeData(T value) : From(value), To(value) {}
    ChangeData(T from, T to) : From(from), To(to) {}

    bool operator==(const ChangeData&) const = default;
};

} // namespace tendrio
