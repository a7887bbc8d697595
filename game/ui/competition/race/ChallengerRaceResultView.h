#pragma once

#include <optional>
#include <string>

#include "game/ui/competition/race/RaceEntrance.h"

namespace tendrio::game {

/// The card after a race: how the player did, and all four racers in finishing order. The scene lays it out; widgets
/// that it does not hand over are found by name.
class ChallengerRaceResultView final : public ChallengerRacePanel {
public:
    static constexpr float CardHeight = 660;

    struct Row {
        Handle<RectTransform> plate;
        Handle<Label> place;
        Handle<Label> name;
        Handle<Label> time;
        Handle<Image> accent;
        Handle<Image> portrait;
        /// Shown on the player's row only.
        Handle<Image> highlight;
    };

    struct Widgets {
        /// The player's hero.
        Handle<Image> hero;
        /// Shown after a win only.
        Handle<RectTransform> laurels;
        Handle<Label> title;
        Handle<Label> subtitle;
        Handle<Button> continueButton;
        Handle<Button> menuButton;
        PerRacer<Row> rows;
    };

    Event<> OnContinue;
    Event<> OnMenu;

    ChallengerRaceResultView() = default;
    explicit ChallengerRaceResultView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Fills the card and plays the entrance. The race need not outlive the call. `wins` counts this one already.
    void Populate(const ChallengerRace& race, int wins);

    /// "1:23.46".
    static std::string FormatTime(float seconds);

private:
    struct Finisher {
        std::string name;
        float time = 0;
    };

    struct Outcome {
        PerRacer<Finisher> finishers;
        int playerRow = 0;
        float distance = 0;
        int wins = 0;

        bool Won() const { return playerRow == 0; }
    };

    void Build() override;
    void ResolveReferences(Lookup lookup) override;
    void BindButtons() override;
    void ApplyLocalization() override;
    void OnDisable() override { _entrance.RestoreAll(); }

    static void ResolveRow(Row& row, Lookup lookup);
    void ShowRow(int row, const ChallengerRace::Racer& racer);
    std::string Title() const;
    std::string Subtitle() const;
    Task<> PlayResultEntrance();
    Task<> PunchPlayerRow(CancellationToken token);

    Widgets _widgets;
    RaceEntrance _entrance;
    std::optional<Outcome> _outcome;
};

} // namespace tendrio::game
