#pragma once

#include "framework/core/values/SerializeReferenceInstance.h"
#include "framework/motion/MotionSequence.h"

namespace tendrio {

/// A player's steps in the order of time: entries follow one another, and the steps of an entry start together.
class MotionSequenceTimeline {
public:
    struct Entry {
        std::vector<SerializeReferenceInstance<MotionSequence>> Sequences;
    };

    MotionSequenceTimeline() = default;
    /// Empty slots are left out.
    explicit MotionSequenceTimeline(std::span<const SerializeReferenceInstance<MotionSequence>> steps);

    const std::vector<Entry>& Entries() const { return _entries; }

    /// The caller keeps the timeline alive meanwhile.
    Task<> Play(MotionPlaybackContext context, CancellationToken cancellation) const;

private:
    std::vector<Entry> _entries;
};

} // namespace tendrio
