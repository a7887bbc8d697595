/*
 * Gathers one picture from the current camera, volume and overlays. Without a camera, only the
 * overlays are painted, over black.
 */
#include "platform/graphics/Frame.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Screen.h"

namespace tendrio {

void Frame::Compose() {
    const Camera* camera = Camera::Current();
    const PostProcessVolume* volume = PostProcessVolume::Current();
    background = camera ? camera->BackgroundColor() : Color::Black();
    post = camera && camera->RenderPostProcessing() && volume ? volume->Profile() : nullptr;

    // Both lists are emptied even without a camera, or the world of the last frame would stay in
    // the picture.
    world.Reset(Screen::Size());
    overlay.Reset(Screen::Size());
    if (camera) Renderer::DrawAll(world, camera->WorldToScreen());
    Overlay::PaintAll(overlay);
}

} // namespace tendrio
