/*
 * Plays the online parts of the game against a server and a rival that run in their own time.
 * LaunchOnline signs in, CreateRoom or JoinRoom leads to a match, and AgreeOnRound and PlayRound
 * take it through a round. WaitForPeer and FlyAlongsidePeerUntil sleep between frames to give the
 * other side real time, while FlyUnharmedUntil and RaceUntil run as fast as they can.
 */
#include "tests/support/game/OnlineGamePlayer.h"

#include <thread>

#include "game/core/profile/CountryCatalog.h"
#include "platform/async/Time.h"
#include "platform/base/Strings.h"
#include "platform/input/Input.h"

namespace tendrio {

void OnlineGamePlayer::LaunchOnline() {
    options.offline = false;
    // The hook runs at launch, so it uses the value that device has then.
    beforeStart = [this] { Cloud().Configure(device); };
    LaunchToMenu();
    WaitUntilSignedIn();
}

void OnlineGamePlayer::LaunchOnline(const std::string& url) {
    options.offline = false;
    // The address is copied, because the hook stays set and runs again on later launches, when the
    // argument may be gone.
    beforeStart = [this, url] { cloud::Configure(cloud::Settings::ForUrl(DataPath(), url)); };
    LaunchToMenu();
    WaitUntilSignedIn();
}

void OnlineGamePlayer::WaitUntilSignedIn() {
    WaitForPeer("the player is signed in", [&] { return Game().backendReady; });
}

void OnlineGamePlayer::WaitForPeer(std::string_view what, const std::function<bool()>& condition) {
    constexpr std::chrono::milliseconds RealFrame(4);
    constexpr float GameFrame = 0.001f;
    // The bound only turns a hang into a failure.
    for (int framesLeft = 30'000; !condition(); --framesLeft) {
        if (framesLeft == 0)
            throw PlayError("Waited in vain until " + std::string(what) + ": " + Join(VisibleTexts(), " | "));
        std::this_thread::sleep_for(RealFrame);
        Host().Step(1, GameFrame);
    }
}

void OnlineGamePlayer::SubmitProfile(std::string_view name, std::string_view countryCode) {
    WaitUntilTappable("UsernameInput");
    TypeInto("UsernameInput", name);
    TapWhenReady("CountrySelection");
    WaitUntilTappable("Search");
    // The list is searched by the country's name, but its entry is then tapped by the code.
    TypeInto("Search", game::CountryCatalog::TryGet(countryCode).value().Name);
    TapWhenReady(countryCode);
    TapWhenReady("UsernamePanel/ConfirmButton");
}

std::string OnlineGamePlayer::CreateRoom() {
    TapWhenReady("VersusButton");
    TapWhenReady("CreateButton");
    // The code is read only once the match exists.
    WaitForPeer("the room is open", [&] { return Game().services.Match->InMatch(); });
    return TextOf("HostGroup/Code");
}

void OnlineGamePlayer::JoinRoom(std::string_view code) {
    TapWhenReady("VersusButton");
    WaitUntilTappable("CodeInput");
    TypeInto("CodeInput", code);
    TapWhenReady("JoinButton");
}

void OnlineGamePlayer::AgreeOnRound() {
    WaitForPeer("the rival is there", [&] { return Game().services.Match->OpponentPresent(); });
    // After an earlier round its result panel is still up and offers another; before the first
    // round there is only the ready button.
    TapWhenReady(IsShowing("VersusResultPanel") ? "AgainButton" : "ReadyButton");
    WaitForPeer("the round starts", [&] { return Game().RunIsLive(); });
}

void OnlineGamePlayer::PlayRound(float seconds) {
    Drop();
    PlayFor(seconds);
    Die();
    WaitForPeer("the round is decided", [&] { return IsShowing("VersusResultPanel"); });
}

void OnlineGamePlayer::FlyUnharmedUntil(const std::function<bool()>& condition) {
    PlayUntil([&] {
        // Renewed before each frame with the length of two, so it cannot run out between two
        // checks. PlayUntil also returns when the run stops or its time is up, so the condition
        // may still be unmet afterwards.
        Sim().invulnTimer = 2 * HeadlessHost::FrameSeconds;
        return condition();
    });
    Sim().invulnTimer = 0;
}

void OnlineGamePlayer::FlyAlongsidePeerUntil(std::string_view what, const std::function<bool()>& condition) {
    constexpr auto Frame = std::chrono::duration<float>(HeadlessHost::FrameSeconds);
    // The bound only turns a hang into a failure.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            throw PlayError("Flew in vain until " + std::string(what) + ": " + Join(VisibleTexts(), " | "));
        // Sleeping a frame's length for each frame keeps the game from running ahead of the peer's
        // real time.
        std::this_thread::sleep_for(Frame);
        if (Game().IsPlaying()) {
            Sim().invulnTimer = 2 * HeadlessHost::FrameSeconds;
            PilotFrame();
        } else {
            // When the run is over the frames go on without the pilot, as the condition may depend
            // on news from the peer.
            Host().Step(1);
        }
    }
    // Ends the protection at once, so that the next fall counts.
    Sim().invulnTimer = 0;
    if (Input::Pointer().held) Release();
}

void OnlineGamePlayer::RaceUntil(const std::function<bool()>& condition) {
    constexpr double LongestRace = 600;
    constexpr float LongFrame = 0.05f;
    for (const double end = Time::Realtime() + LongestRace; !condition();) {
        if (Time::Realtime() > end) throw PlayError("The race never got that far");
        // Long frames cover more of the race in less time, so short ones are kept for moving the finger.
        if (game::Autopilot().WantsPointerDown(Sim()) == Input::Pointer().held && !Sim().player.attached) {
            Host().Step(1, LongFrame);
        } else {
            PilotFrame();
        }
    }
    Release();
}

} // namespace tendrio
