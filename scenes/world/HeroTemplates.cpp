/*
 * Builds the object trees in which the player, the ghost and the rope are drawn. Each builder puts
 * one view component on the given root, hangs sprites, glows and lines below it, and hands them to
 * the view's fields. Pieces that must move, turn or scale together sit below a common child, whose
 * transform the view also gets. Within one sorting order, the order of the Add calls decides what
 * covers what.
 */
#include "game/rendering/views/GhostView.h"
#include "game/rendering/views/PlayerView.h"
#include "game/rendering/views/RopeView.h"
#include "scenes/world/WorldTemplates.h"

namespace tendrio::scenes::world {

using namespace game;

void BuildPlayer(GameObject& root) {
    auto& view = root.AddComponent<PlayerView>();
    view.shieldGlow = AddArt(root, "ShieldGlow", Layers::Player, "Effects/glow");
    view.glow = AddGlow(root, Layers::Player);
    // Only the body hangs below this child, so turning it leaves the glows, the shield ring and
    // the sparks as they are.
    GameObject& spin = root.AddChild("Spin");
    view.spinGroup = spin.GetTransform();
    view.body = AddSpritePiece(spin, "Body", Layers::Player);
    view.shieldRing = AddArt(root, "ShieldRing", Layers::PlayerFx, "Effects/bubble");
    // The view's own array sets how many sparks there are, so the names run from "Spark0" without
    // a count kept here.
    for (std::size_t i = 0; i < view.sparks.size(); ++i) {
        view.sparks[i] = AddArt(root, "Spark" + std::to_string(i), Layers::PlayerFx, "Effects/cross");
    }
    view.sparkSize = 11;
    view.zzzSprite = Art("Effects/sleep-mark");
    view.SetColor(TendrioColor::Blue);
}

void BuildGhost(GameObject& root) {
    auto& view = root.AddComponent<GhostView>();
    // The three lines hang from the root and not from the orb, so the orb's scale does not widen
    // them.
    view.ropeHalo = AddLine(root, "RopeHalo", Layers::Ghost, 1, 1);
    view.ropeCore = AddLine(root, "RopeCore", Layers::Ghost, 1);
    view.ropeCenter = AddLine(root, "RopeCenter", Layers::Ghost, 1);

    GameObject& orb = root.AddChild("Orb");
    // The figure is drawn at the hit radius; this makes it as large as a hero, whose body shares its drawing grid.
    orb.GetTransform().SetLocalScale(1.3f);
    view.orbRoot = orb.GetTransform();
    view.orbGlow = AddGlow(orb, Layers::Ghost);
    view.orbOuter = AddArt(orb, "Outer", Layers::Ghost, "Effects/ghost");
    view.orbMid = AddArt(orb, "Mid", Layers::Ghost, "Effects/glow");
    view.orbHighlight = AddArt(orb, "Highlight", Layers::Ghost, "Effects/glow");
    view.orbRing = AddArt(orb, "Ring", Layers::Ghost, "Effects/ghost-face");

    GameObject& edge = root.AddChild("Edge");
    view.edgeRoot = edge.GetTransform();
    view.edgeGlow = AddGlow(edge, Layers::Ghost);
    view.edgeDisc = AddArt(edge, "Disc", Layers::Ghost, "Effects/ghost");
    view.edgeRing = AddArt(edge, "Ring", Layers::Ghost, "Effects/ghost-face");
    view.edgeArrow = AddArt(edge, "Arrow", Layers::Ghost, "Effects/arrow");
}

void BuildRope(GameObject& root) {
    auto& view = root.AddComponent<RopeView>();
    // Added from widest to narrowest, 15, 2.8 and 1, so that each line stays visible on top of the
    // one before.
    view.halo = AddLine(root, "Halo", Layers::Rope, 15, 1);
    view.core = AddLine(root, "Core", Layers::Rope, 2.8f);
    view.center = AddLine(root, "Center", Layers::Rope, 1);
    view.center->SetColor(Color::White().WithAlpha(0.8f));
}

} // namespace tendrio::scenes::world
