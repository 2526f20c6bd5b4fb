// What the host drives: buses, programs, the processing and bypassed paths,
// the reset on transport start, the read-outs and the mode gesture.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace halvern::test;

namespace
{
// Builds one bus each way. JUCE compares the bus counts with the processor's before it asks about
// the channel sets, so a layout with another count would be refused whatever its sets are.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

// A play head whose transport the test moves; nothing when no position is set.
struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        // An empty result is a different answer from a position that says stopped, and the
        // transport cases below rely on the difference.
        if (! playing.has_value())
            return {};
        PositionInfo info;
        info.setIsPlaying (*playing);
        return info;
    }
    std::optional<bool> playing;
};

// Counts the resets and still forwards each one, so the processor under test behaves as it would
// without the counter.
struct CountingProcessor : HalvernL470Processor
{
    void reset() override
    {
        ++resets;
        HalvernL470Processor::reset();
    }
    int resets = 0;
};
} // namespace

TEST (Processor, AcceptsMonoAndStereoLayoutsOnly)
{
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
    const auto disabled = juce::AudioChannelSet::disabled(), surround = juce::AudioChannelSet::create5point1();
    struct Case
    {
        juce::AudioChannelSet input, output;
        bool accepted;
    };
    // A mono or stereo input passes when the output is mono or stereo and at least as wide. Stereo
    // to mono would drop a channel and is refused, as is a disabled or 5.1 set on either side.
    const Case cases[] = {
        { mono, mono, true },         { mono, stereo, true },     { stereo, stereo, true },
        { stereo, mono, false },      { disabled, mono, false },  { disabled, stereo, false },
        { mono, disabled, false },    { stereo, disabled, false }, { surround, stereo, false },
        { surround, surround, false }, { stereo, surround, false },
    };
    HalvernL470Processor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.input, c.output)), c.accepted)
            << c.input.getDescription() << " to " << c.output.getDescription();
}

TEST (Processor, ReportsItsIdentityTimingAndOneUnnamedProgram)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    EXPECT_EQ (processor->getName(), "QV Halvern 470 Levelwright");
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->getTailLengthSeconds(), 9.0);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_TRUE (processor->supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "");
    // With no bypass parameter of its own, the processor is bypassed through processBlockBypassed,
    // the path the bypass tests below drive.
    EXPECT_EQ (processor->getBypassParameter(), nullptr);
    EXPECT_EQ (processor->presetPathValue.toString(), "");
}

TEST (Processor, MonoInputOnStereoOutputFeedsTheStereoModelTwice)
{
    auto monoToStereo = makeProcessor (Layout::monoToStereo);
    auto stereo = makeProcessor (Layout::stereoToStereo);

    auto input = makeSignal<double> (2, 4 * kBlock);
    // Scaling by -3 makes the second channel differ in sign and size, so any leak of it into the
    // mono path would break the exact comparison below.
    input.applyGain (1, 0, input.getNumSamples(), -3.0); // a second channel the mono layout must ignore
    // Relies on makeSignal giving the same first channel for the same arguments; that channel is
    // then copied over the second.
    auto twice = makeSignal<double> (2, 4 * kBlock);
    twice.copyFrom (1, 0, twice, 0, 0, twice.getNumSamples());

    const auto fromMono = processAll (*monoToStereo, input);
    const auto fromStereo = processAll (*stereo, twice);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (samplesOf (fromMono, channel), samplesOf (fromStereo, channel)) << channel;
}

template <typename Sample>
void expectBypassPassesTheInput (bool doublePrecision)
{
    auto processor = makeProcessor (Layout::stereoToStereo, doublePrecision);
    // A loud run first, so that bypass starts from a model and meters that have already been
    // driven by a signal.
    processAll (*processor, makeSignal<Sample> (2, 8 * kBlock, 0.9));
    const float meter = processor->getMeterLevel(), lamp = processor->getThresholdLevel();

    // The 17 extra samples keep the length from being exactly three blocks. The signal also
    // differs from the first one, so output left over from that run could not pass for the input.
    const auto input = makeSignal<Sample> (2, 3 * kBlock + 17, 0.7, 99);
    const auto bypassed = processAll (*processor, input, true);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (samplesOf (bypassed, channel), samplesOf (input, channel));
    // Exact equality, not a tolerance: a bypassed block must not write the read-outs at all, not
    // even to let them decay.
    EXPECT_EQ (processor->getMeterLevel(), meter);
    EXPECT_EQ (processor->getThresholdLevel(), lamp);
}

TEST (Processor, BypassedBlocksPassTheInputAndLeaveTheMetersAlone)
{
    expectBypassPassesTheInput<float> (false);
    expectBypassPassesTheInput<double> (true);
}

