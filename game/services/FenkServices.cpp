/*
 * The game's set of services is put together in layers. `CreateOffline` makes local or do-nothing
 * implementations; `CreateDefault` starts from that set, swaps in three cloud services and then
 * lets hooks replace some of the rest. A hook that supplies nothing leaves the earlier layer in
 * place. `Dispose` closes the cloud services and the haptics, which the set owns alone.
 */
#include "game/services/FenkServices.h"

#include "game/core/services/NullAnalyticsService.h"
#include "game/core/services/ProviderHooks.h"
#include "game/services/audio/FenkAudio.h"
#include "game/services/cloud/FirestoreGhostStore.h"
#include "game/services/cloud/FirestoreLeaderboardService.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "game/services/haptics/FenkHaptics.h"
#include "game/services/match/RealtimeMatchService.h"
#include "game/services/null/NullServices.h"
#include "platform/cloud/Client.h"

namespace tendrio::game {
namespace {

constexpr int ToneVoices = 8;
constexpr int EffectVoices = 8;

// Outside play a do-nothing service stands in, so callers get a valid object either way.
std::unique_ptr<IHapticService> CreateHaptics(bool inPlayMode) {
    if (inPlayMode) return std::make_unique<FenkHaptics>();
    return std::make_unique<NullHapticService>();
}

template <class Service>
void ReplaceFromHook(std::shared_ptr<Service>& service) {
    // An empty result from the hook keeps the service already there, such as the null shop.
    if (auto provided = ProviderHook<Service>::Create()) service = std::move(provided);
}

} // namespace

FenkServices FenkServices::CreateDefault(GameObject& audioHost, bool withAudio, std::optional<AudioBank> audioBank,
                                         std::shared_ptr<AudioMixerGroup> audioOutputMixerGroup,
                                         std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup) {
    FenkServices services = CreateOffline(audioHost, withAudio, std::move(audioBank), std::move(audioOutputMixerGroup),
                                          std::move(menuMusicMixerGroup));

    // All three cloud services get this one backend. Without a cloud configuration its client is
    // null, yet they still replace the offline versions.
    const auto backend = std::make_shared<FenkBackend>(cloud::IsConfigured() ? &cloud::Default() : nullptr);
    services.Leaderboard = std::make_unique<FirestoreLeaderboardService>(backend);
    services.Ghosts = std::make_unique<FirestoreGhostStore>(backend);
    services.Match = std::make_unique<RealtimeMatchService>(backend);

    // `withAudio` doubles as the play-mode flag here, as it does for the haptics.
    if (withAudio) {
        ReplaceFromHook(services.Analytics);
        ReplaceFromHook(services.Ads);
        ReplaceFromHook(services.RemoteTuning);
        ReplaceFromHook(services.Shop);
    }
    ReplaceFromHook(services.Wallet);
    return services;
}

FenkServices FenkServices::CreateOffline(GameObject& audioHost, bool withAudio, std::optional<AudioBank> audioBank,
                                         std::shared_ptr<AudioMixerGroup> audioOutputMixerGroup,
                                         std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup) {
    // Designated initialisers must follow the members' declaration order, so a member moved in the
    // struct has to move here too.
    return {
        .Save = std::make_unique<PlayerPrefsSaveService>(),
        .Leaderboard = std::make_unique<NullLeaderboardService>(),
        .Match = std::make_unique<NullMatchService>(),
        .Ghosts = std::make_unique<NullGhostStore>(),
        .Audio = withAudio
                     ? std::make_unique<FenkAudio>(audioHost, std::move(audioBank), ToneVoices, EffectVoices,
                                                   std::move(audioOutputMixerGroup), std::move(menuMusicMixerGroup))
                     : nullptr,
        .Haptics = CreateHaptics(withAudio),
        .Analytics = std::make_shared<NullAnalyticsService>(),
        .Ads = std::make_shared<NullAdsService>(),
        .RemoteTuning = std::make_shared<NullRemoteTuning>(),
        .Wallet = std::make_shared<PlayerPrefsWalletService>(),
        .Shop = std::make_shared<NullShopService>(),
    };
}

void FenkServices::Dispose() {
    // The pointers are tested because a default-made or moved-from set holds empty ones. They are
    // not reset, so the services stay allocated as long as the set holds them; `Audio`, `Save` and
    // the hookable services are not touched.
    if (Leaderboard) Leaderboard->Dispose();
    if (Ghosts) Ghosts->Dispose();
    if (Match) Match->Dispose();
    if (Haptics) Haptics->Dispose();
}

} // namespace tendrio::game
