#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/device/Preferences.h"

namespace tendrio {

struct DeviceOptions {
    /// Absent for a temporary folder, which is removed when the device closes.
    std::optional<std::filesystem::path> dataFolder;
    /// Whether the user's clipboard, browser, language and gamepads are used. Otherwise the process keeps to itself.
    bool desktop = false;
    bool offline = false;
};

/// The machine that the game runs on. The host opens it before anything else, and it closes, saving the preferences,
/// with the rest of the process state. Used without being opened, it has the default options. Main thread only.
namespace Device {

/// Throws DataFolderError when the folder cannot be made or another copy of the game is using it.
void Open(const DeviceOptions& options);
bool IsDesktop();

/// A path in the data folder, which this process has to itself.
std::filesystem::path DataPath(std::string_view relative = {});
/// Also saved when the app is paused and when it quits.
Preferences& Prefs();

/// 32 random hexadecimal digits, drawn once for each data folder. It says nothing about the machine.
std::string Id();
std::string_view AppVersion();
std::string_view PlatformName();

bool NetworkReachable();
void SetNetworkReachable(bool reachable);

std::string ClipboardText();
void SetClipboardText(std::string_view text);

/// Shows an http or https address in the user's browser. Anything else, like a failure, is logged and answers false.
bool OpenUrl(std::string_view url);
Event<std::string_view>& UrlOpened();

} // namespace Device
} // namespace tendrio
