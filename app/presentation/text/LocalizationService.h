#pragma once

#include "framework/core/collections/KeyValueList.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/scene/Component.h"

namespace tendrio {
class Font;
}

namespace tendrio::app {

/// Keeps the fallbacks of the app's font in step with the selected locale, from its first frame until it is destroyed.
class LocalizationService : public Component, public IBindDependency {
public:
    Font* GlobalFont = nullptr;
    /// By locale code.
    KeyValueList<std::string, std::vector<Font*>> LocaleFonts;

    void BindDependencies() override;
    void UpdateState();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    std::optional<std::vector<Font*>> _initialFallbackFonts;
};

} // namespace tendrio::app
