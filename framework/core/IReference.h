#pragma once

namespace tendrio {

/// A property object of a service, which is told its owner.
template <class T>
class IReference {
public:
    virtual ~IReference() = default;
    virtual void SetReference(T& owner) = 0;
};

} // namespace tendrio
