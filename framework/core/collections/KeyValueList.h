#pragma once

#include <initializer_list>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/core/reflection/EnumNames.h"
#include "platform/base/Format.h"
#include "platform/base/TypeName.h"

namespace tendrio {

template <class TKey, class TValue>
struct KeyValueListPair {
    TKey Key;
    TValue Value;
};

/// A table kept twice: `List`, as its author wrote it, and the map that every operation works on.
///
/// The map is walked in a fixed order, on which saves depend: that of insertion, but a new key fills the place of the
/// one removed last. Pointer keys compare by identity and must not be null.
template <class TKey, class TValue>
class KeyValueList {
public:
    using Pair = KeyValueListPair<TKey, TValue>;

    std::vector<Pair> List;

    KeyValueList() = default;
    explicit KeyValueList(std::size_t capacity) { _places.reserve(capacity); }
    /// Loads the pairs as stored data.
    KeyValueList(std::initializer_list<Pair> pairs) : List(pairs) { OnAfterLoad(); }
    template <std::ranges::input_range Values, std::invocable<const TValue&> KeySelector>
    KeyValueList(const Values& values, KeySelector keyOf) {
        for (const TValue& value : values) Add(keyOf(value), value);
    }

    int Count() const { return static_cast<int>(_places.size()); }
    bool ContainsKey(const TKey& key) const { return _places.contains(Checked(key)); }
    bool ContainsValue(const TValue& value) const {
        return std::ranges::any_of(*this, [&](const Pair& pair) { return pair.Value == value; });
    }
    /// Null for an absent key.
    const TValue* TryGetValue(const TKey& key) const { return ContainsKey(key) ? &(*this)[key] : nullptr; }
    /// Throws std::out_of_range for an absent key.
    const TValue& operator[](const TKey& key) const { return _slots[_places.at(Checked(key))]->Value; }

    void Set(const TKey& key, TValue value) {
        if (!TryAdd(key, value)) _slots[_places.at(key)]->Value = std::move(value);
    }
    void Add(const TKey& key, const TValue& value) {
        if (!TryAdd(key, value)) throw std::invalid_argument(Format("Key ({0}) Already Added", TextOf(key)));
    }
    bool TryAdd(const TKey& key, const TValue& value) {
        if (ContainsKey(key)) return false;
        if (_holes.empty()) {
            _holes.push_back(_slots.size());
            _slots.emplace_back();
        }
        _slots[_holes.back()] = Pair{key, value};
        _places.emplace(key, _holes.back());
        _holes.pop_back();
        return true;
    }
    /// Gives the removed value; none for an absent key.
    std::optional<TValue> Remove(const TKey& key) {
        const auto place = _places.extract(Checked(key));
        if (!place) return std::nullopt;
        _holes.push_back(place.mapped());
        return std::exchange(_slots[place.mapped()], std::nullopt)->Value;
    }
    void Clear() {
        _slots.clear();
        _holes.clear();
        _places.clear();
    }

    /// Rebuilds the map from `List`: the first pair of a key wins, and pairs without a key are dropped.
    void OnAfterLoad() {
        Clear();
        _places.reserve(List.size());
        for (const Pair& pair : List) {
            if (!IsNull(pair.Key)) TryAdd(pair.Key, pair.Value);
        }
    }
    void OnBeforeSave() { List.assign(begin(), end()); }

    class Iterator;
    Iterator begin() const { return {_slots.data(), _slots.data() + _slots.size()}; }
    Iterator end() const { return {_slots.data() + _slots.size(), _slots.data() + _slots.size()}; }

private:
    static bool IsNull(const TKey& key) {
        if constexpr (requires { *key; }) return !key;
        return false;
    }
    static const TKey& Checked(const TKey& key) {
        if (IsNull(key)) throw std::invalid_argument("A Key Can't be Null");
        return key;
    }
    static std::string TextOf(const TKey& key) {
        if constexpr (NamedEnum<TKey>)
            return NameOf(key);
        else if constexpr (std::constructible_from<FormatArgument, TKey> && !std::is_pointer_v<TKey>)
            return FormatValue(key);
        else
            return TypeName<TKey>();
    }

    std::vector<std::optional<Pair>> _slots;
    std::vector<std::size_t> _holes;
    std::unordered_map<TKey, std::size_t> _places;
};

template <class TKey, class TValue>
class KeyValueList<TKey, TValue>::Iterator {
public:
    using Slot = std::optional<Pair>;
    using value_type = Pair;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const Slot* slot, const Slot* end) : _slot(slot), _end(end) {
        while (_slot != _end && !*_slot) ++_slot;
    }

    const Pair& operator*() const { return **_slot; }
    Iterator& operator++() { return *this = {_slot + 1, _end}; }
    Iterator operator++(int) { return std::exchange(*this, {_slot + 1, _end}); }
    bool operator==(const Iterator&) const = default;

private:
    const Slot *_slot = nullptr, *_end = nullptr;
};

/// A table with an answer for the keys that it lacks.
template <class TKey, class TValue>
struct FallbackKeyValueSelect {
    TValue Fallback{};
    KeyValueList<TKey, TValue> Collection;

    const TValue& Get(const TKey& key) const {
        const TValue* value = Collection.TryGetValue(key);
        return value ? *value : Fallback;
    }
};

} // namespace tendrio
