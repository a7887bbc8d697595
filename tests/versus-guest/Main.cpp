// versus-guest URL CODE [--until-cut-off | --until-room-gone ROUNDS | --outliving-the-rival]: the second game of the
// two-process tests. It joins the room by real input, plays two rounds, prints what its result card said of each, and
// leaves. Until cut off, it plays one round, holding a gem that it picked up, until its card comes up, and prints what
// the card said and the gems that it banked. Until the room is gone, it plays so many rounds, says "in the room", and
// stays until it is told to make a new room, then prints what it was told meanwhile. Outliving the rival, it plays one
// round until the rival's run is over, then falls, and prints what its card said.
#include <iostream>

#include "game/driver/Collaborators.h"
#include "platform/base/Strings.h"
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

void StayUntilTheRoomIsGone(tendrio::OnlineGamePlayer& guest, int rounds) {
    guest.WaitForPeer("the rival is there", [&] { return guest.Game().services.Match->OpponentPresent(); });
    for (int round = 0; round < rounds; ++round) {
        guest.AgreeOnRound();
        guest.PlayRound(0);
    }
    std::cout << "in the room" << std::endl;
    const bool onTheCard = guest.IsShowing("VersusResultPanel");
    std::vector<std::string> told;
    guest.FlyAlongsidePeerUntil("the room is gone", [&] {
        // The lobby says it on its status line in the room, and where it tells of trouble outside.
        std::string text = guest.TextOf(onTheCard ? "RematchStatus" : "VersusLobbyPanel/Status");
        if (text.empty()) text = guest.TextOf("VersusLobbyPanel/Error");
        if (told.empty() || told.back() != text) told.push_back(text);
        return !guest.Game().services.Match->InMatch() && text.ends_with("Make a new room to play again.");
    });
    std::cout << "told: " << tendrio::Join(told, " / ") << std::endl;
}

void OutliveTheRival(tendrio::OnlineGamePlayer& guest) {
    guest.AgreeOnRound();
    guest.Drop();
    const auto carded = [&] { return guest.IsShowing("VersusResultPanel"); };
    guest.FlyAlongsidePeerUntil("the rival's run is over", [&] {
        return carded() || guest.Driver().Parts().duel.OpponentFinalScore().has_value();
    });
    if (!carded()) {
        guest.Die();
        guest.WaitForPeer("the round is decided", carded);
    }
    std::cout << "outlived: " << guest.TextOf("VersusResultPanel/Title") << std::endl;
}

} // namespace

int main(int argc, char** argv) try {
    const bool untilCutOff = argc == 4 && std::string_view(argv[3]) == "--until-cut-off";
    const bool untilRoomGone = argc == 5 && std::string_view(argv[3]) == "--until-room-gone";
    const bool outliving = argc == 4 && std::string_view(argv[3]) == "--outliving-the-rival";
    if (argc != 3 && !untilCutOff && !untilRoomGone && !outliving)
        throw std::invalid_argument(
            "Usage: versus-guest URL CODE [--until-cut-off | --until-room-gone ROUNDS | --outliving-the-rival]");
    tendrio::OnlineGamePlayer guest;
    guest.save.SetPvpUnlocked(true);
    guest.options.tuning.modes.gemCurrencyEnabled = true;
    guest.LaunchOnline(argv[1]);
    guest.JoinRoom(argv[2]);
    if (untilRoomGone) {
        StayUntilTheRoomIsGone(guest, std::stoi(argv[4]));
    } else if (outliving) {
        OutliveTheRival(guest);
    } else {
        untilCutOff ? PlayUntilCutOff(guest) : PlayTwoRounds(guest);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
