#pragma once

#include <vector>

#include "game/ui/menu/effects/MenuEffect.h"

namespace tendrio::game {

/// Pops the menu's pieces up in waves, from the top down, each time the menu shows.
class MenuEntrance final : public MenuEffect {
public:
    using MenuEffect::MenuEffect;

private:
    struct Piece {
        Handle<Component> widget;
        float seconds;
    };
    using Wave = std::vector<Piece>;

    void OnEnable() override { AnimateMenu(Begin()); }
    void Settle() override;

    Task<> AnimateMenu(CancellationToken token);
    /// Of the pieces that are switched on.
    std::vector<Wave> Waves() const;

    std::vector<Wave> _waves;
};

} // namespace tendrio::game
