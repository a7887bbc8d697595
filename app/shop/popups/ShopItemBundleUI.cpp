#include "app/shop/popups/ShopItemBundleUI.h"

#include "app/shop/inventory/InventoryService.h"
#include "platform/base/Strings.h"

namespace tendrio::app {

void ShopItemBundleUI::OnAttach() {
    Localization::SelectedLocaleChanged().Subscribe(*this, &ShopItemBundleUI::WriteTitle);
}

void ShopItemBundleUI::Display(const ItemBundle& bundle) {
    _bundle = bundle;
    if (!OverrideIcon) IconImage->SetSprite(bundle.Item->Icon);
    WriteTitle();
}

void ShopItemBundleUI::WriteTitle() {
    if (!_bundle.Item) return;
    const std::string count = FormatCountText(_bundle.Count);
    if (!CustomFormat) return TitleLabel->SetText(count);

    const std::string format = Localization::Get(_bundle.Count == 1 ? CustomFormat->Single : CustomFormat->Multiple);
    const std::string title = Localization::Get(_bundle.Item->Title);
    TitleLabel->SetText(ReplaceAll(ReplaceAll(format, "{count}", count), "{item}", title));
}

std::string ShopItemBundleUI::FormatCountText(std::int64_t count) const {
    return UseNumericalNotations ? InventoryService::FormatDisplayText(count) : std::to_string(count);
}

} // namespace tendrio::app
