/*
 * Checks the pure parts behind the window with plain numbers and no window: fitting the picture,
 * pacing frames and translating SDL touches.
 */
#include <SDL_events.h>
#include <gmock/gmock.h>

#include "platform/host/window/FramePacer.h"
#include "platform/host/window/InputTranslator.h"
#include "platform/host/window/PictureFit.h"

namespace tendrio {
namespace {

using namespace std::chrono_literals;
using testing::FieldsAre;

TEST(PictureFit, ThePictureIsPortraitAndCentredInAnyWindow) {
    EXPECT_THAT(PictureFit({390, 844}, {780, 1688}).Picture(), FieldsAre(0, 0, 780, 1688));
    // The spare width is split evenly: (1590 - 390) / 2 = 600. The next case does the same with
    // the height: (1044 - 844) / 2 = 100.
    EXPECT_THAT(PictureFit({1590, 844}, {1590, 844}).Picture(), FieldsAre(600, 0, 390, 844));
    EXPECT_THAT(PictureFit({390, 1044}, {390, 1044}).Picture(), FieldsAre(0, 100, 390, 844));
    // A width of 390/844 of a pixel would round to nothing, yet the picture keeps at least one
    // pixel.
    EXPECT_THAT(PictureFit({1, 1}, {1, 1}).Picture(), FieldsAre(0, 0, 1, 1));
    EXPECT_THAT(OpeningSize({1366, 768}), FieldsAre(312, 676));
}

TEST(PictureFit, PointsOfAHighDpiWindowBecomePixelsOfThePicture) {
    const PictureFit fit({1000, 422}, {2000, 844});
    // Two pixels per point put x = 500 at pixel 1000, and the picture starts at (2000 - 390) / 2 =
    // 805, which leaves 195. Points beside the picture are not clamped, so x = 0 gives -805.
    EXPECT_EQ(fit.FromPoints({500, 0}), (Vector2{195, 844}));
    EXPECT_EQ(fit.FromPoints({0, 422}), (Vector2{-805, 0}));
}

TEST(FramePacer, KeepsAnEvenGridAndDoesNotRushAfterAStall) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start(1h);
    EXPECT_EQ(pacer.NextFrame(start, 50), start);
    EXPECT_EQ(pacer.NextFrame(start + 3ms, 50), start + 20ms);
    // At 50 frames a second the grid is 20 ms. A call at 37 ms still gets 40, not 57, so lateness
    // does not add up. After the stall the grid starts anew at 500, with no missed frames made up.
    EXPECT_EQ(pacer.NextFrame(start + 37ms, 50), start + 40ms);
    EXPECT_EQ(pacer.NextFrame(start + 500ms, 50), start + 500ms);
    EXPECT_EQ(pacer.NextFrame(start + 501ms, 50), start + 520ms);
}

TEST(InputTranslator, OnlyTheFirstFingerIsThePointer) {
    InputTranslator translator;
    const auto touch = [&](SDL_EventType type, SDL_FingerID finger) {
        return translator.Translate({.tfinger = {.type = type, .fingerId = finger, .x = 0.5f, .y = 0.25f}},
                                    PictureFit({390, 844}, {390, 844}));
    };
    // SDL gives touches as fractions of the window: 0.5 x 390 = 195, and 0.25 from the top is 844
    // - 211 = 633 from the bottom.
    EXPECT_THAT(std::get<PointerPressed>(touch(SDL_FINGERDOWN, 7).value()),
                FieldsAre(Vector2{195, 633}, PointerDevice::Touch));
    for (const SDL_EventType type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) EXPECT_FALSE(touch(type, 8));
    EXPECT_TRUE(std::holds_alternative<PointerReleased>(touch(SDL_FINGERUP, 7).value()));
    // Finger 8 was ignored while 7 was down, but may become the pointer now that 7 has lifted.
    EXPECT_TRUE(touch(SDL_FINGERDOWN, 8));
}

} // namespace
} // namespace tendrio
