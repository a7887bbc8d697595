#pragma once

#include "framework/core/IPreCache.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/LocalizedText.h"

namespace tendrio::app {

class RemoteLocalizedString;

/// What the app writes a label through: it shows either an entry of a string table, which follows the locale, or a
/// plain text. It sits beside its `Label`.
class DynamicContentLabel : public Component, public IPreCache {
public:
    const std::string& Text() const { return _label->Text(); }
    void SetText(std::string_view text);
    const LocalizedString& StringReference() const { return _event->StringReference(); }
    void SetStringReference(LocalizedString reference) { _event->SetStringReference(std::move(reference)); }
    /// In the locale selected now.
    void SetRemoteString(const RemoteLocalizedString& text);

    void PreCache() override;

private:
    Handle<Label> _label;
    Handle<LocalizedText> _event;
};

} // namespace tendrio::app
