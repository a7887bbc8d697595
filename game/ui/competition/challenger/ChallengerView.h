#pragma once

#include <string>
#include <string_view>

#include "game/ui/competition/CompetitionPanel.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The full-screen lobby of the one-against-one challenger: two plates that face each other across a VS badge. The
/// driver walks it through its stages; any call may come in any stage. An empty name stands for an unknown one.
class ChallengerView final : public CompetitionPanel {
public:
    static constexpr float CardHeight = 844;
    static constexpr bool CardFrameless = true;

    enum class Stage { Idle, Searching, Found, Countdown };

    /// FIND was pressed while idle.
    Event<> OnChallenge;
    Event<> OnBack;

    void SetIdle(std::string_view myName, int myBest);
    void SetSearching();
    void SetOpponent(std::string_view theirName, int theirBest);
    void SetCountdown(int seconds);

private:
    struct Plate {
        Plate() = default;
        explicit Plate(RectTransform& element);
        void Show(std::string_view player, int bestScore) const;

        Handle<RectTransform> root;
        Handle<Label> name;
        Handle<Label> best;
        Vector2 rest;
    };

    void Build() override;
    void ApplyLocalization() override;
    void OnFrame() override;
    void OnDisable() override { EndEffect(); }

    void BuildHeadings();
    void BuildBadge();
    void BuildButtons();

    void Enter(Stage stage);
    std::string TitleText() const;
    std::string FindText() const;

    /// Stops the running effect and puts its widgets in their end state.
    void EndEffect();
    CancellationToken BeginEffect();
    Task<> PlayEntrance();
    void PlaySlam();
    void PlayTick();

    Handle<Label> _eyebrow;
    Handle<Label> _title;
    Plate _mine;
    Plate _theirs;
    Handle<RectTransform> _vsRoot;
    Handle<Label> _vs;
    Handle<Image> _vsRing;
    Handle<Button> _findBtn;
    Handle<Label> _findLabel;

    Stage _stage = Stage::Idle;
    int _count = 0;
    int _dots = 0;
    float _dotsTimer = 0;
    float _flickerTimer = 0;
    CancellationSource _effect;
};

} // namespace tendrio::game
