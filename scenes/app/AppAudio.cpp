/*
 * Supplies two object templates, one that sets up sound playback on its root and one that adds a
 * lone volume component. The playback builder fills the mixer, hangs one audio source per preset
 * under a child object, then registers the success clip with the storage. Names tie the mixer
 * together: its groups and snapshot are declared by name in a layout and fetched back by the same
 * NameOf text.
 */
#include "app/presentation/audio/AudioService.h"
#include "app/presentation/audio/PlayerVolumeLink.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "scenes/app/AppServices.h"
#include "scenes/audio/GameSound.h"

namespace tendrio::scenes {
namespace {

using namespace app;

void FillMixer(AudioService::MixersProperty& mixer) {
    const std::string snapshot = NameOf(AudioSnapshotType::Default);
    AudioMixer::Layout layout{.name = "AppMixer", .snapshots = {{snapshot}}};
    for (const AudioChannelType channel : GetEnumValues<AudioChannelType>())
        layout.groups.push_back({NameOf(channel), "", AudioService::VolumeProperty::FormatVolumeParameter(channel)});

    mixer.Asset = AudioMixer::Create(layout);
    // A second pass is needed because the groups can be looked up only after Create has turned the
    // layout into a mixer.
    for (const AudioChannelType channel : GetEnumValues<AudioChannelType>())
        mixer.Groups[channel] = mixer.Asset->FindGroup(NameOf(channel));
    mixer.Snapshots[AudioSnapshotType::Default] = mixer.Asset->FindSnapshot(snapshot);
}

void AddPresets(AudioService& service) {
    const std::pair<AudioPresetType, SpatialSettings> presets[] = {
        {AudioPresetType::Simple2D, {}},
        {AudioPresetType::Simple3D, {.blend = 1, .minDistance = 200, .maxDistance = 2000}},
        {AudioPresetType::ShortRange3D,
         {.blend = 1, .rolloff = AudioRolloff::Linear, .minDistance = 60, .maxDistance = 400}},
    };
    GameObject& shelf = service.Owner().AddChild("Presets");
    // The preset's name labels the child object, while its enum value is the key under which the
    // source is registered.
    for (const auto& [type, spatial] : presets) {
        auto& source = shelf.AddChildWith<AudioSource>(NameOf(type));
        source.SetSpatial(spatial);
        service.Presets.Components.Add(type, source);
    }
}

void BuildAudioService(GameObject& root) {
    auto& service = root.AddComponent<AudioService>();
    FillMixer(service.Mixer);
    AddPresets(service);
    root.AddComponent<AudioStorage>().Entries.Add("success", {Resources::Load<AudioClip>(SuccessClip), 0.8f});
}

} // namespace

Template AudioServiceTemplate() {
    return {"Audio Service", BuildAudioService};
}

Template PlayerVolumeLinkTemplate() {
    return {"Player Volume Link", [](GameObject& root) { root.AddComponent<PlayerVolumeLink>(); }};
}

} // namespace tendrio::scenes
