#include "app/presentation/text/LocalizationService.h"
#include "platform/device/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Font.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

void BuildLocalizationService(GameObject& root) {
    auto& service = root.AddComponent<app::LocalizationService>();
    service.GlobalFont = &Font::Default();
    // The standard fallbacks cover Latin, Greek, Cyrillic, Hebrew and Arabic. A locale in another script sets its own.
    for (const Locale& locale : Localization::AvailableLocales())
        service.LocaleFonts.Add(locale.code, service.GlobalFont->Fallbacks());
}

} // namespace

Template LocalizationServiceTemplate() {
    return {"Localization Service", BuildLocalizationService};
}

} // namespace tendrio::scenes
