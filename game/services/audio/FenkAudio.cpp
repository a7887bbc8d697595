/*
 * Plays synthesized tones, sound effects and looping music through audio sources added to one host
 * object. Tones and effects each take the next source of their own ring, scaled by the effects
 * setting. Music has two voices: a new track goes to the one not carrying the present track, and
 * Tick then moves both levels, so a fade advances only as Tick is called. Baked tones and loaded
 * effects are kept for later calls.
 */
#include "game/services/audio/FenkAudio.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace tendrio::game {
namespace {

constexpr float Inaudible = 0.0001f;
constexpr float CrossfadeSeconds = 1.6f;
/// When what is asked for has no music.
constexpr float FadeOutSeconds = 1;

std::shared_ptr<AudioClip> LoadClip(std::string_view path) {
    return path.empty() ? nullptr : Resources::Load<AudioClip>(path);
}

// Missing clips are skipped, so later ones move up: if the second of three is absent, the third
// ends at index 1.
std::vector<std::shared_ptr<AudioClip>> LoadPresentClips(std::span<const std::string> paths) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& path : paths) {
        if (auto clip = LoadClip(path)) clips.push_back(std::move(clip));
    }
    return clips;
}

// Expects a phase from 0 up to but not including 1. The triangle runs from 1 at phase 0 through 0
// at 0.25 to -1 at 0.5, and back.
float WaveAt(Wave wave, float phase) {
    switch (wave) {
        case Wave::Square: return phase < 0.5f ? 1 : -1;
        case Wave::Sawtooth: return 2 * phase - 1;
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        default: return std::sin(2 * Pi * phase);
    }
}

} // namespace

FenkAudio::FenkAudio(GameObject& host, std::optional<AudioBank> bank, int toneVoices, int sfxVoices,
                     std::shared_ptr<AudioMixerGroup> outputMixerGroup,
                     std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup)
    : _bank(bank ? std::move(*bank) : AudioBank::CreateDefault()),
      _outputMixerGroup(std::move(outputMixerGroup)),
      _menuMusicMixerGroup(std::move(menuMusicMixerGroup)) {
    // At least one source per ring, because Take divides by their number.
    for (int i = 0; i < std::max(toneVoices, 1); ++i) _toneSources.sources.emplace_back(AddSource(host));
    for (int i = 0; i < std::max(sfxVoices, 1); ++i) _sfxSources.sources.emplace_back(AddSource(host));
    for (MusicVoice& voice : _music) {
        voice.source = AddSource(host);
        voice.source->SetLoop(true);
    }

    ConfigureBiomeMusic(std::vector<std::string>(DefaultMusicByBiome.begin(), DefaultMusicByBiome.end()));
    for (const AudioBank::Default& row : AudioBank::Defaults()) ClipsOf(row.Id);
    ResolveComboLadder();
}

FenkAudio::~FenkAudio() {
    for (const auto& source : _allSources) {
        if (source) source->Destroy();
    }
}

void FenkAudio::SetSfxVolume(float volume) {
    _sfxVolume = Clamp01(volume);
}

void FenkAudio::SetMusicVolume(float volume) {
    _musicVolume = Clamp01(volume);
    ApplyMusicLevels();
}

void FenkAudio::Tone(float freq, float duration, float volume, Wave type) {
    const ToneKey tone{freq, duration, volume, type};
    // The volume is part of the key because it is baked into the samples; the source adds only the
    // effects setting.
    Clip& clip = _clips[tone];
    if (!clip) clip = BakeTone(tone);
    AudioSource& source = _toneSources.Take();
    source.SetClip(clip);
    source.SetVolume(_sfxVolume);
    source.Play();
}

void FenkAudio::Play(Sfx sfx, float volumeScale, float pitchScale) {
    const AudioBank::SfxEntry entry = _bank.Get(sfx);
    const std::vector<Clip>& clips = ClipsOf(sfx);
    if (!entry.enabled || clips.empty()) return;
    float pitch = entry.pitch * pitchScale;
    if (entry.pitchJitter > 0) pitch *= 1 + Random::Range(-entry.pitchJitter, entry.pitchJitter);
    Fire(clips[Random::Range(0, static_cast<int>(clips.size()))], entry.volume * volumeScale, pitch);
}

void FenkAudio::PlayComboStep(int step) {
    if (_comboLadder.empty()) ResolveComboLadder();
    if (_comboLadder.empty()) return;
    // Steps past either end stay on the last or first note: with 8 notes, step 20 plays index 7.
    Fire(_comboLadder[Clamp(step, 0, static_cast<int>(_comboLadder.size()) - 1)], _bank.comboVolume, 1);
}

// Positions are biome indexes, so a stem without a clip leaves a null in its place. The track now
// playing goes on, even if the same index is asked for again.
void FenkAudio::ConfigureBiomeMusic(std::span<const std::string> trackStems) {
    if (trackStems.empty()) return;
    _biomeMusicClips.clear();
    for (const std::string& stem : trackStems) {
        const Clip fromBank = LoadClip(_bank.MusicFor(stem).value_or(""));
        _biomeMusicClips.push_back(fromBank ? fromBank : LoadClip(AudioBank::MusicResourcePath + stem));
    }
}

void FenkAudio::PlayMainMenuMusic() {
    if (_currentBiome == MenuMusic) return;
    Clip clip = LoadClip(_bank.mainMenuMusic);
    if (!clip) return StopMusic(FadeOutSeconds);
    StartTrack(std::move(clip), _menuMusicMixerGroup ? _menuMusicMixerGroup : _outputMixerGroup);
    _currentBiome = MenuMusic;
}

