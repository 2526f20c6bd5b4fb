// Once running, the audio callbacks never allocate and never take a mutex.
#include "AllocationCounter.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
template <typename Sample>
void expectNoAllocationsOrLocks (Layout layout, bool doublePrecision)
{
    // Sample must agree with doublePrecision, since the processor is prepared for one sample type.
    auto processor = makeProcessor (layout, doublePrecision);
    // The counter sees every thread, the update check's worker too.
    ASSERT_TRUE (processor->updateManager->waitForCheck (30000));
    // One buffer carries input and output, so monoToStereo needs two channels although only one is
    // fed in.
    const int channels = layout == Layout::stereoToStereo ? 2 : layout == Layout::monoToStereo ? 2 : 1;
    auto block = makeSignal<Sample> (channels, kBlock, 0.8);
    auto shortBlock = makeSignal<Sample> (channels, 77, 0.8);
    juce::MidiBuffer midi;
    processor->processBlock (block, midi); // the first block may settle lazily initialised statics

    // Counting starts only after the processor, buffers and first block are done, so their
    // allocations stay out of it.
    AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
    {
        // Full, 77-sample and bypassed blocks alternate, so changes of length and of bypass are
        // counted too: 60 callbacks in all.
        processor->processBlock (block, midi);
        processor->processBlock (shortBlock, midi);
        processor->processBlockBypassed (block, midi);
    }
    EXPECT_EQ (counter.allocations(), 0u);
    EXPECT_EQ (counter.locks(), 0u);
}
} // namespace

TEST (RealtimeSafety, ProcessingNeitherAllocatesNorLocks)
{
    for (auto layout : { Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo })
    {
        SCOPED_TRACE ((int) layout);
        // A failed assertion leaves only the helper, so the remaining combinations still run.
        expectNoAllocationsOrLocks<float> (layout, false);
        expectNoAllocationsOrLocks<double> (layout, true);
    }
}

// Guards the test above: zero counts mean something only if the counter notices a heap buffer and
// an uncontended lock.
TEST (RealtimeSafety, TheCounterSeesAllocationsAndLocks)
{
    AllocationCounter counter;
    juce::AudioBuffer<float> buffer (2, 4096);
    juce::CriticalSection lock;
    {
        const juce::ScopedLock scoped (lock);
    }
    EXPECT_GT (counter.allocations(), 0u);
    EXPECT_GT (counter.locks(), 0u);
}
