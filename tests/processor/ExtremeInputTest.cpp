// What the host may send besides music: NaN and infinities, huge levels,
// denormals and DC, in every layout and both precisions. With flush-to-zero set
// by the processing path, denormal floats still arrive as normal doubles.
#include "AudioChecks.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using namespace halvern::test;

namespace
{
constexpr Layout kLayouts[] = { Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo };

int inputChannels (Layout layout) { return layout == Layout::stereoToStereo ? 2 : 1; }
int bufferChannels (Layout layout) { return layout == Layout::monoToMono ? 1 : 2; }

// Read-outs as the editor's meters get them, each clamped to its range unless non-finite.
bool readOutsFinite (HalvernL470Processor& processor)
{
    return std::isfinite (processor.getMeterLevel()) && std::isfinite (processor.getThresholdLevel())
           && std::isfinite (processor.getOverloadLevel());
}

// A signal in the layout's input channels; the rest of the buffer carries
// another signal, which a mono input must not pass on.
template <typename Sample>
juce::AudioBuffer<Sample> programme (Layout layout, int samples)
{
    auto signal = makeSignal<Sample> (bufferChannels (layout), samples, 0.6);
    if (inputChannels (layout) < signal.getNumChannels())
        signal.applyGain (1, 0, samples, (Sample) 2);
    return signal;
}

template <typename Sample>
void expectNonFiniteSamplesProcessedAsSilence (bool doublePrecision)
{
    constexpr Sample nan = std::numeric_limits<Sample>::quiet_NaN(), inf = std::numeric_limits<Sample>::infinity();
    for (auto layout : kLayouts)
    {
        for (Sample bad : { nan, inf, -inf })
        {
            SCOPED_TRACE (testing::Message() << "layout " << (int) layout << ", " << bad);
            auto spoiled = programme<Sample> (layout, 12 * kBlock), silenced = spoiled;
            const int lastInput = inputChannels (layout) - 1;
            spoiled.setSample (lastInput, kBlock + 3, bad);
            silenced.setSample (lastInput, kBlock + 3, 0);

            auto processor = makeProcessor (layout, doublePrecision);
            auto reference = makeProcessor (layout, doublePrecision);
            const auto processed = processAll (*processor, spoiled);
            const auto expected = processAll (*reference, silenced);
            EXPECT_TRUE (allFinite (processed));
            for (int channel = 0; channel < processed.getNumChannels(); ++channel)
                EXPECT_EQ (samplesOf (processed, channel), samplesOf (expected, channel)) << "channel " << channel;
            EXPECT_EQ (processor->getMeterLevel(), reference->getMeterLevel());
            EXPECT_EQ (processor->getThresholdLevel(), reference->getThresholdLevel());
            EXPECT_EQ (processor->getOverloadLevel(), reference->getOverloadLevel());
        }
    }
}

template <typename Sample>
void expectExtremeInputKeepsOutputFinite (bool doublePrecision)
{
    const double denormal = (double) std::numeric_limits<Sample>::min() / 64.0;
    struct Case
    {
        const char* name;
        double amplitude, offset;
    };
    const Case cases[] = {
        { "1e6 sine", 1e6, 0.0 },
        { "+1e6 DC", 0.0, 1e6 },
        { "-1e6 DC", 0.0, -1e6 },
        { "1e6 sine on 1e6 DC", 1e6, 1e6 },
        { "denormal sine", denormal, 0.0 },
        { "denormal DC", 0.0, denormal },
        { "DC at full scale", 0.0, 1.0 },
    };
    for (auto layout : kLayouts)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "layout " << (int) layout << ", " << c.name);
            auto processor = makeProcessor (layout, doublePrecision);
            auto extreme = makeSignal<Sample> (bufferChannels (layout), 40 * kBlock, c.amplitude);
            for (int channel = 0; channel < extreme.getNumChannels(); ++channel)
                for (int i = 0; i < extreme.getNumSamples(); ++i)
                    extreme.setSample (channel, i, (Sample) (extreme.getSample (channel, i) + c.offset));

            EXPECT_TRUE (allFinite (processAll (*processor, extreme)));
            EXPECT_TRUE (readOutsFinite (*processor));
            // The model comes back from it to ordinary programme.
            EXPECT_TRUE (allFinite (processAll (*processor, programme<Sample> (layout, 8 * kBlock))));
            EXPECT_TRUE (readOutsFinite (*processor));
        }
    }
}

