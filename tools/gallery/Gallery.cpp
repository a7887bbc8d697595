/*
 * Sets up a phone-sized screen with a camera, the sprite world and the UI root, then takes
 * pictures of it and files with the album what looks wrong. A shot lets time pass, takes the
 * picture and runs its checks under the title "<area>-<name>". Errors in the log can arrive at any
 * time, between shots too, so they are filed under the area alone.
 */
#include "tools/gallery/Gallery.h"

#include "game/core/biomes/BiomeCatalog.h"
#include "game/services/device/PlayerPrefsWalletService.h"
#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "scenes/screens/UiRoot.h"
#include "scenes/screens/settings/SettingsScreen.h"
#include "scenes/world/SpriteWorld.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::gallery {
namespace {

using game::FenkSpriteWorld;

/// Keys are lower-case words, joined by underscores if they are several. One that the table lacks shows as it is.
bool LooksLikeAKey(std::string_view text) {
    const bool spelledSo = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
    // An underscore is enough, as a key that the table lacks must be caught too. A single word
    // needs the table's word for it, or a player called "ropewalker" would be taken for a key.
    return spelledSo && (text.find('_') != std::string_view::npos || game::Loc::Has(text));
}

void AddCamera() {
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(FenkSpriteWorld::ViewH / 2);
    // The camera looks at the middle of the view, so the world's origin lies in a corner of the
    // picture and not at its centre.
    camera.GetTransform().SetPosition({FenkSpriteWorld::ViewW / 2, FenkSpriteWorld::ViewH / 2, 0});
}

} // namespace

Gallery::Gallery(Album& album, std::string area)
    : _album(album), _area(std::move(area)), _wallet(std::make_shared<game::PlayerPrefsWalletService>()) {
    Screen::SetSize(static_cast<int>(FenkSpriteWorld::ViewW) * PixelsPerUnit,
                    static_cast<int>(FenkSpriteWorld::ViewH) * PixelsPerUnit);
    AddCamera();
    GameObject& game = GameObject::Create("Game");
    _world = scenes::AddSpriteWorld(game);
    _ui = scenes::AddUiRoot(game);
    scenes::AddOfflineNote(scenes::FeedbackSlotOf(game));
    ShowBiome(0);
}

void Gallery::ShowBiome(int index, const std::function<void(FenkSpriteWorld&)>& drawOver) {
    const auto [top, middle, bottom] = game::BiomeCatalog::BuildDefaults().Palettes.at(index).background;
    _world->Begin(0, 0, 0);
    _world->Background(top, middle, bottom, index, index, 0, 0);
    // Called after the background and before End, so that what it draws belongs to the same frame
    // and lies over the cavern.
    if (drawOver) drawOver(*_world);
    _world->End();
}

void Gallery::Shot(const std::string& name, float afterSeconds, Frame frame) {
    Wait(afterSeconds);
    const std::string title = _area + "-" + name;
    _album.Add(title, Screenshot::Take());
    // The checks read the live screen and not the saved picture, so no frame may run between the
    // two.
    for (const std::string& clipped : ClippedLabels(PlayerNames)) _album.Complain(title, clipped);
    for (const std::string& overlap : ScreenQuery::OverlappingLabels()) _album.Complain(title, overlap);
    if (frame == Frame::Run) {
        for (const std::string& crowded : ScreenQuery::CrowdedRunFrame()) _album.Complain(title, crowded);
    }
    for (const std::string& text : VisibleTexts()) {
        if (LooksLikeAKey(text)) _album.Complain(title, "shows the key \"" + text + "\"");
    }
}

// The subscription is the last member declared, so it starts after the fields used here are ready
// and ends before they go.
void Gallery::JudgeLog(LogLevel level, std::string_view message) {
    const auto explains = [&](const std::string& error) { return Contains(message, error); };
    if (level >= LogLevel::Error && std::ranges::none_of(_provoked, explains))
        _album.Complain(_area, "logged " + std::string(message));
}

} // namespace tendrio::gallery
