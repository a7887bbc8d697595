#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/content/TendrioColor.h"
#include "game/ui/kit/PriceTag.h"
#include "game/ui/kit/Shaker.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

class IAnalyticsService;
class ISaveService;
class IWalletService;
struct GameConfig;

/// The skin card. A tap on a slot selects its skin; the apply button equips that, or first buys it for stars. The card
/// works on the services itself. Any of them may be null, and each must outlive the card's use of it.
class CustomizeView final : public UiComponent {
public:
    static constexpr float CardHeight = 490;
    static constexpr bool CardFrameless = true;
    static constexpr int SkinUnlockCost = 500;

    struct SkinSlotUI {
        TendrioColor color{};
        Handle<Button> button;
        Handle<Image> frame;
        Handle<Image> icon;
        Handle<GameObject> lockOverlay;
        Handle<GameObject> equippedMark;
    };
    struct Widgets {
        Handle<Label> titleText;
        Handle<Button> closeBtn;
        std::vector<SkinSlotUI> slots;
        std::shared_ptr<Sprite> slotNormalSprite;
        std::shared_ptr<Sprite> slotSelectedSprite;

        Handle<Button> applyBtn;
        Handle<Label> applyBtnText;
        /// Beside the price on the apply button.
        Handle<GameObject> starIcon;
        std::shared_ptr<Sprite> normalBtn;
        std::shared_ptr<Sprite> unlockBtn;

        Handle<RectTransform> starsContainer;
        Handle<Label> starsCount;
        Handle<Image> starsIcon;
        /// Says why a tap on a price that the balance cannot pay did nothing; hidden until then.
        Handle<Label> refusalNote;
    };
    Widgets widgets;

    /// A skin was equipped.
    Event<TendrioColor> OnSkinSelected;
    Event<> OnClose;

    void SetAnalytics(IAnalyticsService* analytics) { _analytics = analytics; }
    /// The save's selected skin wins over `equipped`. A null `analytics` keeps the present one.
    void Populate(TendrioColor equipped, IWalletService* wallet, ISaveService* save, GameConfig* config,
                  IAnalyticsService* analytics);
    /// The card shows neither the name nor the country.
    void Populate(std::string_view /*username*/, std::string_view /*countryCode*/, TendrioColor equipped,
                  IWalletService* wallet, ISaveService* save, GameConfig* config, IAnalyticsService* analytics) {
        Populate(equipped, wallet, save, config, analytics);
    }

    void SelectSkin(TendrioColor color);
    void ClickApplyButton();
    void Close();

    TendrioColor SelectedColor() const { return _selectedColor; }
    TendrioColor CurrentEquipped() const { return _currentEquipped; }
    const SkinSlotUI* GetSlot(TendrioColor color) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    IAnalyticsService& Analytics() const;
    bool IsSkinUnlocked(TendrioColor color) const;
    std::int64_t Stars() const;

    void FollowWallet();
    void ApplyStrings();
    void RefreshSlots();
    void RefreshApplyButton();
    void RefreshBalance();

    void BuySelectedSkin();
    void EquipSkin(TendrioColor color);
    Task<> CelebratePurchase(std::int64_t starsBefore, CancellationToken token);

    IWalletService* _wallet = nullptr;
    ISaveService* _save = nullptr;
    GameConfig* _config = nullptr;
    IAnalyticsService* _analytics = nullptr;
    Subscription _walletChanged;

    TendrioColor _currentEquipped = TendrioColor::Blue;
    TendrioColor _selectedColor = TendrioColor::Blue;
    bool _isDeductingStars = false;
    /// The last tap on the price was refused, and the selection has not changed since.
    bool _refused = false;
    Shaker _shaker;
    PriceTag _price;
    CancellationSource _purchaseCts;
};

} // namespace tendrio::game