template <typename Sample>
juce::AudioBuffer<Sample> samplesFrom (const juce::AudioBuffer<Sample>& buffer, int start)
{
    juce::AudioBuffer<Sample> rest (buffer.getNumChannels(), buffer.getNumSamples() - start);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        rest.copyFrom (channel, 0, buffer, channel, start, rest.getNumSamples());
    return rest;
}

// Whether the processor's output and read-outs for the input, from its sample
// `start` on, are those of a processor prepared at kRate that starts there.
template <typename Sample>
bool soundsNewFrom (HalvernL470Processor& processor, const juce::AudioBuffer<Sample>& processed,
                    const juce::AudioBuffer<Sample>& input, int start, Layout layout)
{
    auto fresh = makeProcessor (layout, std::is_same_v<Sample, double>);
    const auto expected = processAll (*fresh, samplesFrom (input, start));
    const auto actual = samplesFrom (processed, start);
    for (int channel = 0; channel < actual.getNumChannels(); ++channel)
        if (samplesOf (actual, channel) != samplesOf (expected, channel))
            return false;
    return processor.getMeterLevel() == fresh->getMeterLevel()
           && processor.getThresholdLevel() == fresh->getThresholdLevel()
           && processor.getOverloadLevel() == fresh->getOverloadLevel();
}

// Rates at which the models' filters cannot run, each followed by a good one.
template <typename Sample>
void expectABadRateToLeaveNoTrace()
{
    constexpr bool doublePrecision = std::is_same_v<Sample, double>;
    for (auto layout : kLayouts)
        for (double rate : { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0, 1.0 })
        {
            SCOPED_TRACE (testing::Message() << "layout " << (int) layout << ", rate " << rate);
            auto processor = makeProcessor (layout, doublePrecision, rate);
            EXPECT_TRUE (allFinite (processAll (*processor, programme<Sample> (layout, 2 * kBlock))));

            processor->prepareToPlay (kRate, kBlock);
            processor->reset();
            const auto input = programme<Sample> (layout, 8 * kBlock);
            const auto processed = processAll (*processor, input);
            EXPECT_TRUE (soundsNewFrom (*processor, processed, input, 0, layout));
        }
}
} // namespace

TEST (ExtremeInput, ABadRateLeavesNoTraceOnceTheHostPreparesAGoodOne)
{
    expectABadRateToLeaveNoTrace<float>();
    expectABadRateToLeaveNoTrace<double>();
}

TEST (ExtremeInput, ASampleThatOverflowsTheModelsIsForgottenWithinAFewBlocks)
{
    struct Case
    {
        const char* name;
        int first, count;
        double value;
    };
    const Case cases[] = {
        { "a block of 1e308", 2 * kBlock, kBlock, 1e308 },
        { "9e307 for 600 samples", 2 * kBlock + 100, 600, 9e307 },
        { "one sample of the largest double", 2 * kBlock + 511, 1, std::numeric_limits<double>::max() },
    };
    for (auto layout : kLayouts)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "layout " << (int) layout << ", " << c.name);
            auto input = programme<double> (layout, 12 * kBlock);
            for (int channel = 0; channel < inputChannels (layout); ++channel)
                for (int i = c.first; i < c.first + c.count; ++i)
                    input.setSample (channel, i, c.value);

            auto processor = makeProcessor (layout, true);
            const auto processed = processAll (*processor, input);
            EXPECT_TRUE (allFinite (processed));
            // The overflow may reach the output only in the block after it,
            // which then clears the models.
            const int firstAfter = (c.first + c.count + kBlock - 1) / kBlock;
            bool forgotten = false;
            for (int block = firstAfter; block <= firstAfter + 2 && ! forgotten; ++block)
                forgotten = soundsNewFrom (*processor, processed, input, block * kBlock, layout);
            EXPECT_TRUE (forgotten);
        }
}

TEST (ExtremeInput, NonFiniteSamplesAreProcessedAsSilence)
{
    expectNonFiniteSamplesProcessedAsSilence<float> (false);
    expectNonFiniteSamplesProcessedAsSilence<double> (true);
}

TEST (ExtremeInput, HugeDenormalAndDcInputKeepOutputAndReadOutsFinite)
{
    expectExtremeInputKeepsOutputFinite<float> (false);
    expectExtremeInputKeepsOutputFinite<double> (true);
}
