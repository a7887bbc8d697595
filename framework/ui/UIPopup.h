#pragma once

#include "framework/ui/UIElement.h"

namespace tendrio {

/// The base of the app's popups. One starts hidden, unless it is the root of a template, which instantiating activates.
class UIPopup : public UIElement, public IPreCache {
public:
    void ShowSync() { Show(); }
    void HideSync() { Hide(); }

    void PreCache() override { SetActive(false); }
};

} // namespace tendrio
