#pragma once

#include <string>
#include <string_view>

namespace tendrio::game {

/// A text in bold white on a dark plate, as rich text. It is built again only when it changes.
class TextPlate {
public:
    const std::string& Of(std::string_view text, float alpha);

private:
    std::string _text;
    int _alpha = -1;
    std::string _markup;
};

} // namespace tendrio::game
