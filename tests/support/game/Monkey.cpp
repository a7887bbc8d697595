/*
 * Plays at random to find crashes and dead ends. Play repeats Move until the time is up, runs the
 * caller's check after each move, and watches that the screen keeps changing. Each choice and each
 * pause comes from the one generator behind Roll, so adding or reordering a roll changes the moves
 * that a seed gives.
 */
#include "tests/support/game/Monkey.h"

#include "game/ui/root/FenkUIRoot.h"
#include "platform/async/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/controls/Button.h"

namespace tendrio {
namespace {

constexpr float LongFrame = 0.05f;
/// With a way out, random moves find it long before this.
constexpr double PatienceSeconds = 90;

} // namespace

void Monkey::Play(float seconds, const std::function<void()>& betweenMoves) {
    const double end = Time::Realtime() + seconds;
    std::string screen;
    double movedOnAt = Time::Realtime();
    while (Time::Realtime() < end) {
        Move();
        betweenMoves();
        const game::GameContext& game = _player.Game();
        // The exchange stores the current screen and gives the one before it. A run in progress
        // counts as moving on, since its screen may rightly stay the same for long.
        if (std::exchange(screen, game.ui.CurrentScreen()) != game.ui.CurrentScreen() || game.IsPlaying())
            movedOnAt = Time::Realtime();
        if (Time::Realtime() - movedOnAt > PatienceSeconds) throw PlayError("No way out of the screen " + screen);
    }
}

void Monkey::Move() {
    const float roll = Roll(100);
    // In menus 60 percent of moves tap a button and 33 percent hold somewhere. During a run it is
    // 3 and 90, as holding is how the game is played. Escape keeps 4 percent, typing 2 and looking
    // away 1.
    const float buttonShare = _player.Game().IsPlaying() ? 3 : 60;
    if (roll < buttonShare) {
        TapSomeButton();
    } else if (roll < 93) {
        HoldAnywhere();
    } else if (roll < 97) {
        _player.PressKey(Key::Escape);
    } else if (roll < 99) {
        if (Input::TextEntryActive()) _player.Type("Ape7");
    } else {
        LookAway();
    }
    Idle(0.6f);
}

void Monkey::TapSomeButton() {
    const auto buttons = Scenes::FindComponents<Button>();
    // With no button there is no tap and no roll of the dice.
    if (!buttons.empty()) _player.TapAt(buttons[_dice() % buttons.size()]->Rt().ScreenBounds().Center());
}

void Monkey::HoldAnywhere() {
    // The braces fix the order of the two rolls, so a seed gives the same point with any compiler.
    _player.Press(Screen::Size() * Vector2{Roll(), Roll()});
    Idle(0.9f);
    _player.Release();
}

void Monkey::LookAway() {
    _player.Host().SetFocused(false);
    Idle(0.5f);
    _player.Host().SetFocused(true);
}

void Monkey::Idle(float mostSeconds) {
    // Rounds down to whole frames: a roll of 0.33 seconds gives 6 frames, and one below 0.05 gives
    // none.
    _player.Host().Step(FloorToInt(Roll(mostSeconds) / LongFrame), LongFrame);
}

float Monkey::Roll(float most) {
    return std::uniform_real_distribution<float>(0, most)(_dice);
}

} // namespace tendrio
