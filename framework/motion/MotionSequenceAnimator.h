#pragma once

#include "framework/core/collections/KeyValueList.h"
#include "framework/motion/MotionSequencePlayer.h"

namespace tendrio {

/// Plays one of several players at a time, by name.
class MotionSequenceAnimator : public Component {
public:
    KeyValueList<std::string, Handle<MotionSequencePlayer>> Players;

    MotionSequencePlayer& GetPlayer(const std::string& name) const { return *Players[name]; }
    MotionSequencePlayer* TryGetPlayer(const std::string& name) const;
    /// The one that it last started, until Stop.
    MotionSequencePlayer* Current() const { return _current.Get(); }

    /// These throw for an unknown name, and before the animator has woken.
    Task<> Play(const std::string& name) { return Play(name, DestroyToken()); }
    Task<> Play(const std::string& name, const CancellationToken& cancellation);
    /// Puts the current player's targets back as it found them.
    void Stop();

private:
    int ExecutionOrder() const override { return -90; }

    Handle<MotionSequencePlayer> _current;
};

} // namespace tendrio