void FenkAudio::SetBiomeMusic(int biomeIndex) {
    if (biomeIndex == _currentBiome) return;
    if (biomeIndex < 0 || biomeIndex >= std::ssize(_biomeMusicClips)) return StopMusic(FadeOutSeconds);
    // The present track goes on, and _currentBiome stays as it was, so the same request is tried
    // again next time.
    if (!_biomeMusicClips[biomeIndex]) {
        Log::Warning("[ZandovarAudio] missing music clip for biome {0}", biomeIndex);
        return;
    }
    StartTrack(_biomeMusicClips[biomeIndex], _outputMixerGroup);
    _currentBiome = biomeIndex;
}

void FenkAudio::StopMusic(float fadeSeconds) {
    // Tick does nothing when no time is left, so a fade of 0 would leave the music at its level.
    constexpr float ShortestFade = 0.01f;
    if (_currentBiome == NoMusic) return;
    BeginFade(std::max(fadeSeconds, ShortestFade));
    _currentBiome = NoMusic;
}

void FenkAudio::Tick(float dt) {
    if (_crossfade <= 0) return;
    _crossfade = std::max(_crossfade - dt, 0.0f);
    // With 0.4 of 1.6 seconds left, the share done is 0.75, and a track fading in from silence is
    // at 0.75.
    for (MusicVoice& voice : _music)
        voice.level = Lerp(voice.fadeFrom, voice.fadeTo, 1 - _crossfade / _crossfadeLength);
    ApplyMusicLevels();
    if (_crossfade > 0) return;
    for (MusicVoice& voice : _music) {
        if (voice.level <= Inaudible) voice.source->SetClip(nullptr);
    }
}

FenkAudio::Clip FenkAudio::BakeTone(const ToneKey& tone) {
    std::vector<float> samples(std::max(CeilToInt(tone.duration * SampleRate), 1));
    // The decay runs from the tone's volume down to Inaudible: at volume 0.5 the factor ends at
    // 0.0002, and 0.5 * 0.0002 is 0.0001. The inner max prevents a division by zero at volume 0.
    const float endLevel = Inaudible / std::max(tone.volume, Inaudible);
    float phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A tone of no length would otherwise be 0 / 0.
        const float progress = i == 0 ? 0 : static_cast<float>(i) / SampleRate / tone.duration;
        samples[i] = std::pow(endLevel, progress) * tone.volume * WaveAt(tone.wave, phase);
        // A 441 Hz tone moves 0.01 per sample, 100 samples a cycle; dropping the whole part keeps
        // the phase in WaveAt's range.
        phase += tone.freq / SampleRate;
        phase -= std::floor(phase);
    }
    return AudioClip::Create("tone", samples, 1, SampleRate);
}

AudioSource& FenkAudio::AddSource(GameObject& host) {
    AudioSource& source = host.AddComponent<AudioSource>();
    source.SetOutput(_outputMixerGroup);
    _allSources.emplace_back(source);
    return source;
}

const std::vector<FenkAudio::Clip>& FenkAudio::ClipsOf(Sfx sfx) {
    if (const auto known = _sfx.find(sfx); known != _sfx.end()) return known->second;
    // An empty result is kept too, so missing clips are warned about once per effect. References
    // into a map survive later insertions, so what is returned stays valid.
    std::vector<Clip>& clips = _sfx[sfx] = LoadPresentClips(_bank.Get(sfx).clips);
    if (!clips.empty()) return clips;
    for (const std::string& stem : AudioBank::StemsFor(sfx)) {
        const std::string path = AudioBank::SfxResourcePath + stem;
        if (Clip clip = LoadClip(path)) {
            clips.push_back(std::move(clip));
        } else {
            Log::Warning("[ZandovarAudio] missing SFX clip: {}", path);
        }
    }
    return clips;
}

void FenkAudio::ResolveComboLadder() {
    _comboLadder = LoadPresentClips(_bank.comboLadder);
    if (!_comboLadder.empty()) return;
    std::vector<std::string> notes;
    for (int step = 1; step <= AudioBank::ComboResourceCount; ++step) {
        notes.push_back(fmt::format("{}{}{:02}", AudioBank::SfxResourcePath, AudioBank::ComboResourcePrefix, step));
    }
    _comboLadder = LoadPresentClips(notes);
}

void FenkAudio::Fire(Clip clip, float volume, float pitch) {
    constexpr float LowestPitch = 0.25f;
    constexpr float HighestPitch = 3;
    AudioSource& source = _sfxSources.Take();
    source.SetPitch(Clamp(pitch, LowestPitch, HighestPitch));
    source.PlayOneShot(std::move(clip), std::max(volume, 0.0f) * _sfxVolume);
}

void FenkAudio::StartTrack(Clip clip, std::shared_ptr<AudioMixerGroup> output) {
    // The older voice may still be fading out from the track before last; it is silenced before
    // its clip is replaced, so the new one starts from nothing.
    std::swap(_music[0], _music[1]);
    MusicVoice& voice = _music[0];
    voice.level = 0;
    ApplyMusicLevels();
    voice.source->SetClip(std::move(clip));
    voice.source->SetOutput(std::move(output));
    voice.source->Play();
    BeginFade(CrossfadeSeconds);
    // Must follow BeginFade, which aims both voices at 0.
    voice.fadeTo = 1;
}

void FenkAudio::BeginFade(float seconds) {
    _crossfade = _crossfadeLength = seconds;
    for (MusicVoice& voice : _music) {
        // Starting from the present level lets a fade that interrupts another go on without a
        // jump.
        voice.fadeFrom = voice.level;
        voice.fadeTo = 0;
    }
}

void FenkAudio::ApplyMusicLevels() {
    for (const MusicVoice& voice : _music) voice.source->SetVolume(_musicVolume * voice.level);
}

} // namespace tendrio::game
