#pragma once

#include <vector>

#include "kit/tween/UITween.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {

/// The staged entrance of the no-ads card and its idle motions afterwards, all in real time. A button catches no taps
/// until it has arrived. The parts must be at rest, unscaled and upright, when this is made.
class NoAdsOfferMotion final : public Tracked {
public:
    struct Parts {
        RectTransform& card;
        RectTransform& title;
        RectTransform& hero;
        RectTransform& benefitsBox;
        /// From left to right.
        std::vector<RectTransform*> rewards;
        RectTransform& buy;
        RectTransform& price;
        RectTransform& close;
    };

    explicit NoAdsOfferMotion(const Parts& parts);

    void Play();
    /// Puts every part at rest.
    void Stop();

private:
    struct Piece {
        explicit Piece(RectTransform& part);

        void Pose(float scale, float alpha, bool catchesTaps = true) const;
        /// Fades in while it grows to its size.
        Task<> Appear(float fadeSeconds, float growSeconds, const CancellationToken& token) const;

        Handle<RectTransform> rect;
        Handle<CanvasGroup> group;
        Vector2 position;
    };

    void PoseForEntrance();
    Task<> PlayEntrance(CancellationToken token);
    void BringInHero(const CancellationToken& token);
    Task<> BringInBenefits(CancellationToken token);
    Task<> BringInButtons(CancellationToken token);
    Task<> HeroFloat(CancellationToken token);
    Task<> WiggleBuy(CancellationToken token);

    Piece _card, _title, _hero, _box, _buy, _close;
    std::vector<Piece> _rows;
    std::vector<Piece> _rewards;
    Handle<RectTransform> _price;
    CancellationSource _motions;
};

} // namespace tendrio::game
