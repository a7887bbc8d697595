#pragma once

#include <memory>
#include <string>

namespace tendrio {

/// The base of configuration assets: data that belongs to no scene, held by shared pointers and compared by identity.
class ScriptableObject : public std::enable_shared_from_this<ScriptableObject> {
public:
    virtual ~ScriptableObject() = default;

    std::string name;
};

} // namespace tendrio
