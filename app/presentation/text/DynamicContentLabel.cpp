/*
 * Keeps a label's two sources apart: writing plain or remote text also clears the string-table
 * reference.
 */
#include "app/presentation/text/DynamicContentLabel.h"

#include "app/presentation/text/RemoteLocalizedString.h"

namespace tendrio::app {

void DynamicContentLabel::SetText(std::string_view text) {
    _label->SetText(text);
    _event->SetStringReference({});
}

void DynamicContentLabel::SetRemoteString(const RemoteLocalizedString& text) {
    SetText(text.Evaluate(Localization::SelectedLocale()));
}

// Must run before any other method here, since they use both handles unchecked.
void DynamicContentLabel::PreCache() {
    _label = GetComponent<Label>();
    _event = Owner().GetOrAddComponent<LocalizedText>();
}

} // namespace tendrio::app
