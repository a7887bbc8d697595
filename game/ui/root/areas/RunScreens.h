/*
 * Declares the run's share of the interface as a base class. Its constructor and Connect are
 * protected, so it exists only as part of a derived class, which hands in the stage and has
 * Connect wire up the events. After that, the public calls work through that one stage reference.
 */
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "game/core/content/AudioMix.h"
#include "game/core/sim/GameMode.h"
#include "game/ui/run/HudPopup.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

class Stage;

/// What shows while a run is on: the HUD, whose setters are cheap enough for every frame, and the ready, pause and
/// revive cards.
class RunScreens {
public:
    // Comes before SetStars and SetTime, because the mode decides which of the two writes the
    // shared counter.
    void ConfigureHud(GameMode mode);
    void SetScore(int score);
    void SetStars(int stars);
    void SetTime(float time, bool lowTime, float pulseScale, float bonusPulse);
    void SetBest(int best);
    void SetStun(float remaining);
    void SetMiss(float alpha);
    void SetHint(std::string_view message, bool visible);
    void SetHint(std::string_view message, bool visible, float pulse, float scale);
    void SetZone(std::string_view name, int tier, float alpha);
    void SetCombo(int combo, float multiplier, float pulse, bool visible);
    void SetStarMeter(int held, int needed, bool visible);
    void PulseStarMeter();
    void SetPopups(std::span<const HudPopup> popups);
    void SetHudVisible(bool visible);
    void ShowPauseButton(bool visible);
    void ShowFreeReviveToast();
    void SetRivalPill(bool visible, float alpha, std::string_view name, int score, float pillX, float pillY,
                      float pillW, float pillH, bool isSelf, int gap);

    void ShowReady(GameMode mode, bool dropping);
    void ShowReadyPrompt(GameMode mode, std::string_view promptKeyOrLiteral);
    void ShowPause(GameMode mode, const AudioMix& mix, bool hapticsEnabled);

    bool HasRevivePanel() const;
    // Does nothing where HasRevivePanel is false.
    void ShowRevive(float seconds, int scoreAtStake, std::shared_ptr<Sprite> icon);
    /// Stops the countdown, as while an ad plays.
    void FreezeRevive();

protected:
    // Only a reference is kept, so the stage has to outlive this object.
    explicit RunScreens(Stage& stage) : _stage(stage) {}
    // Needs the stage's views to exist already, since it subscribes to their events.
    void Connect();

private:
    Stage& _stage;
};

} // namespace tendrio::game
