#pragma once

#include "game/core/content/AudioMix.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The volume rows for effects and music, on the pause card and on the settings card. They apply nothing: each change
/// by the player is raised for the driver.
class AudioControlsView final : public UiComponent {
public:
    struct Row {
        Handle<RectTransform> root;
        Handle<Slider> slider;
        Handle<Label> value;
        Handle<Button> muteBtn;
        Handle<Label> muteLabel;
        Handle<Image> icon;
        /// Takes the icon's place while the row is muted; without it the icon stays.
        std::shared_ptr<Sprite> mutedIcon;
    };

    struct Widgets {
        Row sfx;
        Row music;
    };

    explicit AudioControlsView(const Widgets& widgets)
        : _sfx{widgets.sfx, OnSfxVolume, OnSfxMuted, widgets.sfx.icon->GetSprite()},
          _music{widgets.music, OnMusicVolume, OnMusicMuted, widgets.music.icon->GetSprite()} {}

    /// From 0 to 1. Moving the slider of a muted row unmutes it first.
    Event<float> OnSfxVolume;
    Event<float> OnMusicVolume;
    Event<bool> OnSfxMuted;
    Event<bool> OnMusicMuted;

    RectTransform& SfxRow() const { return *_sfx.row.root; }
    RectTransform& MusicRow() const { return *_music.row.root; }

    /// Raises nothing.
    void Populate(const AudioMix& mix);

private:
    struct Channel {
        Row row;
        Event<float>& onVolume;
        Event<bool>& onMuted;
        std::shared_ptr<Sprite> icon;
        bool muted = false;

        void Show(float volume, bool isMuted);
        void Move(float volume);
        void SetMuted(bool isMuted);
        void Paint() const;
    };

    void OnCreate() override;

    Channel _sfx;
    Channel _music;
};

} // namespace tendrio::game
