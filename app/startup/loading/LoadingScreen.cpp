/*
 * Empties the screen for a new load, and changes its text and busy sign during one.
 */
#include "app/startup/loading/LoadingScreen.h"

namespace tendrio::app {

void LoadingScreen::InstructionsData::Set(LocalizedString text) const {
    Label->SetStringReference(std::move(text));
    Sequencer->Play();
}

void LoadingScreen::Reset() const {
    SetProgressValue(0);
    Instructions.Reset();
    LoadingIndicator->ApplyState(DisplayStateMode::Hidden);
}

void LoadingScreen::ShowLoading() const {
    // `FakeLoadingProgress` calls this on entering each slow state, so the second call finds the
    // sign already shown and must not start it again.
    if (LoadingIndicator->DisplayState() != DisplayStateMode::Shown) LoadingIndicator->Show();
}

void LoadingScreen::HideLoading() const {
    if (LoadingIndicator->DisplayState() != DisplayStateMode::Hidden) LoadingIndicator->Hide();
}

} // namespace tendrio::app
