/*
 * Plays a clip into a texture, driven once per frame. Prepare and Play only record wishes; the
 * next frame opens the file, and later frames advance the clock, show pictures that are due and
 * keep the sound close to that clock. Errors thrown on the way stop the player and are raised as
 * an event.
 */
#include "platform/video/VideoPlayer.h"

#include <stdexcept>

#include "platform/async/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/video/VideoDecoder.h"

namespace tendrio {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare() {
    _prepareWanted = !IsPrepared();
}

void VideoPlayer::Play() {
    Prepare();
    _playWanted = true;
}

void VideoPlayer::Pause() {
    _playWanted = false;
    if (_sound && _audio) _audio->Stop();
}

void VideoPlayer::Stop() {
    Pause();
    _prepareWanted = false;
    _decoder.reset();
    _sound.reset();
    _time = 0;
}

void VideoPlayer::OnFrame() {
    Outcome outcome = Outcome::Nothing;
    try {
        // Cleared before opening, so a file that fails is not tried again each frame.
        if (std::exchange(_prepareWanted, false)) {
            outcome = Open();
        } else if (IsPlaying()) {
            outcome = Advance();
        }
    } catch (const std::runtime_error& error) {
        const std::string message = _clip ? _clip->Name() + ": " + error.what() : error.what();
        Stop();
        Failed.Raise(message);
    }
    // Raised last, when the player's state is settled, so that a handler may stop it or change the
    // clip.
    if (outcome == Outcome::Prepared) Prepared.Raise();
    if (outcome == Outcome::Finished) Finished.Raise();
}

VideoPlayer::Outcome VideoPlayer::Open() {
    if (!_clip) throw std::runtime_error("No clip is set");
    _decoder = std::make_unique<VideoDecoder>(_clip->File());
    if (_audio) _sound = VideoDecoder::DecodeSound(_clip->File());
    Restart();
    return Outcome::Prepared;
}

VideoPlayer::Outcome VideoPlayer::Advance() {
    // Starting over waits for the next advance, so the last picture stays up after the end and a
    // later Play begins anew.
    if (IsAtEnd()) {
        _decoder->Rewind();
        Restart();
    }
    SyncSound();
    _time += Time::DeltaTime();
    ShowDuePicture();
    if (!IsAtEnd()) return Outcome::Nothing;
    if (!_looping) Pause();
    return Outcome::Finished;
}

void VideoPlayer::Restart() {
    _nextPictureTime = _decoder->NextPicture();
    if (!_nextPictureTime) throw std::runtime_error("The file holds no picture");
    _time = *_nextPictureTime;
    ShowDuePicture();
}

void VideoPlayer::ShowDuePicture() {
    // At time 0.10 with pictures due at 0.04, 0.08 and 0.12, the first two are copied in turn and
    // 0.12 stays pending.
    while (_nextPictureTime && *_nextPictureTime <= _time) {
        if (_target) _decoder->CopyPictureTo(*_target);
        _nextPictureTime = _decoder->NextPicture();
    }
}

// The sound runs on the audio clock, which a slow frame or a pause of the game leaves apart from ours.
void VideoPlayer::SyncSound() {
    constexpr float MostDrift = 0.15f;
    const auto time = static_cast<float>(_time);
    if (!_sound || !_audio || time >= _sound->Length() - MostDrift) return;
    // Sound at 1.9 s against a clock of 2.0 runs on; at 1.8 it is restarted from 2.0. Correcting
    // smaller gaps would cause audible jumps.
    if (_audio->IsPlaying() && std::abs(_audio->Time() - time) <= MostDrift) return;
    _audio->Stop();
    _audio->SetClip(_sound);
    _audio->SetTime(time);
    _audio->Play();
}

bool VideoPlayer::IsAtEnd() const {
    // Waiting for the length as well gives the last picture its time on screen.
    return !_nextPictureTime && _time >= _decoder->Length();
}

} // namespace tendrio
