// versus-guest URL CODE [--until-cut-off]: the second game of the two-process tests. It joins the room by real input,
// plays two rounds, prints what its result card said of each, and leaves. Until cut off, it plays one round, holding a
// gem that it picked up, until its card comes up, and prints what the card said and the gems that it banked.
#include <iostream>

#include "tests/support/game/OnlineGamePlayer.h"

namespace {

void PlayTwoRounds(tendrio::OnlineGamePlayer& guest) {
    for (const float seconds : {4.0f, 0.0f}) {
        guest.AgreeOnRound();
        guest.PlayRound(seconds);
        std::cout << "level " << guest.Sim().InitialLevelChecksum() << ": " << guest.TextOf("VersusResultPanel/Title")
                  << ' ' << guest.TextOf("You/Score") << " to " << guest.TextOf("Them/Score") << std::endl;
    }
    guest.TapWhenReady("LeaveButton");
}

void PlayUntilCutOff(tendrio::OnlineGamePlayer& guest) {
    guest.AgreeOnRound();
    guest.Drop();
    guest.Sim().gemsCollected = 1;
    const std::int64_t gems = guest.Game().Gems();
    guest.FlyAlongsidePeerUntil("the round is decided", [&] { return guest.IsShowing("VersusResultPanel"); });
    std::cout << "cut off: " << guest.TextOf("VersusResultPanel/Title") << " / "
              << guest.TextOf("VersusResultPanel/Subtitle") << " / gems +" << guest.Game().Gems() - gems << std::endl;
}

} // namespace

int main(int argc, char** argv) try {
    const bool untilCutOff = argc == 4 && std::string_view(argv[3]) == "--until-cut-off";
    if (argc != 3 && !untilCutOff) throw std::invalid_argument("Usage: versus-guest URL CODE [--until-cut-off]");
    tendrio::OnlineGamePlayer guest;
    guest.save.SetPvpUnlocked(true);
    guest.options.tuning.modes.gemCurrencyEnabled = true;
    guest.LaunchOnline(argv[1]);
    guest.JoinRoom(argv[2]);
    untilCutOff ? PlayUntilCutOff(guest) : PlayTwoRounds(guest);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
