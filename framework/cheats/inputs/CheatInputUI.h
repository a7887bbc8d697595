#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "framework/cheats/CheatLook.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

/// Edits the value of one parameter of a cheat. Its row owns it, and calls Initialize before anything else.
class CheatInputUI {
public:
    virtual ~CheatInputUI() = default;

    /// Builds the control in `element`, which is one row high.
    virtual void Initialize(RectTransform& element, const CheatLook& look) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual std::any ReadObjectValue() const = 0;
    /// Throws std::bad_any_cast for a value of another type.
    virtual void SetObjectValue(const std::any& value) = 0;
};

/// An input for parameters of type `T`.
template <class T>
class TypedCheatInputUI : public CheatInputUI {
public:
    virtual T ReadValue() const = 0;
    virtual void SetValue(const T& value) = 0;

    std::any ReadObjectValue() const override { return ReadValue(); }
    void SetObjectValue(const std::any& value) override { SetValue(std::any_cast<T>(value)); }
};

/// A title with the child "Field" beside it, which is one of CheatFields.h. The field may hold a wider type than
/// `TData`.
template <class TData, class TField>
class FieldCheatInputUI : public TypedCheatInputUI<TData> {
public:
    void Initialize(RectTransform& element, const CheatLook& look) override {
        constexpr float TitleShare = 0.36f;
        _title = look.AddLine(element, "", look.inputTitleSize, TextAlignment::Left);
        _title->Rt().SetAnchorMax({TitleShare, 1});
        _field.emplace(element.AddChild("Field").Stretch().SetAnchorMin({TitleShare, 0}), look);
        Prepare(*_field);
    }
    void SetTitle(std::string_view title) override { _title->SetText(title); }
    TData ReadValue() const override { return static_cast<TData>(_field->Value()); }
    void SetValue(const TData& value) override { _field->SetValue(value); }

protected:
    /// The place to give a new field its choices.
    virtual void Prepare(TField&) const {}

private:
    Handle<Label> _title;
    std::optional<TField> _field;
};

} // namespace tendrio
