/*
 * Sets up the camera and the post-processing volume under the driver's object. Both are looked up
 * by name first, so a second call configures the object that is already there instead of adding
 * another.
 */
#include "game/driver/setup/FenkBootstrap.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tendrio::game::FenkBootstrap {
namespace {

// The child may exist without the component, for instance when it was placed by hand, and then
// gets it.
template <class T>
T& FindOrAdd(GameObject& parent, const std::string& name) {
    GameObject* child = parent.Find(name);
    return (child ? *child : parent.AddChild(name)).GetOrAddComponent<T>();
}

PostProfile StandardProfile() {
    return {
        .name = "Fenk_PostProcessingProfile",
        .bloom = Bloom{.threshold = 0.9f, .intensity = 1.2f, .scatter = 0.7f},
        .colorAdjustments = ColorAdjustments{.postExposure = 0.1f, .contrast = 15, .saturation = 20},
        .vignette = Vignette{.intensity = 0.28f, .smoothness = 0.45f, .color = {0, 0, 0.05f, 1}},
    };
}

} // namespace

Camera& SetupCamera(GameObject& parent, float viewW, float viewH) {
    auto& camera = FindOrAdd<Camera>(parent, "Game Camera");
    // The orthographic size is half the visible height: a view 844 high gets 422 and is centred at
    // y 422, which shows y from 0 to 844.
    camera.SetOrthographicSize(viewH / 2);
    camera.GetTransform().SetPosition({viewW / 2, viewH / 2, -10});
    camera.SetBackgroundColor(Color::Bytes(9, 11, 29));
    camera.SetRenderPostProcessing(true);
    return camera;
}

PostProcessVolume& SetupPostProcessing(GameObject& parent) {
    auto& volume = FindOrAdd<PostProcessVolume>(parent, "PostProcessingVolume");
    // The volume gets a profile object of its own, which others may then change through the shared
    // pointer.
    if (!volume.Profile()) volume.SetProfile(std::make_shared<PostProfile>(StandardProfile()));
    return volume;
}

} // namespace tendrio::game::FenkBootstrap
