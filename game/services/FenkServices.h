#pragma once

#include <memory>
#include <optional>

#include "game/core/content/AudioBank.h"
#include "game/core/services/IAdsService.h"
#include "game/core/services/IAnalyticsService.h"
#include "game/core/services/IAudioService.h"
#include "game/core/services/IGhostStore.h"
#include "game/core/services/IHapticService.h"
#include "game/core/services/ILeaderboardService.h"
#include "game/core/services/IMatchService.h"
#include "game/core/services/IRemoteTuning.h"
#include "game/core/services/ISaveService.h"
#include "game/core/services/IShopService.h"
#include "game/core/services/IWalletService.h"

namespace tendrio {
class AudioMixerGroup;
class GameObject;
} // namespace tendrio

namespace tendrio::game {

/// Every service that the driver talks to. Only Audio can be absent. The last five may come from the app layer's
/// hooks, and then outlive the set.
struct FenkServices {
    std::shared_ptr<ISaveService> Save;
    std::unique_ptr<ILeaderboardService> Leaderboard;
    std::unique_ptr<IMatchService> Match;
    std::unique_ptr<IGhostStore> Ghosts;
    std::unique_ptr<IAudioService> Audio;
    std::unique_ptr<IHapticService> Haptics;
    std::shared_ptr<IAnalyticsService> Analytics;
    std::shared_ptr<IAdsService> Ads;
    std::shared_ptr<IRemoteTuning> RemoteTuning;
    std::shared_ptr<IWalletService> Wallet;
    std::shared_ptr<IShopService> Shop;

    /// The online set, whose backend starts with `Leaderboard->Initialize`. `withAudio` says that the game is really
    /// being played: without it there is no sound, no haptics, and nothing from the app layer but the wallet.
    static FenkServices CreateDefault(GameObject& audioHost, bool withAudio, std::optional<AudioBank> audioBank = {},
                                      std::shared_ptr<AudioMixerGroup> audioOutputMixerGroup = {},
                                      std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup = {});
    /// The set that touches neither the cloud nor the app layer.
    static FenkServices CreateOffline(GameObject& audioHost, bool withAudio, std::optional<AudioBank> audioBank = {},
                                      std::shared_ptr<AudioMixerGroup> audioOutputMixerGroup = {},
                                      std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup = {});

    /// Leaves the room, stops the haptics and drops the cloud's late answers.
    void Dispose();
};

} // namespace tendrio::game
