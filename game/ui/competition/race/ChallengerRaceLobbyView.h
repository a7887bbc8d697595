#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/ui/competition/race/RaceEntrance.h"

namespace tendrio::game {

/// The full-screen lobby of a race: the player in slot 0 and three slots that the driver fills one by one while it
/// stages a search. The scene lays it out; widgets that it does not hand over are found by name.
class ChallengerRaceLobbyView final : public ChallengerRacePanel {
public:
    static constexpr float CardHeight = 844;

    struct Slot {
        Handle<RectTransform> plate;
        Handle<Label> name;
        Handle<Image> accent;
        Handle<Label> number;
        /// The racer's hero; a silhouette while the slot is empty.
        Handle<Image> portrait;
    };

    struct Widgets {
        Handle<Image> scrim;
        Handle<Label> eyebrow;
        Handle<Label> title;
        Handle<Label> distance;
        Handle<Label> wins;
        Handle<Button> findButton;
        Handle<Label> buttonText;
        Handle<Button> closeButton;
        PerRacer<Slot> slots;
    };

    Event<> OnFind;
    Event<> OnBack;

    ChallengerRaceLobbyView() = default;
    explicit ChallengerRaceLobbyView(Widgets widgets) : _widgets(std::move(widgets)) {}

    /// Back to idle from any state, with the entrance. The distance is in metres.
    void Populate(std::string_view name, float distance, int wins, TendrioColor playerColor);
    void Searching();
    void RevealOpponent(int slotIndex, std::string_view name, TendrioColor color);
    /// Both lists are by slot and may be short. The player's name stays as it is.
    void Found(std::span<const std::string> names, std::span<const TendrioColor> colors);
    void Countdown(int seconds);

private:
    void Build() override;
    void ResolveReferences(Lookup lookup) override;
    void BindButtons() override;
    void ApplyLocalization() override;
    void OnFrame() override;
    void OnDisable() override;

    Button* FindBackButton() const;
    void ShowName(int slot, std::string_view name);
    void ShowHero(int slot, TendrioColor color);
    void ShowVacant(int slot);
    void TintSlot(int slot, Color color);
    std::string FindText() const;
    void SetFindClickable(bool clickable);
    Task<> PlayEntranceAnimation();

    Widgets _widgets;
    RaceEntrance _entrance;
    std::optional<Color> _scrimColor;
    bool _searching = false;
    PerRacer<bool> _slotRevealed{};
    std::string _lastName;
    float _lastDistance = 0;
    int _lastWins = 0;
};

} // namespace tendrio::game
