#pragma once

#include <string>
#include <string_view>

#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"

namespace tendrio::game {

/// The opponent's name in capitals, where it stands alone.
inline std::string OpponentHeading(std::string_view name) {
    return ToUpper(name.empty() ? Loc::Get("rival") : name);
}

/// The same, for a sentence.
inline std::string OpponentInSentence(std::string_view name) {
    return ToUpper(name.empty() ? Loc::Get("yourrival") : name);
}

} // namespace tendrio::game
