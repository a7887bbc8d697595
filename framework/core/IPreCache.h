#pragma once

#include <span>

namespace tendrio {

class GameObject;

/// The bake step: fills stored references and tables after a builder has run and before anything wakes.
class IPreCache {
public:
    virtual ~IPreCache() = default;
    /// Lower goes first.
    virtual int Order() const { return 0; }
    virtual void PreCache() = 0;
};

/// Bakes every implementer in the trees, inactive ones too. One that throws is logged.
void Bake(std::span<GameObject* const> roots);

/// From now on every scene and every copy of a template is baked. A second call changes nothing.
void InstallBakeHook();

} // namespace tendrio
