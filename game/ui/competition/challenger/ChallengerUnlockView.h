#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/ui/competition/CompetitionPanel.h"
#include "game/ui/competition/GemSpend.h"
#include "game/ui/kit/PriceTag.h"
#include "game/ui/kit/Shaker.h"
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
        GemSpend::Pace pace{};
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
    void Build() override;
    void ApplyLocalization() override;
    void OnEnable() override;
    void OnDisable() override;

    void BuildPreview();
    void BuildCounter();
    void BuildButtons();
    void ShowGem(Image* icon) const;

    void ShowBalance(std::int64_t balance);
    Task<> RunSpend(GemSpend spend, CancellationToken token);
    /// Stops the flight and shows the final balance, if a spend is running.
    void EndSpend();

    Settings _settings;
    Handle<RawImage> _preview;
    Handle<VideoPlayer> _video;
    Handle<RectTransform> _gemCounter;
    Handle<Label> _gemCount;
    Handle<RectTransform> _unlockBtn;
    Handle<Label> _unlockLabel;

    int _price = 0;
    std::int64_t _balance = 0;
    PriceTag _priceTag;
    /// Set while a spend plays.
    std::optional<std::int64_t> _balanceAfterSpend;
    CancellationSource _spending;
    Shaker _shaker;
};

} // namespace tendrio::game
