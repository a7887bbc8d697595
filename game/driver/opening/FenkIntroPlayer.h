#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace tendrio {
class RawImage;
class VideoClip;
class VideoPlayer;
} // namespace tendrio

namespace tendrio::game {

class FenkUIRoot;

/// Plays a clip over everything, letterboxed on black, until it ends or a new press skips it. It then fades the clip
/// out, fades the game in and removes itself.
class FenkIntroPlayer final : public Component {
public:
    explicit FenkIntroPlayer(FenkUIRoot& ui);

    /// The clip can be played.
    Event<> Prepared;
    /// With the cause: "completed", "skipped" or "error".
    Event<std::string_view> Ended;
    /// The moment to set up what is to fade in. After an error it comes too, with no fade around it.
    Event<> ScreenBlack;
    Event<> Finished;

    void Play(std::shared_ptr<VideoClip> clip);

private:
    enum class Phase { Video, FadeOutVideo, FadeInMenu };

    /// Late, because the driver writes the same fade in every frame.
    void OnLateFrame() override;
    void OnDestroy() override { TeardownVideo(); }

    void BuildOverlay(const VideoClip& clip);
    void OnPrepared();
    void OnError(const std::string& message);
    void BeginFadeOut(std::string_view cause);
    void RevealGame();
    void TeardownVideo();
    void Finish();

    Handle<FenkUIRoot> _ui;
    /// It carries the player and its sound too.
    Handle<GameObject> _overlay;
    Handle<VideoPlayer> _player;
    Handle<RawImage> _picture;
    Phase _phase = Phase::Video;
    float _fadeTimer = 0;
    /// A press that was down from the start skips nothing.
    bool _skipArmed = false;
};

} // namespace tendrio::game
