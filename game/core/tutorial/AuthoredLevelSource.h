#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/tutorial/LevelDefinition.h"

namespace tendrio::game {

class RunState;

/// Lays an authored level into one run in order of depth, drawing nothing from the run's streams.
class AuthoredLevelSource {
public:
    explicit AuthoredLevelSource(std::shared_ptr<const LevelDefinition> level);

    const LevelDefinition& Level() const { return *_level; }
    float HandoffY() const { return _level->handoffY; }

    /// Beats are counted in order of depth, whatever their order in the level.
    int BeatCount() const { return static_cast<int>(_beatOrder.size()); }
    const LevelDefinition::Beat& BeatAt(int index) const { return _level->beats[_beatOrder.at(index)]; }

    /// Places whatever lies at or above `toY` and has not been placed yet.
    void EmitTo(RunState& run, float toY);

private:
    /// Indices into one of the level's lists, shallowest first, and how many of them are placed.
    struct Queue {
        std::vector<int> order;
        std::size_t placed = 0;

        void PlaceTo(const auto& items, float toY, auto place);
    };

    std::shared_ptr<const LevelDefinition> _level;
    Queue _anchors;
    Queue _stars;
    Queue _powerups;
    Queue _hazards;
    std::vector<int> _beatOrder;
};

} // namespace tendrio::game
