/*
 * Checks by pixel colour that particles drawn as UI lie over their card's image, take on the
 * canvas group's alpha and stay out of the camera's picture.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "tests/platform/graphics/Stage.h"

namespace tendrio {
namespace {

using ParticlesInTheUi = Stage;

TEST_F(ParticlesInTheUi, LieAboveTheirCardAndFadeWithIt) {
    RectTransform& card = Canvas::Create("Canvas").Rt().AddChild("Card");
    card.Add<Image>(Blue);
    RectTransform& confetti = card.AddChild("Confetti");
    confetti.Add<ParticleGraphic>().Particles().settings = {
        .sprite = unitSquare, .burst = 1, .size = {20, 20}, .color = Red};
    // Half of Red over Blue gives {0.5, 0, 0.5}, which proves both the order and the fade.
    confetti.Add<CanvasGroup>().SetAlpha(0.5f);
    host.Step();
    EXPECT_THAT(PixelAt(195, 422), Shows(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(2, 2), Shows(Color::Black())) << "The camera must not draw them as well";
}

} // namespace
} // namespace tendrio
