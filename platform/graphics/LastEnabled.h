#pragma once

#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// The base of a component of which only one can be in effect: of those enabled, the one enabled last.
template <class T>
class LastEnabled : public Component {
public:
    /// Null when none is enabled.
    static T* Current() { return Candidates().empty() ? nullptr : static_cast<T*>(Candidates().back()); }

protected:
    void OnEnable() override { Candidates().push_back(this); }
    void OnDisable() override { std::erase(Candidates(), this); }

private:
    static auto& Candidates() { return ProcessState<std::vector<LastEnabled*>>(); }
};

} // namespace tendrio
