#pragma once

#include <string>
#include <string_view>

#include "tests/support/cloud/TestCloud.h"
#include "tests/support/game/GamePlayer.h"

namespace tendrio {

/// A `GamePlayer` who can go online, with the steps of the screens that need a server.
class OnlineGamePlayer : public GamePlayer {
public:
    /// The account is this device's. Change it before a restart to come back as somebody else.
    std::string device = TestCloud::MainDevice;

    /// To the menu, signed in with `Cloud()`, and without the app layer.
    void LaunchOnline();
    /// The same with a server process.
    void LaunchOnline(const std::string& url);
    void WaitUntilSignedIn();
    /// Waits for what another process must do. Game time crawls meanwhile, so that no time-out of the game's runs out
    /// just because the machine is busy.
    void WaitForPeer(std::string_view what, const std::function<bool()>& condition);

    /// On the profile card. It does not wait for the answer.
    void SubmitProfile(std::string_view name, std::string_view countryCode);
    /// Under a tuning or a purchase that has opened versus. Gives the room's code.
    std::string CreateRoom();
    void JoinRoom(std::string_view code);
    /// From the lobby or the result card, until the countdown.
    void AgreeOnRound();
    /// From the countdown: plays for that long, falls, and waits for the result card.
    void PlayRound(float seconds);

    /// The autopilot is blind to hazards, so here the hero is kept from them. It stops early when the run stops.
    void FlyUnharmedUntil(const std::function<bool()>& condition);
    /// The same, at the pace of real time, while another process plays along; after the run it goes on stepping.
    void FlyAlongsidePeerUntil(std::string_view what, const std::function<bool()>& condition);
    /// Through any number of respawns.
    void RaceUntil(const std::function<bool()>& condition);
};

} // namespace tendrio
