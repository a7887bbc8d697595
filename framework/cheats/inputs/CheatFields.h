#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/cheats/CheatLook.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/text/InputField.h"

/// The engine's controls as typed values. Each builds its control in the element that it is given, and offers `Value`
/// and `SetValue`.
namespace tendrio {

/// For 32- and 64-bit integers, float and double. It refuses a keystroke after which its text could not become a `T`.
template <class T>
class NumberField {
public:
    NumberField(RectTransform& element, const CheatLook& look);

    /// 0 while it is empty.
    T Value() const;
    void SetValue(T value);

private:
    Handle<InputField> _box;
};

/// A box "X", "Y", "Z" or "W" for each of the vector's `Components`, side by side.
template <class TVector, float TVector::*... Components>
class VectorField {
public:
    VectorField(RectTransform& element, const CheatLook& look) {
        constexpr std::array Names{"X", "Y", "Z", "W"};
        constexpr float Share = 1.0f / Members.size();
        for (std::size_t index = 0; index < Members.size(); ++index) {
            const float left = Share * static_cast<float>(index);
            RectTransform& box = element.AddChild(Names[index]).Stretch({.left = index == 0 ? 0 : look.gap});
            _boxes.emplace_back(box.SetAnchors({left, 0}, {left + Share, 1}), look);
        }
    }

    TVector Value() const {
        TVector vector;
        for (std::size_t index = 0; index < Members.size(); ++index) vector.*Members[index] = _boxes[index].Value();
        return vector;
    }
    void SetValue(const TVector& vector) {
        for (std::size_t index = 0; index < Members.size(); ++index) _boxes[index].SetValue(vector.*Members[index]);
    }

private:
    static constexpr std::array Members{Components...};

    std::vector<NumberField<float>> _boxes;
};

class ToggleField {
public:
    ToggleField(RectTransform& element, const CheatLook& look);

    bool Value() const { return _toggle->IsOn(); }
    void SetValue(bool on) { _toggle->SetOn(on); }

private:
    Handle<Toggle> _toggle;
};

/// One of a list of values, the first to begin with. It needs at least one.
template <class T>
class PopupField {
public:
    PopupField(RectTransform& element, const CheatLook& look) : _dropdown(Dropdown::AddTo(element, look.controls)) {}

    void AddChoice(std::string text, T value) {
        std::vector<std::string> texts = _dropdown->Options();
        texts.push_back(std::move(text));
        _dropdown->SetOptions(std::move(texts));
        _choices.push_back(std::move(value));
    }

    const T& Value() const { return _choices.at(_dropdown->Value()); }
    /// A value that is not among the choices changes nothing.
    void SetValue(const T& value) {
        const auto choice = std::ranges::find(_choices, value);
        if (choice != _choices.end()) _dropdown->SetValue(static_cast<int>(choice - _choices.begin()));
    }

private:
    Handle<Dropdown> _dropdown;
    std::vector<T> _choices;
};

} // namespace tendrio
