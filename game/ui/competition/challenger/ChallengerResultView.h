#pragma once

#include <string_view>

#include "game/ui/competition/CompetitionPanel.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The card after a one-against-one challenger run: the verdict and both scores. Children named "Won" and "Lost", if
/// the scene has them, are shown by the outcome.
class ChallengerResultView final : public CompetitionPanel {
public:
    static constexpr float CardHeight = 560;

    Event<> OnContinue;

    /// An empty name stands for an unknown one.
    void Populate(bool won, std::string_view myName, int myScore, std::string_view opponentName, int theirScore);

private:
    void Build() override;
    void ApplyLocalization() override;

    Handle<Label> _title;
    Handle<Label> _subtitle;
    Handle<Label> _myName;
    Handle<Label> _myScore;
    Handle<Label> _theirName;
    Handle<Label> _theirScore;
    Handle<Label> _continueLabel;
    bool _won = false;
};

} // namespace tendrio::game
