#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/services/IWalletService.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Log.h"
#include "tests/support/game/OnlineGamePlayer.h"
#include "tools/gallery/Album.h"

namespace tendrio::game {
class FenkSpriteWorld;
}

namespace tendrio::gallery {

/// A name of the greatest length, as players write them; the widest that a player may choose; and the longest number
/// that a card must hold.
inline constexpr char LongName[] = "WanderingWombat9";
inline constexpr char WidestName[] = "WWWWWWWWWWWWWWWW";
inline constexpr int LongNumber = 8'888'888;
/// What may end in an ellipsis, and must not shrink past reading.
inline const std::string PlayerNames[] = {LongName, WidestName};

/// Of the pictures: 1 gives the phone's size in points, 2 a picture as sharp as the phone shows it.
inline int PixelsPerUnit = 2;

/// A player in front of the game's screens, over an empty cavern and with no driver behind them: a shot calls the UI
/// root as the driver would, or taps. Each area gets a fresh one, and may launch the whole game in their place.
class Gallery : public OnlineGamePlayer {
public:
    Gallery(Album& album, std::string area);

    game::FenkUIRoot& Ui() const { return *_ui; }
    /// Empty at first. The menu follows it.
    const std::shared_ptr<game::IWalletService>& Wallet() const { return _wallet; }
    /// `drawOver` adds what the driver would draw in the world.
    void ShowBiome(int index, const std::function<void(game::FenkSpriteWorld&)>& drawOver = {});

    /// A run's frame is judged as a player sees a run: its HUD and what follows the world must both show, keep clear
    /// of each other and of the hero, and read over the world.
    enum class Frame { Screen, Run };
    /// Lets animations run for that long, saves "<area>-<name>.png", and notes clipped or overlapping labels, bare
    /// string keys, and in a run's frame all that crowds it.
    void Shot(const std::string& name, float afterSeconds = 1.2f, Frame frame = Frame::Screen);
    /// Any error in the log is a fault, unless it contains a text that was announced here.
    void Provoke(std::string error) { _provoked.push_back(std::move(error)); }

private:
    void JudgeLog(LogLevel level, std::string_view message);

    Album& _album;
    std::string _area;
    Handle<game::FenkUIRoot> _ui;
    Handle<game::FenkSpriteWorld> _world;
    std::shared_ptr<game::IWalletService> _wallet;
    std::vector<std::string> _provoked;
    Subscription _logging = Log::MessageLogged().SubscribeScoped(std::bind_front(&Gallery::JudgeLog, this));
};

} // namespace tendrio::gallery
