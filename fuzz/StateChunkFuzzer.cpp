// Feeds arbitrary bytes to setStateInformation. Whatever the chunk, the
// processor must survive it, still save a state of finite values that it
// reads back, and still produce finite audio.
#include "FuzzSupport.h"
#include "HalvernL470Processor.h"
#include "SavedStateCheck.h"

#include <cmath>

namespace
{
// One processor for the whole run. It and the framework are never shut down:
// the process ends without running their teardown.
HalvernL470Processor& processor()
{
    static auto* instance = [] {
        auto* p = new HalvernL470Processor();
        p->prepareToPlay (48000.0, 256);
        return p;
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);

    checkSavedStateReadsBack (p);

    // A short block: a value that is no finite number shows in the first
    // samples, and the instrumented models would take most of the run's time.
    juce::AudioBuffer<float> block (2, 32);
    for (int i = 0; i < block.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            block.setSample (c, i, 0.5f * std::sin (0.1f * (float) i));
    juce::MidiBuffer midi;
    p.processBlock (block, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
            check (std::isfinite (block.getSample (c, i)));
    return 0;
}
