/*
 * Draws a row of pips that is built on demand and then merely recoloured and rescaled. `Pulse`
 * sets a value that `Advance` wears down, but the scale changes on screen in `Show`, so both must
 * be called repeatedly for the punch to be seen.
 */
#include "game/ui/run/StarMeter.h"

#include <algorithm>
#include <utility>

#include "game/ui/kit/UiKit.h"
#include "platform/graphics/Sprite.h"

namespace tendrio::game {
namespace {

constexpr Color PipEmpty{0.32f, 0.30f, 0.28f, 0.55f};
constexpr Color PipFull = Color::White();

} // namespace

void StarMeter::Show(RectTransform& parent, int held, int needed) {
    constexpr float PunchGrowth = 0.45f;
    if (std::cmp_not_equal(_pips.size(), needed)) Build(parent, needed);
    _row->SetActive(true);
    for (int index = 0; index < needed; ++index) {
        _pips[index]->SetColor(index < held ? PipFull : PipEmpty);
        // With none held the index sought is -1, so no pip is punched. A fresh pulse gives a scale
        // of 1.45.
        _pips[index]->Rt().SetLocalScale(index == held - 1 ? 1 + PunchGrowth * _pulse : 1);
    }
}

void StarMeter::Hide() {
    if (_row) _row->SetActive(false);
}

void StarMeter::Advance(float seconds) {
    constexpr float DecayPerSecond = 3.2f;
    // A full pulse is gone after 1 / 3.2, about 0.31 seconds.
    _pulse = std::max(_pulse - DecayPerSecond * seconds, 0.f);
}

void StarMeter::Build(RectTransform& parent, int needed) {
    constexpr float Top = 136, Height = 38, PipSize = 26, PipGap = 8, Pitch = PipSize + PipGap;
    if (_row) _row->Owner().DestroyImmediately();
    // These handles belong to the row just destroyed.
    _pips.clear();
    _row = UiKit::NewRect("StarMeter", parent);
    // The last pip has no gap after it: three pips take 34 * 3 - 8 = 94 units, with their centres
    // at 13, 47 and 81.
    UiKit::TopAnchor(*_row, Top, Height, Pitch * static_cast<float>(needed) - PipGap);

    auto sprite = Sprite::LoadResource("ZandovarArt/gameplay/Energy icon");
    if (!sprite) sprite = UiKit::HudSprite();
    for (int index = 0; index < needed; ++index) {
        RectTransform& rect = _row->AddChild("Pip" + std::to_string(index));
        rect.Place(anchor::TopLeft, {Pitch * static_cast<float>(index) + PipSize / 2, 0}, {PipSize, PipSize});
        Image& pip = rect.SetPivot(anchor::Top).Add<Image>(sprite, PipEmpty);
        pip.SetPreserveAspect(true);
        pip.SetRaycastTarget(false);
        _pips.emplace_back(pip);
    }
    // Comes last so that the pips are already in the tree that is scaled.
    UiKit::ScaleTree(*_row);
}

} // namespace tendrio::game
