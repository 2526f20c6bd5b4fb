// The message thread's work while the audio thread plays: preset loads and
// steps, host state saves and restores, and an open editor, all at once.
#include "AudioChecks.h"
#include "HalvernAudioProcessorEditor.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace halvern::test;

namespace
{
// Plays blocks of varying length until stopped; counts blocks with output
// that is not finite.
class AudioThread
{
public:
    explicit AudioThread (HalvernL470Processor& processorToPlay) : processor (processorToPlay)
    {
        thread = std::thread ([this] { play(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks { 0 }, nonFiniteBlocks { 0 };

private:
    void play()
    {
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        for (int i = 0; running; ++i)
        {
            const int length = 1 + (i * 97) % kBlock;
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, length);
            for (int channel = 0; channel < 2; ++channel)
                for (int n = 0; n < length; ++n)
                    block.setSample (channel, n, 0.5f * std::sin (0.05f * (float) (i * length + n)));
            processor.processBlock (block, midi);
            if (! allFinite (block))
                ++nonFiniteBlocks;
            ++blocks;
        }
    }

    HalvernL470Processor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

// A host's automation: between blocks its audio thread sets every parameter,
// MODE included, and the framework tells the parameter's listeners at once.
class AutomationThread
{
public:
    explicit AutomationThread (HalvernL470Processor& processorToAutomate) : processor (processorToAutomate)
    {
        thread = std::thread ([this] { automate(); });
    }

    ~AutomationThread()
    {
        running = false;
        thread.join();
    }

    std::atomic<int> rounds { 0 };

private:
    void automate()
    {
        juce::AudioBuffer<float> block (2, 64);
        juce::MidiBuffer midi;
        for (int i = 0; running; ++i)
        {
            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost ((float) (i % 2));
            block.clear();
            processor.processBlock (block, midi);
            ++rounds;
        }
    }

    HalvernL470Processor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace

TEST (Concurrency, PresetsStateAndEditorOnTheMessageThreadWhileAudioPlays)
{
    const auto processor = makeProcessor (Layout::stereoToStereo);
    auto& manager = *processor->presetManager;
    HalvernAudioProcessorEditor editor (*processor);
    editor.setSize (1200, 296);

    AudioThread audio (*processor);
    const int presets = manager.factoryPresets.getNumPresets();
    juce::MemoryBlock saved;
    for (int round = 0; round < 3 * presets; ++round)
    {
        manager.loadFactoryPreset (round % presets);
        round % 2 == 0 ? manager.loadNextPreset() : manager.loadPreviousPreset();
        processor->getStateInformation (saved);
        processor->setStateInformation (saved.getData(), (int) saved.getSize());
        editor.setSize (600 + (round * 53) % 1400, 296);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // A preset loaded once the dust settles is in place, parameters and name alike.
    manager.loadFactoryPreset (6);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    audio.stop();
    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_EQ (audio.nonFiniteBlocks.load(), 0);
    EXPECT_EQ (manager.currentPresetName.toString(), "Jedi Master");
    EXPECT_TRUE (manager.isPresetUnmodified());
}

// Closing the editor must wait for a change notification that is running on
// the audio thread; under ThreadSanitizer a late one shows as a race. The
// test's teeth are ThreadSanitizer's: it asserts nothing of its own.
TEST (Concurrency, EditorsOpenAndCloseWhileTheHostAutomatesEveryParameter)
{
    const auto processor = makeProcessor (Layout::stereoToStereo);
    AutomationThread automation (*processor);
    for (int round = 0; round < 12; ++round)
    {
        HalvernAudioProcessorEditor editor (*processor);
        // Each editor lives through a few automation rounds.
        for (const int start = automation.rounds; automation.rounds < start + 3;)
            std::this_thread::yield();
    }
}
