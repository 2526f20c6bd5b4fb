// Audio through the hosted instance: both precisions at the host's rates and
// block sizes, the host's bypass, automation and the mono layout.
#include "HostedPlugin.h"

#include <limits>
#include <vector>

namespace halvern::host
{
namespace
{
constexpr double signalSeconds = 0.3;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int mono = 1;
constexpr int stereo = 2;

// The processed path never leaves this on the test sine.
constexpr double outputBound = 4.0;
// Below this peak the output counts as silent (-80 dBFS).
constexpr double silence = 1.0e-4;

int samplesIn (double seconds) { return (int) std::lround (seconds * sampleRate); }

template <typename Sample>
double peakOf (const juce::AudioBuffer<Sample>& buffer)
{
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

template <typename Sample>
void expectAudibleFiniteAndBounded (const juce::AudioBuffer<Sample>& output)
{
    ASSERT_TRUE (allFinite (output));
    EXPECT_GT (peakOf (output), silence);
    EXPECT_LT (peakOf (output), outputBound);
}

//==============================================================================
struct ProcessingCase
{
    Precision precision;
    double sampleRate;
    int blockSize;
};

std::vector<ProcessingCase> everyPrecisionRateAndBlockSize()
{
    std::vector<ProcessingCase> cases;
    for (const auto precision : { Precision::singlePrecision, Precision::doublePrecision })
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            for (const int size : { 1, 64, 4096 })
                cases.push_back ({ precision, rate, size });
    return cases;
}

std::string nameOf (const ProcessingCase& processingCase)
{
    return std::string (toString (processingCase.precision)) + "_" + std::to_string ((int) processingCase.sampleRate)
           + "Hz_" + std::to_string (processingCase.blockSize) + "Samples";
}

void PrintTo (const ProcessingCase& processingCase, std::ostream* stream) { *stream << nameOf (processingCase); }

class Processing : public HostedPluginTest, public testing::WithParamInterface<ProcessingCase>
{
protected:
    template <typename Sample>
    void expectASineToComeOutAudibleFiniteAndBounded() const
    {
        const auto& processingCase = GetParam();
        prepare (processingCase.precision, processingCase.sampleRate, processingCase.blockSize);
        auto buffer = makeSine<Sample> (stereo, processingCase.sampleRate, signalSeconds);
        processInBlocks (plugin(), buffer, processingCase.blockSize);
        expectAudibleFiniteAndBounded (buffer);
    }
};

TEST_P (Processing, TurnsASineIntoAudibleFiniteBoundedOutput)
{
    if (GetParam().precision == Precision::doublePrecision)
        expectASineToComeOutAudibleFiniteAndBounded<double>();
    else
        expectASineToComeOutAudibleFiniteAndBounded<float>();
}

INSTANTIATE_TEST_SUITE_P (HostedPlugin, Processing, testing::ValuesIn (everyPrecisionRateAndBlockSize()),
                          [] (const auto& testCase) { return nameOf (testCase.param); });

//==============================================================================
enum class HostBypass
{
    bypassParameter,
    bypassedCall
};

struct BypassCase
{
    Precision precision;
    HostBypass bypass;
    const char* description;
};

void PrintTo (const BypassCase& bypassCase, std::ostream* stream) { *stream << bypassCase.description; }

class HostBypassing : public HostedPluginTest, public testing::WithParamInterface<BypassCase>
{
protected:
    // Processes a while, then bypasses the way the host does: from then on the
    // output must be the input, sample for sample.
    template <typename Sample>
    void expectBypassedBlocksToPassTheInput() const
    {
        prepare (GetParam().precision, sampleRate, blockSize);
        auto signal = makeSine<Sample> (stereo, sampleRate, 2 * signalSeconds);
        auto input = signal;
        const int half = signal.getNumSamples() / 2;

        auto before = view (signal, 0, half);
        processInBlocks (plugin(), before, blockSize);

        auto bypassed = view (signal, half, half);
        if (GetParam().bypass == HostBypass::bypassParameter)
        {
            automate ("Bypass", 1.0f);
            processInBlocks (plugin(), bypassed, blockSize);
        }
        else
        {
            processInBlocks (plugin(), bypassed, blockSize, Path::bypassed);
        }
        EXPECT_EQ (0.0, peakDifference (bypassed, view (input, half, half)));
    }
};

TEST_P (HostBypassing, PassesTheInputUnchanged)
{
    if (GetParam().precision == Precision::doublePrecision)
        expectBypassedBlocksToPassTheInput<double>();
    else
        expectBypassedBlocksToPassTheInput<float>();
}

INSTANTIATE_TEST_SUITE_P (
    HostedPlugin, HostBypassing,
    testing::Values (BypassCase { Precision::singlePrecision, HostBypass::bypassParameter, "FloatByParameter" },
                     BypassCase { Precision::doublePrecision, HostBypass::bypassParameter, "DoubleByParameter" },
                     BypassCase { Precision::singlePrecision, HostBypass::bypassedCall, "FloatByBypassedCall" },
                     BypassCase { Precision::doublePrecision, HostBypass::bypassedCall, "DoubleByBypassedCall" }),
    [] (const auto& testCase) { return std::string (testCase.param.description); });

//==============================================================================
// The host plays a long stereo sine in stretches and automates in between.
class HostAutomation : public HostedPluginTest
{
protected:
    struct Stretch
    {
        juce::AudioBuffer<float> output, input;
    };

    void SetUp() override
    {
        HostedPluginTest::SetUp();
        prepare (Precision::singlePrecision, sampleRate, blockSize);
    }

    // Processes the next `seconds` of the sine.
    Stretch processNext (double seconds)
    {
        const int count = samplesIn (seconds);
        Stretch stretch { view (signal, processed, count), view (input, processed, count) };
        processInBlocks (plugin(), stretch.output, blockSize);
        processed += count;
        return stretch;
    }

private:
    juce::AudioBuffer<float> signal = makeSine<float> (stereo, sampleRate, 2.0);
    juce::AudioBuffer<float> input = signal;
    int processed = 0;
};

// The dry path's DC blockers turn a 1 kHz sine by about 4.6 degrees, which
// leaves its level but moves its samples by up to 8% of the amplitude.
TEST_F (HostAutomation, MixAtZeroGivesTheDryPathFromTheNextBlock)
{
    const auto wet = processNext (signalSeconds);
    ASSERT_GT (std::abs (peakOf (wet.output) - sineAmplitude), 0.01 * sineAmplitude)
        << "the processed path already has the input's level";

    automate ("Mix", 0.0f);
    const auto dry = processNext (blockSize / sampleRate);
    EXPECT_NEAR (sineAmplitude, peakOf (dry.output), 0.01 * sineAmplitude);
    EXPECT_LT (peakDifference (dry.output, dry.input), 0.1 * sineAmplitude);
}

TEST_F (HostAutomation, InputAtItsMinimumSilencesTheProcessedPath)
{
    ASSERT_GT (peakOf (processNext (signalSeconds).output), silence);

    automate ("Input", 0.0f);
    processNext (0.5);
    EXPECT_LT (peakOf (processNext (0.1).output), silence);
}

//==============================================================================
// What the host gets once a rate the plug-in's filters cannot run at, or a
// sample they overflow on, has passed: the sound of a new instance.
class HostRecovery : public HostedPluginTest
{
protected:
    // A new instance prepared at sampleRate in the precision.
    std::unique_ptr<juce::AudioPluginInstance> preparedInstance (Precision precision)
    {
        auto prepared = createBuiltInstance (formatManager());
        prepareAsHost (*prepared, precision, sampleRate, blockSize);
        return prepared;
    }

    // The largest difference between the processed stretch from `start` on and
    // what a new instance makes of the same input from there.
    template <typename Sample>
    double differenceFromNewFrom (juce::AudioBuffer<Sample>& processed, juce::AudioBuffer<Sample>& input, int start,
                                  Precision precision)
    {
        const int count = input.getNumSamples() - start;
        juce::AudioBuffer<Sample> expected (input.getNumChannels(), count);
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            expected.copyFrom (channel, 0, input, channel, start, count);
        processInBlocks (*preparedInstance (precision), expected, blockSize);
        return peakDifference (view (processed, start, count), expected);
    }

    template <typename Sample>
    void expectABadRateToLeaveNoTrace (Precision precision)
    {
        for (const double rate : { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0, 1.0 })
        {
            SCOPED_TRACE (testing::Message() << toString (precision) << ", rate " << rate);
            auto hosted = createBuiltInstance (formatManager());
            prepareAsHost (*hosted, precision, rate, blockSize);
            auto atBadRate = makeSine<Sample> (stereo, sampleRate, 2.0 * blockSize / sampleRate);
            processInBlocks (*hosted, atBadRate, blockSize);
            EXPECT_TRUE (allFinite (atBadRate));

            prepareAsHost (*hosted, precision, sampleRate, blockSize);
            auto input = makeSine<Sample> (stereo, sampleRate, signalSeconds);
            auto processed = input;
            processInBlocks (*hosted, processed, blockSize);
            EXPECT_EQ (0.0, differenceFromNewFrom (processed, input, 0, precision));
        }
    }
};

TEST_F (HostRecovery, ABadRateLeavesNoTraceOnceTheHostPreparesAGoodOne)
{
    expectABadRateToLeaveNoTrace<float> (Precision::singlePrecision);
    expectABadRateToLeaveNoTrace<double> (Precision::doublePrecision);
}

TEST_F (HostRecovery, ADoubleBlockOf1e308IsForgottenWithinAFewBlocks)
{
    prepare (Precision::doublePrecision, sampleRate, blockSize);
    auto input = makeSine<double> (stereo, sampleRate, signalSeconds);
    constexpr int overflowingBlock = 2;
    for (int channel = 0; channel < stereo; ++channel)
        juce::FloatVectorOperations::fill (input.getWritePointer (channel, overflowingBlock * blockSize), 1e308,
                                           blockSize);
    auto processed = input;
    processInBlocks (plugin(), processed, blockSize);
    ASSERT_TRUE (allFinite (processed));

    // The overflow may reach the output only in the block after it, which then
    // clears the models.
    double difference = -1.0;
    for (int block = overflowingBlock + 1; block <= overflowingBlock + 3 && difference != 0.0; ++block)
        difference = differenceFromNewFrom (processed, input, block * blockSize, Precision::doublePrecision);
    EXPECT_EQ (0.0, difference);
}

//==============================================================================
using MonoLayout = HostedPluginTest;

TEST_F (MonoLayout, ProcessesOneChannel)
{
    ASSERT_TRUE (setLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));
    prepare (Precision::singlePrecision, sampleRate, blockSize);

    auto buffer = makeSine<float> (mono, sampleRate, signalSeconds);
    processInBlocks (plugin(), buffer, blockSize);
    expectAudibleFiniteAndBounded (buffer);
}
} // namespace
} // namespace halvern::host
