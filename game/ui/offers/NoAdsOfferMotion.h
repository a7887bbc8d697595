#pragma once

#include <vector>

#include "kit/tween/UITween.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {

/// The staged entrance of the no-ads card and its idle motions afterwards, all in real time. A button catches no taps
/// until it has arrived. The parts must be at rest, unscaled and upright, when this is made.
class NoAdsOfferMotion final : public Tracked {
public:
    /// The scene's to change. Distances are in the units of each part's anchored position.
    struct Tuning {
        /// Seconds of one beat of the entrance.
        float beat = 0.11f;
        /// How far left of its place each benefit row starts.
        float rowSlide = 140;
        /// How high the hero floats while idle; 0 keeps it still.
        float heroFloat = 8;
        /// Seconds of rest before each wiggle of the buy button; 0 leaves it still.
        float wiggleEvery = 2.6f;
    };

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

    /// The tuning is read as each motion starts, so that it may change between showings.
    NoAdsOfferMotion(const Parts& parts, const Tuning& tuning);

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
    Task<> Beat(float beats, const CancellationToken& token) const;

    const Tuning& _tuning;
    Piece _card, _title, _hero, _box, _buy, _close;
    std::vector<Piece> _rows;
    std::vector<Piece> _rewards;
    Handle<RectTransform> _price;
    CancellationSource _motions;
};

} // namespace tendrio::game
