/*
 * Wraps a text in rich-text markup and keeps the result, so a call with the same text and alpha
 * byte returns the stored string.
 */
#include "game/driver/presenting/TextPlate.h"

#include "platform/base/Format.h"
#include "platform/base/Math.h"

namespace tendrio::game {

const std::string& TextPlate::Of(std::string_view text, float alpha) {
    constexpr std::string_view PlateColor = "05081A";
    constexpr std::string_view InkColor = "FFFFFF";
    const int alphaByte = RoundToInt(255 * Clamp01(alpha));
    // `_alpha` starts at -1, which no byte equals, so even an empty first text is built.
    if (text != _text || alphaByte != _alpha) {
        _text = text;
        _alpha = alphaByte;
        _markup = Format("<mark=#{0}{1:X2}><color=#{2}><b>   {3}   </b></color></mark>", PlateColor, alphaByte,
                         InkColor, text);
    }
    return _markup;
}

} // namespace tendrio::game
