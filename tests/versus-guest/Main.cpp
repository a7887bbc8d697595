// versus-guest URL CODE: the second game of the two-process tests. It joins the room by real input, plays two rounds,
// prints what its result card said of each, and leaves.
#include <iostream>

#include "tests/support/game/OnlineGamePlayer.h"

int main(int argc, char** argv) try {
    if (argc != 3) throw std::invalid_argument("Usage: versus-guest URL CODE");
    tendrio::OnlineGamePlayer guest;
    guest.save.SetPvpUnlocked(true);
    guest.LaunchOnline(argv[1]);
    guest.JoinRoom(argv[2]);
    for (const float seconds : {4.0f, 0.0f}) {
        guest.AgreeOnRound();
        guest.PlayRound(seconds);
        std::cout << "level " << guest.Sim().InitialLevelChecksum() << ": " << guest.TextOf("VersusResultPanel/Title")
                  << ' ' << guest.TextOf("You/Score") << " to " << guest.TextOf("Them/Score") << std::endl;
    }
    guest.TapWhenReady("LeaveButton");
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
