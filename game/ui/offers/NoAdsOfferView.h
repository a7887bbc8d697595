#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/offers/NoAdsOfferMotion.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// Offers an end to forced ads, with a bonus of stars, gems and a skin. It buys nothing itself: the caller sets it busy
/// while it works, and afterwards flies the bonus out from where the card showed it.
class NoAdsOfferView final : public UiComponent {
public:
    static constexpr char PanelName[] = "NoAdsOfferPanel";
    /// In design units.
    static constexpr float CardHeight = 540;

    struct Widgets {
        /// The panel itself.
        Handle<RectTransform> card;
        Handle<Label> titleText;
        Handle<RectTransform> heroIcon;
        /// Its children slide in one by one.
        Handle<RectTransform> benefitsBox;
        /// Must obey tags.
        Handle<Label> removeAdsText;
        Handle<Label> keepRewardAdsText;
        /// The three boxes stand in this order, from the left.
        Handle<RectTransform> skinBox;
        Handle<Image> skinIcon;
        Handle<Label> newSkinText;
        Handle<RectTransform> starsBox;
        Handle<Label> starsText;
        Handle<RectTransform> gemsBox;
        Handle<Label> gemsText;
        Handle<Button> buyBtn;
        Handle<Label> priceText;
        /// The gem beside a price that is paid in gems.
        Handle<GameObject> priceGemIcon;
        Handle<Button> closeBtn;
    };

    explicit NoAdsOfferView(Widgets widgets);

    NoAdsOfferMotion::Tuning motion;

    Event<> OnBuy;
    Event<> OnClose;
    /// The card itself was switched off, not just a parent.
    Event<> OnHidden;

    /// An empty price reads "buy". A reward of nothing is not shown. Ends the busy state.
    void Populate(std::string_view price, std::int64_t stars, std::int64_t gems, std::shared_ptr<Sprite> skinIcon);
    void SetBusy(bool busy);

    /// In world space; right also while the card is hidden.
    std::optional<Vector3> StarsOrigin() const { return _widgets.starsBox->WorldCenter(); }
    std::optional<Vector3> GemsOrigin() const { return _widgets.gemsBox->WorldCenter(); }
    std::optional<Vector3> SkinOrigin() const { return _widgets.skinBox->WorldCenter(); }

private:
    void OnCreate() override;
    void OnEnable() override { _motion.Play(); }
    void OnDisable() override;
    void ApplyStrings();

    Widgets _widgets;
    NoAdsOfferMotion _motion;
    std::string _price;
    std::int64_t _stars = 0;
    std::int64_t _gems = 0;
    std::shared_ptr<Sprite> _skin;
};

} // namespace tendrio::game
