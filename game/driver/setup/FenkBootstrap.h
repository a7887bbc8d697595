#pragma once

namespace tendrio {
class Camera;
class GameObject;
class PostProcessVolume;
} // namespace tendrio

/// Finds or makes, as children of the driver's object, what the game's picture needs of the engine.
namespace tendrio::game::FenkBootstrap {

/// It shows x from 0 to `viewW` and y from 0 to `viewH`, through the post pass.
Camera& SetupCamera(GameObject& parent, float viewW, float viewH);
/// A volume that has a profile keeps it.
PostProcessVolume& SetupPostProcessing(GameObject& parent);

} // namespace tendrio::game::FenkBootstrap
