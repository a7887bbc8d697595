#pragma once

#include "app/presentation/text/DynamicContentLabel.h"
#include "app/shop/items/ItemBundle.h"
#include "platform/ui/Image.h"

namespace tendrio::app {

/// Anything that can show one bundle.
class IShopItemBundleDisplayUI {
public:
    virtual ~IShopItemBundleDisplayUI() = default;
    virtual void Display(const ItemBundle& bundle) = 0;
};

/// A bundle as its item's icon and a label. The label is the bare count, unless there is a custom format.
class ShopItemBundleUI : public Component, public IShopItemBundleDisplayUI {
public:
    /// Texts with the variable `{item}`, the item's title. `Multiple` is for every count but 1, and has `{count}` too.
    struct CustomFormatData {
        LocalizedString Single, Multiple;
    };

    Handle<Image> IconImage;
    /// The image keeps the picture that it was built with.
    bool OverrideIcon = false;
    Handle<DynamicContentLabel> TitleLabel;
    /// "1.5K" for 1500.
    bool UseNumericalNotations = true;
    std::optional<CustomFormatData> CustomFormat;

    void Display(const ItemBundle& bundle) override;

private:
    void OnAttach() override;
    void WriteTitle();
    std::string FormatCountText(std::int64_t count) const;

    ItemBundle _bundle;
};

} // namespace tendrio::app