TEST (Processor, FloatBlocksAreTheDoublePathNarrowed)
{
    for (auto layout : { Layout::monoToMono, Layout::stereoToStereo })
    {
        const int channels = layout == Layout::monoToMono ? 1 : 2;
        auto single = makeProcessor (layout, false);
        auto doubled = makeProcessor (layout, true);
        const auto input = makeSignal<float> (channels, 6 * kBlock, 0.8);
        juce::AudioBuffer<double> widened;
        // Float to double is exact, so both processors start from the same sample values.
        widened.makeCopyOf (input);

        const auto outSingle = processAll (*single, input);
        const auto outDouble = processAll (*doubled, widened);
        for (int channel = 0; channel < channels; ++channel)
        {
            std::vector<float> narrowed;
            // Narrowing happens once, after all processing. A float path that calculated in single
            // precision would round at each step and differ in the last bits.
            for (double sample : samplesOf (outDouble, channel))
                narrowed.push_back ((float) sample);
            EXPECT_EQ (samplesOf (outSingle, channel), narrowed);
        }
    }
}

TEST (Processor, TransportStartResetsOncePerStart)
{
    struct Case
    {
        const char* name;
        std::vector<std::optional<bool>> transport; // per processed block; nullopt: no position
        int resets;
        bool withPlayHead;
    };
    // A reset belongs to the step from not playing to playing. In the fourth case the second block
    // resets, while the further playing blocks and the stop do not. A first block that already
    // plays counts as a start, so "two starts" gives 2. A lost position keeps the last known
    // state: were it taken as stopped, the last case would give 2 instead of 1.
    const Case cases[] = {
        { "no play head", { {}, {}, {} }, 0, false },
        { "no position", { std::nullopt, std::nullopt }, 0, true },
        { "stopped", { false, false }, 0, true },
        { "start, keep playing, stop", { false, true, true, true, false, false }, 1, true },
        { "two starts", { true, false, true, true }, 2, true },
        { "position lost while playing", { true, std::nullopt, true }, 1, true },
    };
    for (const auto& c : cases)
    {
        CountingProcessor processor;
        processor.prepareToPlay (kRate, kBlock);
        // Cleared after prepareToPlay, so a reset made while preparing is not counted as a
        // transport start.
        processor.resets = 0;
        // The processor keeps a plain pointer to the play head, so it has to stay alive through
        // every processBlock call.
        TestPlayHead playHead;
        if (c.withPlayHead)
            processor.setPlayHead (&playHead);
        for (const auto& state : c.transport)
        {
            playHead.playing = state;
            auto block = makeSignal<float> (2, kBlock);
            juce::MidiBuffer midi;
            processor.processBlock (block, midi);
        }
        EXPECT_EQ (processor.resets, c.resets) << c.name;
    }
}

TEST (Processor, BypassedBlocksDoNotFollowTheTransport)
{
    CountingProcessor processor;
    processor.prepareToPlay (kRate, kBlock);
    processor.resets = 0;
    TestPlayHead playHead;
    processor.setPlayHead (&playHead);
    juce::MidiBuffer midi;
    auto block = makeSignal<float> (2, kBlock);

    playHead.playing = false;
    processor.processBlock (block, midi);
    playHead.playing = true;
    // The bypassed block must neither reset nor record the new state. The next processed block
    // then still compares against stopped, sees the start and resets once.
    processor.processBlockBypassed (block, midi); // started while bypassed
    EXPECT_EQ (processor.resets, 0);
    processor.processBlock (block, midi);
    EXPECT_EQ (processor.resets, 1);
}

