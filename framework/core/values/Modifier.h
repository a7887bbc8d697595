#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "framework/core/signals/Delegate.h"

/// Values made of contributions that come and go. Each read asks every contribution afresh, in order; one whose
/// tracked target is gone no longer counts.
namespace tendrio::Modifier {

template <class T>
class Base {
public:
    using Delegate = tendrio::Delegate<T()>;

    virtual ~Base() = default;
    virtual T Value() const = 0;
    T Retrieve() const { return Value(); }

    const std::vector<Delegate>& List() const { return _list; }
    void Add(Delegate item) { _list.push_back(std::move(item)); }
    /// The first equal one.
    void Remove(const Delegate& item) {
        if (const auto entry = std::ranges::find(_list, item); entry != _list.end()) _list.erase(entry);
    }
    void Clear() { _list.clear(); }

protected:
    /// `combine` gets the total so far and a contribution to call.
    template <class Combine>
    T Fold(T total, Combine combine) const {
        // A contribution may change the list, so walk by index and call a copy.
        for (std::size_t index = 0; index < _list.size(); ++index) {
            if (const Delegate next = _list[index]) total = combine(total, next);
        }
        return total;
    }

private:
    std::vector<Delegate> _list;
};

/// True when any is; those after the first are not asked.
class Constraint : public Base<bool> {
public:
    bool Value() const override {
        return Fold(false, [](bool any, const Delegate& next) { return any || next(); });
    }
};

class Additive : public Base<float> {
public:
    explicit Additive(float initial) : Initial(initial) {}
    float Value() const override {
        return Fold(Initial, [](float sum, const Delegate& next) { return sum + next(); });
    }

    const float Initial;
};

class Average : public Base<float> {
public:
    float Value() const override {
        int count = 0;
        const float total = Fold(0, [&count](float sum, const Delegate& next) {
            ++count;
            return sum + next();
        });
        return count == 0 ? 0 : total / static_cast<float>(count);
    }
};

class Scale : public Base<float> {
public:
    float Value() const override {
        return Fold(1, [](float product, const Delegate& next) { return product * next(); });
    }
};

/// The flags of all.
template <class T>
class Enum : public Base<T> {
public:
    T Value() const override {
        using Bits = std::underlying_type_t<T>;
        return this->Fold(T{}, [](T flags, const auto& next) {
            return static_cast<T>(static_cast<Bits>(flags) | static_cast<Bits>(next()));
        });
    }
};

} // namespace tendrio::Modifier
