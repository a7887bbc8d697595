/*
 * A video player runs under a headless host, and the tests check its pictures, events and sound.
 * CountingFilm makes an uncompressed film whose lower half tells the picture's number by its grey,
 * Load writes the bytes to a file and gives the player a clip of it, and ShownPicture reads the
 * number back from the texture. With ten pictures a second, the expected number follows from the
 * seconds that the host was advanced.
 */
#include <gmock/gmock.h>

#include "platform/audio/AudioSource.h"
#include "platform/base/Files.h"
#include "platform/graphics/Texture.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/Listening.h"

namespace tendrio {
namespace {

using testing::ElementsAre;

constexpr int Width = 22;
constexpr int Height = 16;
// Five pictures give greys from 0 to 160. Rounding to the nearest step forgives an error of less
// than 20 from the conversion of colours.
constexpr int GreyStep = 40;

/// Half a second at ten pictures a second: white above, and below a grey that counts the pictures.
std::string CountingFilm() {
    std::string film = "YUV4MPEG2 W22 H16 F10:1 C420 XCOLORRANGE=FULL\n";
    for (int picture = 0; picture < 5; ++picture) {
        film += "FRAME\n";
        film.append(Width * Height / 2, '\xff').append(Width * Height / 2, static_cast<char>(picture * GreyStep));
        // At C420 the two colour planes are 11 by 8 each, together 176 bytes or half of 22 x 16.
        // The middle value 0x80 means no colour, so the picture stays grey.
        film.append(Width * Height / 2, '\x80');
    }
    return film;
}

class Video : public testing::Test {
protected:
    Video() {
        player.SetTarget(texture);
        player.Prepared.Subscribe([this] { events.emplace_back("prepared"); });
        player.Finished.Subscribe([this] { events.emplace_back("finished"); });
        player.Failed.Subscribe([this](const std::string&) { events.emplace_back("failed"); });
    }

    void Load(const std::string& bytes) {
        WriteFileAtomically(folder.Path() / "film", bytes);
        player.SetClip(std::make_shared<VideoClip>(folder.Path() / "film"));
    }
    // Row 0 of the texture is the bottom one, so this pixel lies in the grey half.
    int ShownPicture() const { return RoundToInt(texture->Pixel(Width - 1, 0).g / float{GreyStep}); }

    // Members are destroyed in reverse order, so the folder and `events` outlive the host. The
    // player comes last because its object is created once the host exists.
    TemporaryFolder folder;
    std::vector<std::string> events;
    HeadlessHost host;
    std::shared_ptr<Texture> texture = Texture::Create(Width, Height);
    VideoPlayer& player = GameObject::Create("Player").AddComponent<VideoPlayer>();
};

TEST_F(Video, PicturesReachTheTextureUprightAndOnTime) {
    Load(CountingFilm());
    EXPECT_EQ(player.Clip()->Width(), Width);
    EXPECT_DOUBLE_EQ(player.Clip()->Length(), 0.5);
    player.Prepare();
    host.Advance(1);
    EXPECT_THAT(events, ElementsAre("prepared"));
    EXPECT_GT(texture->Pixel(Width - 1, Height - 1).r, 250);
    EXPECT_EQ(texture->Pixel(0, 0).a, 255);
    EXPECT_EQ(ShownPicture(), 0);

    player.Play();
    host.Advance(0.15f);
    EXPECT_EQ(ShownPicture(), 1);
    player.Pause();
    host.Advance(1);
    player.Play();
    // The second spent paused does not count, so one long frame goes from 0.15 to 0.45 seconds.
    // That skips pictures 2 and 3 and stops just short of the end at 0.5.
    host.Step(1, 0.3f);
    EXPECT_EQ(ShownPicture(), 4);
    EXPECT_THAT(events, ElementsAre("prepared"));
    host.Advance(1);
    EXPECT_THAT(events, ElementsAre("prepared", "finished"));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Video, ALoopStartsOverUntilThePlayerIsDisabled) {
    Load(CountingFilm());
    player.SetLooping(true);
    player.Play();
    // Two full rounds of 0.5 and another 0.28 seconds give two finishes and picture 2.
    host.Advance(1.28f);
    EXPECT_THAT(events, ElementsAre("prepared", "finished", "finished"));
    EXPECT_EQ(ShownPicture(), 2);
    player.SetActive(false);
    EXPECT_FALSE(player.IsPrepared());
}

TEST_F(Video, TheIntroPlaysWithItsSoundInStep) {
    AudioSource& speaker = player.Owner().AddComponent<AudioSource>();
    player.SetAudioSource(speaker);
    player.SetClip(Resources::Load<VideoClip>("Video/Intro"));
    player.Play();
    host.Advance(1);
    EXPECT_GT(PeakOf(Listen(1)), 0.05f);
    // Listening moved the sound on without a frame, so this single step has to bring the player's
    // time back to the speaker's.
    host.Step();
    EXPECT_NEAR(speaker.Time(), player.Time(), 0.05) << "the sound ran ahead while no frame ran";
    player.Pause();
    EXPECT_EQ(Settled().left, 0);
}

TEST_F(Video, ADamagedClipFailsOnceAndNeverFinishes) {
    const std::string intro = *ReadFile(ContentPath("Video/Intro.mp4"));
    const std::size_t tenth = intro.size() / 10;
    // The clips are an empty file, a file that is no film, the first half of the intro, and the
    // intro with its third tenth overwritten.
    for (const std::string& damaged : {std::string(), std::string("no film"), intro.substr(0, 5 * tenth),
                                       std::string(intro).replace(2 * tenth, tenth, tenth, 'x')}) {
        events.clear();
        Load(damaged);
        player.Play();
        host.Advance(6);
        // Some damage shows only after preparing has succeeded, so "prepared" may come or not and
        // is left out of the comparison.
        std::erase(events, "prepared");
        EXPECT_THAT(events, ElementsAre("failed")) << damaged.size();
    }
}

} // namespace
} // namespace tendrio
