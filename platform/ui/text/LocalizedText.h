#pragma once

#include "platform/device/Localization.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

/// Keeps the label of its element showing an entry of a string table, in whatever locale is selected. While it is
/// disabled or its reference is empty, it leaves the label alone.
class LocalizedText final : public UiComponent {
public:
    const LocalizedString& StringReference() const { return _reference; }
    /// Writes the label at once, active or not.
    void SetStringReference(LocalizedString reference);

private:
    void OnAttach() override;
    void Write() const;

    LocalizedString _reference;
};

} // namespace tendrio