TEST (Processor, MeterReadOutFollowsTheMeterMode)
{
    struct Case
    {
        int meter;
        double amplitude;
        float lowest, highest;
    };
    // The levels are linear gains: 0 dB is 1.0, -20 dB is 0.1 and +3 dB is 10^(3/20), about
    // 1.41254. The upper bound of 0.1001 leaves room for rounding at the floor.
    const Case cases[] = {
        { 0, 0.0, 1.0f, 1.0f },                      // silence: no gain reduction, 0 dB
        { 1, 0.0, 0.1f, 0.1001f },                   // silence on the level meter: its floor
        { 2, 0.0, 0.1f, 0.1001f },
        { 0, 1.0, 0.1f, 0.999f },                    // reducing: below 0 dB
        { 2, 1.0, 1.0001f, 1.4125376f },             // hot output: above 0 dB, capped at +3 dB
    };
    for (const auto& c : cases)
    {
        auto processor = makeProcessor (Layout::stereoToStereo);
        setParameter (processor->parameters, "METER", (float) c.meter);
        setParameter (processor->parameters, "INPUT", c.amplitude > 0 ? 0.0f : -25.0f);
        setParameter (processor->parameters, "OUTPUT", 0.0f);
        // The read-out is taken once after the run, so the run spans many blocks to give the
        // levels time to move.
        processAll (*processor, makeSignal<float> (2, 96 * kBlock, c.amplitude));
        const float level = processor->getMeterLevel();
        EXPECT_GE (level, c.lowest) << "METER " << c.meter << " amplitude " << c.amplitude;
        EXPECT_LE (level, c.highest) << "METER " << c.meter << " amplitude " << c.amplitude;
        EXPECT_GE (processor->getThresholdLevel(), 0.0f);
        EXPECT_LE (processor->getOverloadLevel(), 1.0f);
    }

    // A METER value off its steps reads nothing; one that is no number reads as
    // its default, as the models run it.
    auto processor = makeProcessor (Layout::stereoToStereo);
    // Storing into the raw atomic skips the parameter's own range and steps, which is how values
    // such as 3 or NaN can reach the read-out here.
    auto& meter = *processor->parameters.getRawParameterValue ("METER");
    meter.store (0.0f);
    const float atDefault = processor->getMeterLevel();
    // Needed for the checks below: if the default reading were 0, a value off the steps could not
    // be told from the default.
    EXPECT_GT (atDefault, 0.0f);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 1e30 does not fit an int, and converting it to one is undefined in C++, so the read-out has
    // to check the range before any such conversion.
    for (float value : { 3.0f, -1.0f, 1e30f, -1e30f })
    {
        meter.store (value);
        EXPECT_EQ (processor->getMeterLevel(), 0.0f) << value;
    }
    // Infinities count as no number here, unlike the huge finite values above. No block runs in
    // between, so the reading must equal atDefault exactly.
    for (float value : { std::numeric_limits<float>::quiet_NaN(), inf, -inf })
    {
        meter.store (value);
        EXPECT_EQ (processor->getMeterLevel(), atDefault) << value;
    }
}

// A model output that is not a number shows as the meter's or lamp's lowest
// value; infinities and huge values are held like any other.
TEST (Processor, ReadOutsHoldEveryOutputToTheirRange)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double output;
        float lowest, highest, shown;
    };
    // Comparisons with NaN are false, so a plain clamp would pass it through; it needs its own
    // step to land on lowest. 1e300 is beyond float and must come out as 1. The in-range values
    // 0.25 and -7.5 are exact in binary, so they can be compared without a tolerance.
    for (const auto& c : { Case { nan, 0.0f, 1.0f, 0.0f }, Case { nan, -20.0f, 3.0f, -20.0f },
                           Case { inf, 0.0f, 1.0f, 1.0f }, Case { -inf, -20.0f, 0.0f, -20.0f },
                           Case { 1e300, 0.0f, 1.0f, 1.0f }, Case { -1e300, 0.0f, 1.0f, 0.0f },
                           Case { 0.25, 0.0f, 1.0f, 0.25f }, Case { -7.5, -20.0f, 3.0f, -7.5f } })
        EXPECT_EQ (HalvernL470Processor::readOut (c.output, c.lowest, c.highest), c.shown) << c.output;
}

TEST (Processor, SetModeSendsOneGestureWithTheValue)
{
    HalvernL470Processor processor;
    ParameterEventLog log;
    processor.addListener (&log);
    processor.setMode (true);
    // Repeats the value already set: the call must still send a complete begin, value and end, so
    // three calls log three groups.
    processor.setMode (true);
    processor.setMode (false);
    // The log is destroyed before the processor, which would otherwise be left holding a pointer
    // to it.
    processor.removeListener (&log);

    EXPECT_EQ (log.events.joinIntoString (", "),
               "begin 9, value 9 1, end 9, begin 9, value 9 1, end 9, begin 9, value 9 0, end 9");
    EXPECT_EQ (processor.parameters.getRawParameterValue ("MODE")->load(), 0.0f);
}

TEST (Processor, SecondPrepareRetunesWithoutClearingAndResetsTheBypassLine)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    processAll (*processor, makeSignal<float> (2, 40 * kBlock, 1.0));
    const float lampBefore = processor->getThresholdLevel();
    // Without a lit lamp to start from, the check after the second prepare would prove nothing, so
    // the test stops here.
    ASSERT_GT (lampBefore, 0.5f);

    processor->prepareToPlay (96000.0, kBlock);
    // A single silent block: short enough for a carried-over envelope to stay above 0.5, while a
    // cleared one would have no signal to raise it.
    processAll (*processor, makeSignal<float> (2, kBlock, 0.0));
    // The running model's envelopes carry on from where they were.
    EXPECT_GT (processor->getThresholdLevel(), 0.5f);

    const auto input = makeSignal<float> (2, kBlock, 0.3);
    // Bypass must return the input from its first sample, so nothing from before the second
    // prepare may come out ahead of it.
    EXPECT_EQ (samplesOf (processAll (*processor, input, true), 0), samplesOf (input, 0));
}
