#pragma once

#include <string>
#include <string_view>

#include "game/core/sim/GameMode.h"
#include "platform/base/Event.h"
#include "platform/base/Format.h"

/// The game's texts by key, in the selected locale.
namespace tendrio::game::Loc {

inline constexpr std::string_view Table = "TendrioLocalization";

/// A key that no locale has comes back as it is.
std::string Get(std::string_view key);
bool Has(std::string_view key);
/// Lets a literal text through.
std::string GetOr(std::string_view keyOrLiteral);
std::string GetOr(std::string_view key, std::string_view fallback);
std::string Mode(GameMode mode);

/// A text that does not suit its arguments comes back unformatted.
std::string FormatWith(std::string_view key, std::span<const FormatArgument> arguments);
template <class... Args>
std::string Format(std::string_view key, const Args&... arguments) {
    return Loc::FormatWith(key, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

/// Raised after the selected locale changed, once any text has been looked up.
Event<>& LocaleChanged();

} // namespace tendrio::game::Loc
