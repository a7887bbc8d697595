/*
 * Holds the process's one device in a single process-state slot: its options, locked data folder,
 * preferences, private clipboard and URL event. Functions that need this state reach it through
 * Current, which opens the device with default options if nobody has. IsDesktop looks at the slot
 * itself, so asking it opens nothing. Off the desktop, copied text stays in the process and URLs
 * are only announced through the event.
 */
#include "platform/device/Device.h"

#include <memory>
#include <random>
#include <stdexcept>

#include <SDL.h>
#include <fmt/core.h>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Url.h"
#include "platform/scene/Application.h"

namespace tendrio::Device {
namespace {

/// Members close in reverse, so the preferences are saved while the folder is still locked.
struct OpenDevice {
    // Runs in the order of declaration: scratch decides which path the folder takes, and the
    // folder is locked before the preferences in it are touched.
    explicit OpenDevice(const DeviceOptions& wanted)
        : options(wanted),
          scratch(wanted.dataFolder ? nullptr : std::make_unique<TemporaryFolder>()),
          folder(scratch ? scratch->Path() : *wanted.dataFolder),
          preferences(folder.Path() / "preferences.json") {}

    DeviceOptions options;
    std::unique_ptr<TemporaryFolder> scratch;
    DataFolder folder;
    Preferences preferences;
    std::string ownClipboard;
    Event<std::string_view> urlOpened;
};

std::optional<OpenDevice>& Slot() {
    return ProcessState<std::optional<OpenDevice>>();
}

// After such an implicit opening, an explicit Open throws, because its options would come too
// late.
OpenDevice& Current() {
    if (!Slot()) Open({});
    return *Slot();
}

std::string DrawId() {
    std::random_device source;
    // Zero padding keeps the length fixed: a draw of 255 becomes 000000ff, and four draws of 8
    // digits make 32.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

} // namespace

void Open(const DeviceOptions& options) {
    if (Slot()) throw std::logic_error("The device was used before it was opened");
    // If this throws, the slot stays empty and nothing is subscribed, so Open can be called again.
    Slot().emplace(options);
    Application::Get().Suspending.Subscribe([] { Prefs().Save(); });
}

bool IsDesktop() {
    return Slot() && Slot()->options.desktop;
}

std::filesystem::path DataPath(std::string_view relative) {
    return Current().folder.Path() / relative;
}

Preferences& Prefs() {
    return Current().preferences;
}

std::string Id() {
    constexpr std::string_view Key = "device-id";
    if (!Prefs().HasKey(Key)) {
        Prefs().SetString(Key, DrawId());
        // Saved at once, or a crash before the next save would lead to a different id on the next
        // start.
        Prefs().Save();
    }
    return Prefs().GetString(Key);
}

std::string_view AppVersion() {
    return TENDRIO_VERSION;
}

std::string_view PlatformName() {
    return SDL_GetPlatform();
}

// Answers from the options alone; no network is asked.
bool NetworkReachable() {
    return !Current().options.offline;
}

void SetNetworkReachable(bool reachable) {
    Current().options.offline = !reachable;
}

std::string ClipboardText() {
    if (!IsDesktop()) return Current().ownClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetClipboardText(std::string_view text) {
    if (!IsDesktop()) {
        Current().ownClipboard = text;
    } else if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning("[Device] Cannot copy to the clipboard: {}", SDL_GetError());
    }
}

bool OpenUrl(std::string_view url) {
    if (!Url::Parse(url)) {
        Log::Warning("[Device] Not opening \"{}\": it is no http or https address", url);
        return false;
    }
    if (IsDesktop() && SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("[Device] Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    UrlOpened().Raise(url);
    return true;
}

Event<std::string_view>& UrlOpened() {
    return Current().urlOpened;
}

} // namespace tendrio::Device
