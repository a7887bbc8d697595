#pragma once

#include <string>
#include <vector>

namespace tendrio::game {

/// An action of the player that a coach beat can ask for. `Chain` is a grapple onto an anchor not held before.
enum class BeatRequirement { None, Grapple, Release, Chain, Spin, Star, Shield };

/// A hand-made stretch of shaft with a coach, on which a run can open. Positions are in world units.
struct LevelDefinition {
    enum class PickupKind { Gem, Shield };
    enum class HazardKind { Cloud, Meteor };

    struct AnchorPlacement {
        float x = 0;
        float y = 0;
        bool moving = false;
        float moveAmp = 0;
        float moveSpeed = 0;
    };

    struct StarPlacement {
        float x = 0;
        float y = 0;
    };

    struct PowerupPlacement {
        float x = 0;
        float y = 0;
        PickupKind kind = PickupKind::Gem;
    };

    struct HazardPlacement {
        float x = 0;
        float y = 0;
        HazardKind kind = HazardKind::Cloud;
        float width = 0;  ///< Of a cloud.
        float height = 0; ///< Of a cloud.
        float radius = 0; ///< Of a meteor.
        bool moving = false;
        float moveAmp = 0;
        float moveSpeed = 0;
    };

    /// A line of the coach, shown when the hero reaches `y`. One that requires an action opens a gate.
    struct Beat {
        float y = 0;
        std::string textKey{};
        std::string fallbackText{};
        float holdSeconds = 0; ///< 0: the level's default.
        BeatRequirement requirement = BeatRequirement::None;
        int requiredCount = 0;
        float requireByY = 0;         ///< 0: by the next beat, or by the hand-off after the last.
        int maxAttempts = 0;          ///< 0: the gate never gives up.
        float timeScale = 0;          ///< The speed that play may slow to while the gate is open; 0: it does not.
        bool followsPrevious = false; ///< Fires as soon as the beat before it is satisfied.
    };

    /// A text drawn in the world, `LabelOffset` above its point.
    struct LabelPlacement {
        float x = 0;
        float y = 0;
        std::string textKey{};
        std::string fallbackText{};
        float offsetY = 0;
    };

    float handoffY = 1900; ///< The generator takes over at this depth.
    bool safetyNet = true; ///< Above the hand-off, falls and meteors do not end the run.
    float defaultBeatSeconds = 2.6f;
    float gateTimeoutSeconds = 15; ///< A hero that gains no depth for this long is sent back.
    std::vector<AnchorPlacement> anchors{};
    std::vector<StarPlacement> stars{};
    std::vector<PowerupPlacement> powerups{};
    std::vector<HazardPlacement> hazards{};
    std::vector<Beat> beats{};
    std::vector<LabelPlacement> labels{};

    float BeatSeconds(const Beat& beat) const;
    static int RequiredCount(const Beat& beat);
    static float DeadlineY(const Beat& beat, float nextBeatY);
    static float LabelOffset(const LabelPlacement& label);

    /// The level that a new player's first run opens on.
    static LevelDefinition CreateTutorialDefault();
};

} // namespace tendrio::game
