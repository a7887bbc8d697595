#pragma once

#include "app/data/LoadingStateData.h"
#include "app/presentation/shared/LoadingIndicator.h"
#include "app/presentation/text/DynamicContentLabel.h"
#include "platform/ui/controls/Slider.h"

namespace tendrio::app {

/// What covers the app during a load: a progress bar and, once the load is slow, a word on why and a busy sign.
class LoadingScreen : public UIElement {
public:
    struct InstructionsData {
        Handle<DynamicContentLabel> Label;
        /// Played for each new text.
        Handle<MotionSequencePlayer> Sequencer;
        LoadingStateData<LocalizedString> StateLocalizations;

        void Reset() const { Label->SetText(""); }
        void Set(LoadingState state) const { Set(StateLocalizations[state]); }
        void Set(LocalizedString text) const;
    };

    /// From 0 to 1.
    Handle<Slider> ProgressBar;
    InstructionsData Instructions;
    Handle<app::LoadingIndicator> LoadingIndicator;

    /// An empty bar, no text and no busy sign.
    void Reset() const;
    void SetProgressValue(float value) const { ProgressBar->SetValue(value); }
    void ShowLoading() const;
    void HideLoading() const;
};

} // namespace tendrio::app
