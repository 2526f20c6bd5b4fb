// What the host may send besides music: NaN and infinities, huge levels,
// denormals and DC, in every layout and both precisions. With flush-to-zero set
// by the processing path, denormal floats still arrive as normal doubles.
#include "AudioChecks.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
} // namespace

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
