#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/competition/CompetitionPanel.h"
#include "platform/async/Task.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/text/Label.h"

namespace tendrio {
class Image;
class Sprite;
class VideoClip;
class VideoPlayer;
} // namespace tendrio

namespace tendrio::game {

/// The card that sells the challenger mode for gems, with a looping preview. It only shows the purchase: the driver
/// takes the gems, then has it play the spend or shake the counter.
class ChallengerUnlockView final : public CompetitionPanel {
public:
    static constexpr float CardHeight = 651;

    struct Settings {
        /// Plays when the driver brings none.
        std::shared_ptr<VideoClip> previewClip;
        /// Without it no gems fly.
        std::shared_ptr<Sprite> gemSprite;
        int flyCount = 7;
        /// In seconds: one gem's flight, and the time between two starts.
        float flyDuration = 0.34f;
        float flyStagger = 0.075f;
    };

    Event<> OnUnlock;
    Event<> OnClose;
    Event<> OnGemLanded;

    ChallengerUnlockView() = default;
    explicit ChallengerUnlockView(Settings settings) : _settings(std::move(settings)) {}

    void Populate(int gemPrice, std::int64_t gemBalance);
    /// It plays, without sound, whenever the card is shown.
    void SetPreviewClip(std::shared_ptr<VideoClip> clip);
    void ShakeGems();
    /// Flies gems from the counter to the button while the counter runs down.
    void PlaySpend(std::int64_t gemsBefore, int cost);

private:
    struct Spend {
        std::int64_t after = 0;
        std::vector<Handle<GameObject>> flyers;
    };

    void Build() override;
    void ApplyLocalization() override;
    void OnEnable() override;
    void OnDisable() override;

    void BuildPreview();
    void BuildCounter();
    void BuildButtons();
    void ShowGem(Image* icon) const;

    void ShowBalance(std::int64_t balance);
    Task<> RunSpend(std::int64_t before, CancellationToken token);
    RectTransform& MakeFlyer();
    Task<> Fly(Handle<RectTransform> flyer, float delay, std::int64_t landingBalance, CancellationToken token);
    static Vector2 CenterOf(const RectTransform& child);
    /// Removes the flyers and shows the final balance, if a spend is running.
    void EndSpend();

    Settings _settings;
    Handle<RawImage> _preview;
    Handle<VideoPlayer> _video;
    Handle<RectTransform> _gemCounter;
    Vector2 _counterRest;
    Handle<Label> _gemCount;
    Handle<RectTransform> _unlockBtn;
    Handle<Label> _unlockLabel;

    int _price = 0;
    std::int64_t _balance = 0;
    std::optional<Spend> _spend;
    CancellationSource _spending;
    CancellationSource _shaking;
};

} // namespace tendrio::game
