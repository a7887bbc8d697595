/*
 * Swaps the fallback list of one shared font to match the selected locale. The original list is
 * saved on the first frame, before any swap made there, and put back on destruction.
 */
#include "app/presentation/text/LocalizationService.h"

#include "framework/injection/DependencyLocator.h"
#include "platform/device/Localization.h"
#include "platform/text/Font.h"

namespace tendrio::app {

void LocalizationService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void LocalizationService::OnFirstFrame() {
    _initialFallbackFonts = GlobalFont->Fallbacks();
    for (const Locale& locale : Localization::AvailableLocales()) {
        if (!LocaleFonts.ContainsKey(locale.code)) Log::Error("No Font Assigned Found for {0}", locale.code);
    }
    Localization::SelectedLocaleChanged().Subscribe(*this, &LocalizationService::UpdateState);
    // Applies the locale already selected, without waiting for a change.
    UpdateState();
}

void LocalizationService::UpdateState() {
    const std::string& code = Localization::SelectedLocale().code;
    const auto* fonts = LocaleFonts.TryGetValue(code);
    // The font then keeps the fallbacks it had, those of the previous locale for instance.
    if (!fonts) return Log::Error("No Locale Fonts Defined For {0}", code);
    GlobalFont->SetFallbacks(*fonts);
}

void LocalizationService::OnDestroy() {
    // Unset if the first frame never came, and then there is no list to restore.
    if (_initialFallbackFonts) GlobalFont->SetFallbacks(*_initialFallbackFonts);
}

} // namespace tendrio::app
