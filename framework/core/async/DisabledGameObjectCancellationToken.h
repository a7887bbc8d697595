#pragma once

#include "platform/scene/Component.h"

namespace tendrio {

/// Sits on a child of an object whose components have not woken, and lends them a token for that object's lifetime.
class DisabledGameObjectCancellationToken : public Component {
public:
    /// The same token for every call on one object.
    static CancellationToken Retrieve(GameObject& target);

    /// The object that it stands for.
    GameObject& Context() const;
};

} // namespace tendrio
