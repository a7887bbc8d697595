/*
 * Implements the number box and the toggle. The number box keeps its value only as text: one
 * parser both judges each change and reads the result, so a text that was accepted can also be
 * read.
 */
#include "framework/cheats/inputs/CheatFields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/core.h>

namespace tendrio {
namespace {

/// The number typed so far. A text that only lacks its next digit, such as "-" or "2e", counts as ending in 0.
template <class T>
std::optional<T> ReadTyped(const std::string& typed) {
    // The second try adds a 0: "-" becomes "-0" and gives 0, and an empty text gives 0 as well.
    // Unsigned types still refuse "-", since they take no sign.
    for (const std::string& text : {typed, typed + '0'}) {
        T number{};
        const char* end = text.data() + text.size();
        const std::from_chars_result read = std::from_chars(text.data(), end, number);
        // Parsing must reach the end, or "12a" would pass as 12. The finite check refuses "inf"
        // and "nan", which `from_chars` accepts for floating-point types.
        if (read.ec == std::errc{} && read.ptr == end && std::isfinite(number)) return number;
    }
    return std::nullopt;
}

} // namespace

template <class T>
NumberField<T>::NumberField(RectTransform& element, const CheatLook& look) : _box(look.AddTextBox(element)) {
    _box->OnValueChanged.Subscribe([box = _box, accepted = std::string()](const std::string& text) mutable {
        if (ReadTyped<T>(text)) {
            accepted = text;
        } else {
            // Restores the last accepted text without notifying, so that this handler isn't run
            // again by its own correction.
            box->SetTextWithoutNotify(accepted);
        }
    });
}

template <class T>
T NumberField<T>::Value() const {
    return ReadTyped<T>(_box->Text()).value_or(0);
}

template <class T>
void NumberField<T>::SetValue(T value) {
    _box->SetText(fmt::format("{}", value));
}

// The member bodies are visible only here, so a `NumberField` of another type needs a line of its
// own to link.
template class NumberField<std::int32_t>;
template class NumberField<std::uint32_t>;
template class NumberField<std::int64_t>;
template class NumberField<std::uint64_t>;
template class NumberField<float>;
template class NumberField<double>;

ToggleField::ToggleField(RectTransform& element, const CheatLook& look) {
    element.Place(anchor::Right, {}, Vector2::Splat(look.controls.rowHeight));
    _toggle = Toggle::AddTo(element, look.controls);
}

} // namespace tendrio
