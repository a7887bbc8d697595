/*
 * Looks texts up in the game's one table and passes the platform's change of locale on to the
 * game's listeners. Lookups set up that relay, so subscribing to LocaleChanged alone does not
 * start it.
 */
#include "game/ui/kit/Loc.h"

#include "platform/base/ProcessState.h"
#include "platform/base/Strings.h"
#include "platform/device/Localization.h"

namespace tendrio::game::Loc {
namespace {

struct Listeners {
    Event<> localeChanged;
};

struct Hook {
    Subscription relay = Localization::SelectedLocaleChanged().SubscribeScoped([] { LocaleChanged().Raise(); });
};

std::optional<std::string> Find(std::string_view key) {
    // A blank key counts as missing, so Has is false for it and GetOr gives its fallback.
    if (IsBlank(key)) return std::nullopt;
    ProcessState<Hook>();
    return Localization::Find(Table, key);
}

} // namespace

std::string Get(std::string_view key) {
    ProcessState<Hook>();
    return Localization::Get(Table, key);
}

bool Has(std::string_view key) {
    return Find(key).has_value();
}

std::string GetOr(std::string_view keyOrLiteral) {
    return GetOr(keyOrLiteral, keyOrLiteral);
}

std::string GetOr(std::string_view key, std::string_view fallback) {
    return Find(key).value_or(std::string(fallback));
}

std::string Mode(GameMode mode) {
    return Get(mode == GameMode::TimeTrial ? "timetrial" : "endless");
}

std::string FormatWith(std::string_view key, std::span<const FormatArgument> arguments) {
    const std::string text = Get(key);
    try {
        // Without arguments the text skips the formatter, so braces in it stay as written.
        return arguments.empty() ? text : tendrio::FormatWith(text, arguments);
    } catch (const FormatError&) {
        return text;
    }
}

Event<>& LocaleChanged() {
    return ProcessState<Listeners>().localeChanged;
}

} // namespace tendrio::game::Loc
