/*
 * Looks up the referenced entry and writes it into the label beside it, when the reference is set
 * and again when the selected locale changes.
 */
#include "platform/ui/text/LocalizedText.h"

#include "platform/ui/text/Label.h"

namespace tendrio {

void LocalizedText::OnAttach() {
    Localization::SelectedLocaleChanged().Subscribe(*this, [this] { Write(); });
}

void LocalizedText::SetStringReference(LocalizedString reference) {
    _reference = std::move(reference);
    Write();
}

void LocalizedText::Write() const {
    // Looked up at each write, so the label may be added after this component.
    Label* label = GetComponent<Label>();
    if (label && Enabled() && !_reference.IsEmpty()) label->SetText(Localization::Get(_reference));
}

} // namespace tendrio
