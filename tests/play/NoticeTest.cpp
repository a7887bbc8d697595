
/*
 * Posts notices while the game shows its menu and reads the card that appears for them. The tests
 * cover the queue, in which one card follows another as each is accepted, and the fit of long
 * folder names on the card. Each notice must be accepted before the next can be read, as they
 * share one card and its label names.
 */
#include <gtest/gtest.h>

#include "platform/base/Notices.h"
#include "platform/ui/text/Label.h"
#include "tests/play/GameTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

using Notices = GameTest;

// The alias Notices hides the class of the same name in this namespace, so posting needs the full
// tendrio::Notices.
TEST_F(Notices, WithoutTheAppEachIsShownOnceInTurnAndThePlayGoesOn) {
    LaunchToMenu();
    // As a damaged file found once the game runs would.
    const Notice first{NoticeKind::FileSetAside, "/data/cache.json", "/data/cache.json.damaged"};
    tendrio::Notices::Post(first);
    tendrio::Notices::Post({NoticeKind::DatabaseReadOnly, "/data/server.sqlite"});
    // The same notice again while the first still waits: three posts must give two cards, so
    // nothing may show after the second is accepted.
    tendrio::Notices::Post(first);
    WaitUntilShowing("Notice/Card/Message");
    EXPECT_EQ(TextOf("Notice/Card/Message"),
              "The game could not read /data/cache.json and has set it aside as cache.json.damaged. It goes on "
              "without it.");
    TapWhenReady("Notice/Card/AcceptButton");
    EXPECT_THAT(TextOf("Notice/Card/Message"), testing::StartsWith("The game may not write to /data/server.sqlite,"));
    TapWhenReady("Notice/Card/AcceptButton");
    Host().Step(3);
    EXPECT_FALSE(IsShowing("Notice/Card/Message"));
    TapWhenReady("MenuPanel/SettingsButton");
    WaitUntilShowing("SettingsPanel/CloseButton");
}

TEST_F(Notices, ANoticeThatNamesADeepFolderIsReadAtTheSizeOfAShortOne) {
    LaunchToMenu();
    const std::string deep =
        "/home/player/saved-games-of-the-player-on-this-shared-machine/"
        "tendrio-data-folder-kept-for-the-long-holiday-season/"
        "and-one-more-level-of-folders-named-at-length";
    // Font sizes in the order of the loop: index 0 for the short path, index 1 for the deep one.
    std::vector<float> sizes;
    for (const std::string& path : {std::string("/data"), deep}) {
        tendrio::Notices::Post({NoticeKind::SavesNotKept, path});
        WaitUntilShowing("Notice/Card/Message");
        Host().Step(2);
        const Label& message = *ScreenQuery::Find("Notice/Card/Message").GetComponent<Label>();
        // Makes sure that the card measured is the one for this path and not the one from the
        // round before.
        ASSERT_THAT(message.Text(), testing::HasSubstr(path));
        sizes.push_back(message.Layout().FontSize());
        EXPECT_FALSE(message.Overflows()) << path;
        EXPECT_THAT(ScreenQuery::ClippedLabels(), testing::IsEmpty()) << path;
        EXPECT_THAT(ScreenQuery::OverlappingLabels(), testing::IsEmpty()) << path;
        TapWhenReady("Notice/Card/AcceptButton");
    }
    // A label that shrank its words to make the deep path fit would pass the checks for overflow
    // and clipping, and fail here.
    EXPECT_EQ(sizes[1], sizes[0]) << "shrunk to small print";
}

/// Each kind, about a file deep in the player's folders: its words fit the card and name the folder once at most.
TEST_F(Notices, EachKindFitsTheCardAndNamesItsFolderOnceAtMost) {
    LaunchToMenu();
    const std::string folder = "/home/player/saved-games-of-the-player-on-this-shared-machine/tendrio";
    // The kinds are walked by number from 0 through ServerNotStarted, so a kind numbered above
    // that one is not covered until this bound moves.
    for (int kind = 0; kind <= static_cast<int>(NoticeKind::ServerNotStarted); ++kind) {
        const Notice notice{static_cast<NoticeKind>(kind), folder + "/server.sqlite",
                            folder + "/server.sqlite.damaged"};
        // Names the kind in a failure, which the loop's number alone would not make clear.
        SCOPED_TRACE(tendrio::Notices::KeyOf(notice.kind));
        tendrio::Notices::Post(notice);
        WaitUntilShowing("Notice/Card/Message");
        Host().Step(2);
        const Label& message = *ScreenQuery::Find("Notice/Card/Message").GetComponent<Label>();
        const std::string& words = message.Text();
        std::size_t named = 0;
        // Both paths of the notice lie in the folder, so words that gave both in full would count
        // 2. A count of 0 passes, for kinds that name no path.
        for (auto at = words.find(folder); at != std::string::npos; at = words.find(folder, at + 1)) ++named;
        EXPECT_LE(named, 1u) << words;
        EXPECT_FALSE(message.Overflows()) << words;
        EXPECT_THAT(ScreenQuery::ClippedLabels(), testing::IsEmpty()) << words;
        TapWhenReady("Notice/Card/AcceptButton");
        // Gives the accepted card frames in which to go, before the next round waits for a card of
        // the same name.
        Host().Step(2);
    }
}

} // namespace
} // namespace tendrio::game
