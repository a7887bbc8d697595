#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/graphics/Sprite.h"

namespace tendrio {

/// Each particle draws its own value between the two.
struct ParticleRange {
    float min = 0;
    float max = 0;
};

/// Lengths are in the local units of the system's object, angles in degrees and times in seconds.
struct ParticleSettings {
    std::shared_ptr<Sprite> sprite;

    bool playOnAwake = true; ///< Plays whenever it is enabled.
    bool loop = false;
    float duration = 1; ///< Of one round of emission.
    int burst = 0;      ///< Particles at the start of each round.
    float rate = 0;     ///< Particles a second during it.
    int maxParticles = 128;

    Vector2 area;                    ///< The radii of the ellipse in which particles are born.
    ParticleRange direction{0, 360}; ///< 0 is to the right, 90 is up.
    ParticleRange speed;
    ParticleRange lifetime{1, 1};
    ParticleRange size{1, 1}; ///< The sprite's width; it keeps its shape.
    ParticleRange rotation;
    ParticleRange spin;
    bool faceDirection = false; ///< Adds the direction of flight at birth to the rotation.
    Color color;
    std::optional<Color> otherColor; ///< Each particle takes a mix of the two.

    Vector2 gravity;
    float drag = 0;       ///< The rate at which speed decays.
    float endScale = 1;   ///< The share of its size that a particle has at the end.
    float fadeIn = 0;     ///< The share of its life over which it appears.
    float fadeOut = 0.5f; ///< The share over which it vanishes.
};

/// Whether an operation also reaches the systems on the objects below.
enum class ParticleScope { WithChildren, Itself };

/// Emits, moves and draws small sprites. They live in the object's local space, so they move and scale with it.
/// Disabling the system stops and clears it.
class ParticleSystem : public Renderer {
public:
    ParticleSettings settings;

    /// Starts a round of emission, unless one is running.
    void Play(ParticleScope scope = ParticleScope::WithChildren);
    /// Ends the emission; the particles live out their time.
    void Stop(ParticleScope scope = ParticleScope::WithChildren);
    void Clear(ParticleScope scope = ParticleScope::WithChildren);

    /// Emitting, or with particles still alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    /// Advances by that time, as each frame does.
    void Simulate(float seconds);

    /// A system inside the UI is hidden from the camera, and a `ParticleGraphic` calls `DrawParticles`.
    void SetDrawnByCamera(bool drawn) { _drawnByCamera = drawn; }
    void DrawParticles(DrawList& list, Color tint) const;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnFrame() override;
    void Draw(DrawList& list) const override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
    };

    template <class Action>
    void ForEachIn(ParticleScope scope, Action action);
    void StartRound();
    void MoveParticles(float seconds);
    void AdvanceEmission(float seconds);
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _hadFirstFrame = false;
    bool _stoppedByCaller = false;
    bool _drawnByCamera = true;
    float _roundTime = 0;
    float _owed = 0; ///< The fraction of a particle that the rate has not yet paid out.
};

} // namespace tendrio
