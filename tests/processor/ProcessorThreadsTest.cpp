// The audio thread and the message thread meet only in the parameters' atomics
// and the models' published outputs. Under ThreadSanitizer (scripts/test.sh) this
// shows any other state that a host's two threads would touch together.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace halvern::test;

namespace
{
bool readOutsInRange (HalvernL470Processor& processor)
{
    const float meter = processor.getMeterLevel(), lamp = processor.getThresholdLevel();
    const float overload = processor.getOverloadLevel();
    return meter >= 0.1f && meter <= 1.4125376f && lamp >= 0.0f && lamp <= 1.0f && overload >= 0.0f
           && overload <= 1.0f;
}
} // namespace

TEST (ProcessorThreads, AudioThreadRunsWhileTheMessageThreadMetersSavesAndRestores)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    juce::MemoryBlock initialState;
    processor->getStateInformation (initialState);
    auto* input = processor->parameters.getParameter ("INPUT");

    std::atomic<bool> done { false };
    std::thread audio ([&] {
        const auto source = makeSignal<float> (2, kBlock, 0.9);
        juce::AudioBuffer<float> block (2, kBlock);
        juce::MidiBuffer midi;
        for (int i = 0; i < 300; ++i)
        {
            // A host's automation arrives on its audio thread, between blocks.
            input->setValueNotifyingHost ((float) (i % 10) / 10.0f);
            block.makeCopyOf (source, true);
            processor->processBlock (block, midi);
        }
        done = true;
    });

    bool inRange = true;
    for (int round = 0; ! done; ++round)
    {
        inRange = inRange && readOutsInRange (*processor);
        processor->setMode (round % 2 == 0);
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        processor->setStateInformation (initialState.getData(), (int) initialState.getSize());
        // The parameter state's timer copies the atomics into its tree here.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    audio.join();
    EXPECT_TRUE (inRange);
    EXPECT_TRUE (readOutsInRange (*processor));
}
