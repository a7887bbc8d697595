#pragma once

#include "framework/core/collections/KeyValueList.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace tendrio::app {

class AudioService;

struct AudioEntry {
    std::shared_ptr<AudioClip> Generator;
    float Volume = 1;
};

/// Sounds by ID, which the audio service knows for as long as this lives.
class AudioStorage : public Component, public IInjectDependency {
public:
    KeyValueList<std::string, AudioEntry> Entries;

    void InjectDependencies() override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Handle<AudioService> _service;
};

} // namespace tendrio::app
