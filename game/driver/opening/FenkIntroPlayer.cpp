/*
 * Plays the intro clip on an overlay of its own and then hands the screen to the game. Play hides
 * the game's UI and prepares the clip, OnPrepared starts it, and OnLateFrame watches for a skip
 * and drives both fades through _phase. RevealGame is the turning point, where the overlay goes
 * and the UI returns under a full fade. Listeners get Ended, ScreenBlack and Finished in that
 * order, after an error as well.
 */
#include "game/driver/opening/FenkIntroPlayer.h"

#include "game/driver/PressInput.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/async/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/layout/LayoutFitter.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace tendrio::game {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr int AboveEverything = 32767;

} // namespace

FenkIntroPlayer::FenkIntroPlayer(FenkUIRoot& ui) : _ui(ui) {}

void FenkIntroPlayer::Play(std::shared_ptr<VideoClip> clip) {
    Log::Info("[FenkIntro] clip {}x{}, length {:.1f}s -- preparing playback", clip->Width(), clip->Height(),
              clip->Length());
    BuildOverlay(*clip);
    _player = _overlay->AddComponent<VideoPlayer>();
    _player->SetClip(std::move(clip));
    _player->SetTarget(_picture->GetTexture());
    _player->SetAudioSource(_overlay->AddComponent<AudioSource>());
    // Subscribed before Prepare is called, so that no answer from the player can be missed.
    _player->Prepared.Subscribe(*this, &FenkIntroPlayer::OnPrepared);
    _player->Finished.Subscribe(*this, [this] { BeginFadeOut("completed"); });
    _player->Failed.Subscribe(*this, &FenkIntroPlayer::OnError);
    _ui->SetUiVisible(false);
    _player->Prepare();
}

void FenkIntroPlayer::BuildOverlay(const VideoClip& clip) {
    // A clip that reports a size of zero gets a texture of 1 by 1, which also keeps the aspect
    // ratio below from dividing by zero.
    const auto texture = Texture::Create(std::max(1, clip.Width()), std::max(1, clip.Height()));
    RectTransform& overlay = tendrio::Canvas::Create("Fenk Intro Overlay", AboveEverything).Rt();
    overlay.Add<Image>(Color::Black());
    _overlay = overlay.Owner();
    _overlay->SetParent(&Owner());

    RectTransform& video = overlay.AddChild("Video");
    video.Add<AspectRatioFitter>(AspectMode::FitInParent, texture->Size().x / texture->Size().y);
    _picture = video.Add<RawImage>();
    _picture->SetTexture(texture);
    // Clear until the clip is prepared, so only the black background shows while there is no
    // frame.
    _picture->SetColor(Color::Clear());
}

void FenkIntroPlayer::OnPrepared() {
    Prepared.Raise();
    Log::Info("[FenkIntro] prepared; starting playback.");
    // The player may have skipped during preparation; the clip must not start once the fade-out
    // has begun.
    if (_phase != Phase::Video) return;
    _picture->SetColor(Color::White());
    _player->Play();
}

void FenkIntroPlayer::OnError(const std::string& message) {
    Log::Error("[FenkIntro] VideoPlayer error: {}", message);
    Ended.Raise("error");
    RevealGame();
    Finish();
}

void FenkIntroPlayer::BeginFadeOut(std::string_view cause) {
    // A skip and the clip's own end can both arrive. The first one sets the cause and the other is
    // ignored.
    if (_phase != Phase::Video) return;
    Ended.Raise(cause);
    _phase = Phase::FadeOutVideo;
    _player->Pause();
}

void FenkIntroPlayer::OnLateFrame() {
    if (_phase == Phase::Video) {
        if (RawInputDown() && _skipArmed) BeginFadeOut("skipped");
        // Updated after the test, so a skip needs a frame without a press before it. For down,
        // down, up, down, only the fourth frame skips.
        _skipArmed = !RawInputDown();
        return;
    }

    _fadeTimer += Time::DeltaTime();
    // Falls from 1 to 0 over each fade: after 0.25 s of 0.5 s it is 0.5. RevealGame resets the
    // timer for the second fade.
    const float left = 1 - Clamp01(_fadeTimer / FadeSeconds);
    if (_phase == Phase::FadeInMenu) {
        _ui->SetFade(left);
        if (left <= 0) Finish();
    } else {
        _picture->SetColor(Color::White().WithAlpha(left));
        if (left <= 0) RevealGame();
    }
}

void FenkIntroPlayer::RevealGame() {
    _ui->SetUiVisible(true);
    // Set before the overlay is torn down, so the game does not show through unfaded.
    _ui->SetFade(1);
    TeardownVideo();
    ScreenBlack.Raise();
    _phase = Phase::FadeInMenu;
    _fadeTimer = 0;
}

void FenkIntroPlayer::TeardownVideo() {
    // OnDestroy calls this too, by which time RevealGame may already have removed the overlay.
    if (_overlay) _overlay->Destroy();
}

void FenkIntroPlayer::Finish() {
    _ui->SetFade(0);
    Finished.Raise();
    SetEnabled(false);
    Destroy();
}

} // namespace tendrio::game
