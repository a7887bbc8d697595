/*
 * Groups the steps into entries and plays these one after another, from the last to the first in a
 * backward play. An entry is over when its longest step is, delays included.
 */
#include "framework/motion/MotionSequenceTimeline.h"

#include "platform/async/Waits.h"

namespace tendrio {
namespace {

// Not a coroutine, so the references need only last for the call; Animate takes its own copies.
Task<> PlayTogether(const MotionSequenceTimeline::Entry& entry, const MotionPlaybackContext& context,
                    const CancellationToken& cancellation) {
    std::vector<Task<>> running;
    running.reserve(entry.Sequences.size());
    for (const auto& step : entry.Sequences) running.push_back(step->Animate(context, cancellation));
    return WhenAll(std::move(running));
}

} // namespace

MotionSequenceTimeline::MotionSequenceTimeline(std::span<const SerializeReferenceInstance<MotionSequence>> steps) {
    for (const auto& step : steps) {
        if (!step) continue;
        // Append, Join, Append gives an entry of two steps and an entry of one; a leading Join
        // opens an entry as well.
        if (_entries.empty() || step->Timing == MotionSequence::TimingMode::Append) _entries.emplace_back();
        _entries.back().Sequences.push_back(step);
    }
}

Task<> MotionSequenceTimeline::Play(MotionPlaybackContext context, CancellationToken cancellation) const {
    for (std::size_t played = 0; played < _entries.size(); ++played) {
        const std::size_t index = context.IsForward() ? played : _entries.size() - 1 - played;
        co_await PlayTogether(_entries[index], context, cancellation);
    }
}

} // namespace tendrio
