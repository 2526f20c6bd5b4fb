// The engine: which model runs, what prepare and reset keep, how controls reach
// the maps, and how the meters cross to another thread.
#include "DspEngine.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

using namespace halvern::test;

namespace
{
// Copies the signals into a new buffer. The first channel sets the length, so no other may be
// longer; an empty list gives a buffer without channels or samples.
juce::AudioBuffer<double> makeBuffer (const std::vector<std::vector<double>>& channels)
{
    juce::AudioBuffer<double> buffer ((int) channels.size(), channels.empty() ? 0 : (int) channels[0].size());
    for (size_t c = 0; c < channels.size(); ++c)
        buffer.copyFrom ((int) c, 0, channels[c].data(), (int) channels[c].size());
    return buffer;
}

// Returns a copy, so the result stays valid after the buffer is gone.
std::vector<double> channelOf (const juce::AudioBuffer<double>& buffer, int channel)
{
    const double* samples = buffer.getReadPointer (channel);
    return { samples, samples + buffer.getNumSamples() };
}

// Processes the signals through the engine in blocks; returns the processed channels.
std::vector<std::vector<double>> run (DspEngine& engine, const std::vector<std::vector<double>>& signals,
                                      int blockSize)
{
    // At least one signal is needed, since the first gives the length for all. The engine is
    // neither prepared nor reset here, so its state runs on from one call to the next.
    std::vector<std::vector<double>> result (signals.size());
    const size_t length = signals[0].size();
    for (size_t start = 0; start < length; start += (size_t) blockSize)
    {
        // The last block takes what is left: 9600 samples in blocks of 512 make 18 full blocks and
        // one of 384.
        const size_t count = std::min ((size_t) blockSize, length - start);
        std::vector<std::vector<double>> block;
        for (const auto& s : signals)
            block.emplace_back (s.begin() + (long) start, s.begin() + (long) (start + count));
        // The engine works in place, so the output is read back from the buffer that held the
        // input.
        auto buffer = makeBuffer (block);
        engine.process (buffer);
        for (size_t c = 0; c < signals.size(); ++c)
        {
            const auto processed = channelOf (buffer, (int) c);
            result[c].insert (result[c].end(), processed.begin(), processed.end());
        }
    }
    return result;
}

// Both are 9600 samples long, so they can stand side by side as channels. The left one falls from
// loud to quiet halfway, and the right one differs from it throughout, so swapped channels would
// show.
const auto kLeft = concat ({ sine (1000.0, 0.8, 4800), sine (1000.0, 0.02, 4800) });
const auto kRight = concat ({ noise (0.3, 4800, 4), sine (300.0, 0.6, 4800) });

// Equal down to the sign of zero and the bits of a NaN.
bool sameBits (const std::vector<double>& a, const std::vector<double>& b)
{
    // The ordinary comparison would take 0.0 and -0.0 as equal and a NaN as unequal to itself. The
    // sizes are compared first, so memcmp does not read past the shorter signal.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (double)) == 0;
}

std::vector<double> negated (std::vector<double> signal)
{
    for (auto& sample : signal)
        sample = -sample;
    return signal;
}

// Starts on the positive side and changes sign after each halfPeriod samples: with 40, samples 0
// to 39 are positive and 40 to 79 negative, and with 1 the sign alternates on each sample.
// halfPeriod must not be 0, as it is a divisor.
std::vector<double> square (double amplitude, int halfPeriod, int length)
{
    std::vector<double> signal ((size_t) length);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = (i / (size_t) halfPeriod) % 2 == 0 ? amplitude : -amplitude;
    return signal;
}

bool allFinite (const std::vector<std::vector<double>>& channels)
{
    for (const auto& channel : channels)
        for (double sample : channel)
            if (! std::isfinite (sample))
                return false;
    return true;
}

// The channel layouts the processor accepts, as the engine is prepared for them.
struct ChannelLayout
{
    int inputs, outputs;
    const char* name;
};
constexpr ChannelLayout kLayouts[] = { { 1, 1, "mono" }, { 1, 2, "mono to stereo" }, { 2, 2, "stereo" } };

// A layout's input: the left signal alone, or beside a silent or a right channel.
std::vector<std::vector<double>> layoutInput (const ChannelLayout& layout, const std::vector<double>& left,
                                              const std::vector<double>& right)
{
    // The number of outputs decides how many channels the buffer has, because processing is in
    // place. Mono to stereo therefore gets two channels, the second silent, and right is used for
    // stereo alone.
    if (layout.outputs == 1)
        return { left };
    return { left, layout.inputs == 1 ? constant (0.0, (int) left.size()) : right };
}

// What one engine shows for a signal: its output and its three meter outputs.
struct EngineRun
{
    std::vector<std::vector<double>> output;
    std::vector<double> meters;
    // A NaN on either side makes the runs unequal, even when both hold it in the same place.
    bool operator== (const EngineRun& other) const { return output == other.output && meters == other.meters; }
};

EngineRun observe (DspEngine& engine, const std::vector<std::vector<double>>& signals)
{
    // The signals must go through first: the meters read afterwards show where the last block left
    // them.
    auto output = run (engine, signals, 512);
    return { std::move (output), { engine.getMeterBar(), engine.getOutput ("THRESHOLD"), engine.getOutput ("OVERLOAD") } };
}

// What a new engine shows for the signals: its models initialised at
// kSampleRate, their state as clear as a model's after instanceClear.
EngineRun observeNew (const ChannelLayout& layout, const std::vector<std::vector<double>>& signals)
{
    // The engine lives for this call alone, so each result starts from a clear state and the
    // default controls.
    DspEngine engine;
    engine.prepare (kSampleRate, 512, layout.inputs, layout.outputs);
    return observe (engine, signals);
}

// The signals from the sample on.
std::vector<std::vector<double>> from (const std::vector<std::vector<double>>& signals, size_t start)
{
    // start must not lie beyond the end of a signal. A start at a multiple of the block size keeps
    // the later blocks aligned with those of the full run.
    std::vector<std::vector<double>> rest;
    for (const auto& signal : signals)
        rest.emplace_back (signal.begin() + (long) start, signal.end());
    return rest;
}
} // namespace

// No model has been prepared or run yet, and both ways of reading a meter must still answer with
// 0.
TEST (DspEngine, MeterReadsZeroBeforeTheFirstPrepare)
{
    DspEngine engine;
    EXPECT_EQ (engine.getMeterBar(), 0.0);
    EXPECT_EQ (engine.getOutput ("THRESHOLD"), 0.0);
}

// Runs the engine beside a bare model of each kind and asks for exact equality of the samples and
// the meters. Both sides use blocks of 512, so nothing but the choice of model and map can set
// them apart.
TEST (DspEngine, ChannelCountsPickTheModelAndTheMeterMap)
{
    {
        DspEngine engine;
        engine.prepare (kSampleRate, 512, 1, 1);
        MonoModel mono;
        // Were the mono engine to run the stereo model by mistake, this control would help to show
        // it.
        engine.setStereoControl ("HPF", 100.0); // reaches only the stereo model
        const auto processed = run (engine, { kLeft }, 512);
        EXPECT_EQ (processed[0], runMono (mono.model, kLeft, 512));
        EXPECT_EQ (engine.getMeterBar(), mono.get ("METERBAR"));
        EXPECT_EQ (engine.getOutput ("THRESHOLD"), mono.get ("THRESHOLD"));
    }
    {
        DspEngine engine;
        engine.prepare (kSampleRate, 512, 2, 2);
        StereoModel stereo;
        const auto processed = run (engine, { kLeft, kRight }, 512);
        EXPECT_EQ (processed, stereo.run (kLeft, kRight, 512));
        EXPECT_EQ (engine.getMeterBar(), stereo.map.getParamValue ("METERBAR"));
        EXPECT_EQ (engine.getOutput ("OVERLOAD"), stereo.map.getParamValue ("OVERLOAD"));
    }
}

// The right input is silent, so sound in the right output must have come from the left.
TEST (DspEngine, MonoInputOnStereoOutputFeedsBothChannels)
{
    DspEngine engine;
    engine.prepare (44100.0, 512, 1, 2);
    const auto processed = run (engine, { kLeft, constant (0.0, (int) kLeft.size()) }, 512);
    EXPECT_EQ (processed[0], processed[1]);
    // Two silent channels would be equal as well; the peak shows that there is a signal to
    // compare.
    EXPECT_GT (peak (processed[1], 0, processed[1].size()), 0.01);

    // A buffer flagged as clear is not copied into, only processed.
    juce::AudioBuffer<double> silent (2, 256);
    silent.clear();
    engine.process (silent);
    EXPECT_FALSE (silent.hasBeenCleared());
}

// The second prepare doubles as a change of rate. The bare model gets the same through
// instanceConstants, which sets the values that depend on the rate and leaves controls and filter
// state alone. A prepare that cleared the state or lost the INPUT of -20 would make the second
// halves differ.
TEST (DspEngine, LaterPreparesRetuneAndKeepControlsAndState)
{
    const auto first = sine (1000.0, 0.7, 4800), second = sine (700.0, 0.7, 4800);
    DspEngine engine;
    engine.prepare (kSampleRate, 4800, 2, 2);
    engine.setControl ("INPUT", -20.0);
    run (engine, { first, first }, 4800);
    engine.prepare (96000.0, 4800, 2, 2);
    const auto retuned = run (engine, { second, second }, 4800);

    StereoModel reference;
    reference.map.setParamValue ("INPUT", -20.0);
    reference.run (first, first, 4800);
    reference.model.instanceConstants (96000);
    EXPECT_EQ (retuned, reference.run (second, second, 4800));
}

// Two engines run the same first half, and one is then reset. Equal second halves show that reset
// neither cleared the state nor went back to another rate than the 96000 given to prepare.
TEST (DspEngine, ResetRetunesAtThePreparedRateWithoutClearing)
{
    const auto input = sine (1000.0, 0.7, 9600);
    const std::vector<double> firstHalf (input.begin(), input.begin() + 4800), secondHalf (input.begin() + 4800, input.end());
    DspEngine engine, uninterrupted;
    for (auto* e : { &engine, &uninterrupted })
    {
        e->prepare (96000.0, 4800, 1, 1);
        run (*e, { firstHalf }, 4800);
    }
    engine.reset();
    EXPECT_EQ (run (engine, { secondHalf }, 4800), run (uninterrupted, { secondHalf }, 4800));
}

// For each control, two engines start alike and one gets a new value. The flags mono and stereo
// tell in which model the output must change, so the test catches both a control that does nothing
// and one that reaches a model it should not.
TEST (DspEngine, ControlSettersReachTheirMaps)
{
    struct Case
    {
        const char* name;
        std::function<void (DspEngine&)> set;
        bool mono, stereo;
    };
    const Case cases[] = {
        { "attack", [] (DspEngine& e) { e.setControl ("attack", 0.002); }, true, true },
        { "knee", [] (DspEngine& e) { e.setControl ("knee", 0.05); }, true, true },
        { "LimPump", [] (DspEngine& e) { e.setControl ("LimPump", 6.0); }, true, true },
        { "Trans", [] (DspEngine& e) { e.setControl ("Trans", 3000.0); }, true, true },
        { "TransAmount", [] (DspEngine& e) { e.setControl ("TransAmount", 10.0); }, true, true },
        { "Boost", [] (DspEngine& e) { e.setControl ("Boost", 6.0); }, true, true },
        { "Bias", [] (DspEngine& e) { e.setControl ("Bias", -0.5); }, true, true },
        { "Mismatch", [] (DspEngine& e) { e.setStereoControl ("Mismatch", 0.5); }, false, true },
        { "HPF", [] (DspEngine& e) { e.setStereoControl ("HPF", 100.0); }, false, true },
        { "SLOPE", [] (DspEngine& e) { e.setControl ("SLOPE", 9.0); }, true, true },
    };
    for (const auto& c : cases)
    {
        for (int channels : { 1, 2 })
        {
            DspEngine plain, changed;
            std::vector<std::vector<double>> signals { kLeft, kRight };
            signals.resize ((size_t) channels);
            for (auto* e : { &plain, &changed })
            {
                e->prepare (kSampleRate, 512, channels, channels);
                e->setControl ("INPUT", -25.0);
                // HPF starts at 60 for the other cases but at 0 for its own, which then moves to
                // 100. The std::string makes this a comparison of text and not of pointers.
                e->setStereoControl ("HPF", c.name == std::string ("HPF") ? 0.0 : 60.0);
            }
            testing::internal::CaptureStderr();
            c.set (changed);
            // An empty capture means that the label was found in each map the setter wrote to.
            EXPECT_EQ (testing::internal::GetCapturedStderr(), "") << c.name;
            const bool expectChange = channels == 1 ? c.mono : c.stereo;
            // The inequality is itself compared with the flag: on one channel, Mismatch and HPF
            // must leave the output the same, while SLOPE must change it.
            EXPECT_EQ (run (plain, signals, 512) != run (changed, signals, 512), expectChange)
                << c.name << " on " << channels << " channel(s)";
        }
    }
}

// setControl writes to both maps, and each complains for itself. HPF is missing from the mono map
// alone and gives one line, "bogus" is missing from both and gives two, and reading INPUT, a
// control and not an output, gives the last.
TEST (DspEngine, UnknownLabelsAreReportedByEachMap)
{
    DspEngine engine;
    testing::internal::CaptureStderr();
    engine.setControl ("HPF", 10.0);
    engine.setControl ("bogus", 1.0);
    const double read = engine.getOutput ("INPUT");
    EXPECT_EQ (testing::internal::GetCapturedStderr(),
               "ERROR : setParamValue 'HPF' not found\n"
               "ERROR : setParamValue 'bogus' not found\n"
               "ERROR : setParamValue 'bogus' not found\n"
               "ERROR : getParamValue 'INPUT' not found\n");
    EXPECT_EQ (read, 0.0);
}

// Compares three engines: plain keeps the starting values, byLabel sets the control by its name,
// and once sets it through what findControl or findStereoControl returned. The last two must agree
// in output and meters.
TEST (DspEngine, ControlsFoundOnceWriteWhatTheirLabelsWrite)
{
    // Every control the processor sets on each block, found once as it does:
    // in both models, or in the stereo model only.
    struct Case
    {
        const char* label;
        double value;
        bool stereoOnly;
    };
    const Case cases[] = {
        { "INPUT", -12.0, false },  { "OUTPUT", -31.0, false }, { "METER", 1.0, false },
        { "IN-PAD", 1.0, false },   { "MIX", 50.0, false },     { "HPF", 100.0, true },
        { "SLOPE", 9.0, false },    { "RELEASE", 8.0, false },  { "OUTTRIM", -3.0, false },
        { "attack", 0.002, false }, { "knee", 0.05, false },    { "LimPump", 6.0, false },
        { "Trans", 3000.0, false }, { "TransAmount", 10.0, false }, { "Boost", 6.0, false },
        { "Bias", -0.5, false },    { "Mismatch", 0.5, true },
    };
    for (const auto& c : cases)
    {
        for (int channels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << c.label << " on " << channels << " channel(s)");
            std::vector<std::vector<double>> signals { kLeft, kRight };
            signals.resize ((size_t) channels);
            DspEngine plain, byLabel, once;
            for (auto* e : { &plain, &byLabel, &once })
            {
                e->prepare (kSampleRate, 512, channels, channels);
                e->setControl ("INPUT", -25.0);
                e->setStereoControl ("HPF", c.label == std::string ("HPF") ? 0.0 : 60.0);
            }
            // The stereo-only controls need their own setter, since setControl would report them
            // as unknown in the mono map.
            if (c.stereoOnly)
                byLabel.setStereoControl (c.label, c.value);
            else
                byLabel.setControl (c.label, c.value);
            once.setControl (c.stereoOnly ? once.findStereoControl (c.label) : once.findControl (c.label), c.value);

            const auto expected = observe (byLabel, signals);
            EXPECT_EQ (observe (once, signals), expected);
            // Otherwise the comparison above would prove nothing.
            EXPECT_EQ (observe (plain, signals) == expected, c.stereoOnly && channels == 1);
        }
    }
}

// Errors are reported when a control is looked up and not when it is set, so a control set on each
// block cannot fill standard error.
TEST (DspEngine, ControlsOfUnknownLabelsAreReportedOnceAndWriteNothing)
{
    DspEngine engine, untouched;
    for (auto* e : { &engine, &untouched })
        e->prepare (kSampleRate, 512, 2, 2);
    testing::internal::CaptureStderr();
    const auto unknown = engine.findControl ("bogus");
    const auto unknownInStereo = engine.findStereoControl ("bogus");
    // This lookup fails in the mono model alone, hence the single HPF line; "bogus" gives two
    // lines from findControl and one from findStereoControl.
    engine.findControl ("HPF");
    EXPECT_EQ (testing::internal::GetCapturedStderr(),
               "ERROR : setParamValue 'bogus' not found\n"
               "ERROR : setParamValue 'bogus' not found\n"
               "ERROR : setParamValue 'bogus' not found\n"
               "ERROR : setParamValue 'HPF' not found\n");

    testing::internal::CaptureStderr();
    // What an unsuccessful lookup returned must still be accepted here, without a message and
    // without a write.
    engine.setControl (unknown, 1.0);
    engine.setControl (unknownInStereo, 1.0);
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ (observe (engine, { kLeft, kRight }), observe (untouched, { kLeft, kRight }));
}

// Covers both ways of being empty: two channels without samples, and 64 samples without a channel.
// The run afterwards would differ from the untouched engine's if either call had moved the models'
// state.
TEST (DspEngine, EmptyBlocksChangeNothing)
{
    DspEngine engine, untouched;
    for (auto* e : { &engine, &untouched })
        e->prepare (kSampleRate, 512, 2, 2);
    juce::AudioBuffer<double> empty (2, 0);
    engine.process (empty);
    juce::AudioBuffer<double> noChannels (0, 64);
    engine.process (noChannels);
    EXPECT_EQ (run (engine, { kLeft, kRight }, 512), run (untouched, { kLeft, kRight }, 512));
}

TEST (DspEngine, OversizedBlocksRunInSlicesAndExtraChannelsPassThrough)
{
    DspEngine small, large;
    // This engine is prepared for 64 samples but gets 1500, which takes 23 full slices and one of
    // 28. The other has room for the whole block, and slicing must make no difference to samples
    // or meter.
    small.prepare (kSampleRate, 64, 2, 2);
    large.prepare (kSampleRate, 2048, 2, 2);
    EXPECT_EQ (run (small, { kLeft, kRight }, 1500), run (large, { kLeft, kRight }, 1500));
    EXPECT_EQ (small.getMeterBar(), large.getMeterBar());

    DspEngine mono;
    // An engine prepared for one channel that gets two returns both as they came, the left one
    // included.
    mono.prepare (kSampleRate, 512, 1, 1);
    EXPECT_EQ (run (mono, { kLeft, kRight }, 512), (std::vector<std::vector<double>> { kLeft, kRight }));
}

// Each case is a pairing of prepared channels and buffer for which no processing takes place. The
// comparison is by bits, so even a lost sign of zero would fail.
TEST (DspEngine, BuffersThatNoModelTakesPassThroughUnchanged)
{
    struct Case
    {
        int inputs, outputs, blockSize, bufferChannels;
        const char* name;
    };
    const Case cases[] = {
        { 3, 3, 512, 3, "three channels prepared and given" },
        { 1, 3, 512, 3, "mono into three outputs" },
        { 1, 2, 512, 3, "three channels on mono to stereo" },
        { 2, 2, 512, 4, "four channels on stereo" },
        { 1, 2, 0, 2, "mono to stereo prepared for empty blocks" },
    };
    // Four different signals, so channels that changed places would be noticed.
    const std::vector<double> signals[] = { kLeft, kRight, negated (kLeft), negated (kRight) };
    for (const auto& c : cases)
    {
        DspEngine engine;
        engine.prepare (kSampleRate, c.blockSize, c.inputs, c.outputs);
        const std::vector<std::vector<double>> input (signals, signals + c.bufferChannels);
        const auto processed = run (engine, input, 512);
        for (size_t channel = 0; channel < input.size(); ++channel)
            EXPECT_TRUE (sameBits (processed[channel], input[channel])) << c.name << ", channel " << channel;
    }
}

// What counts is the buffer handed in: engines prepared for three outputs still run when they get
// two channels. The first then equals the bare stereo model, and the second, with one input, still
// feeds both channels from the left.
TEST (DspEngine, SpareChannelArraysStillRunTheModelOfTheBuffer)
{
    DspEngine engine;
    engine.prepare (kSampleRate, 512, 3, 3);
    StereoModel stereo;
    EXPECT_EQ (run (engine, { kLeft, kRight }, 512), stereo.run (kLeft, kRight, 512));

    DspEngine monoInput;
    monoInput.prepare (kSampleRate, 512, 1, 3);
    const auto processed = run (monoInput, { kLeft, constant (0.0, (int) kLeft.size()) }, 512);
    EXPECT_EQ (processed[0], processed[1]);
}

// Converting a double that does not fit an int is undefined in C++, so the engine must bound the
// rate before it converts. Each odd host rate is run beside the int rate it should turn into, and
// the outputs must agree to the bit.
TEST (DspEngine, RatesAnIntCannotHoldAreBoundedBeforeConversion)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    struct Case
    {
        double hostRate;
        int modelRate;
    };
    // 2147483648 is one more than the highest int and -2147483649 one less than the lowest, so
    // both are bounded. 2147483647.9 needs no bound, as cutting off the fraction already gives the
    // highest int.
    const Case cases[] = {
        { nan, 0 },
        { inf, highest }, { 2147483648.0, highest }, { 1e300, highest },
        { -inf, lowest }, { -2147483649.0, lowest }, { -1e300, lowest },
        { 2147483647.9, highest }, { 96000.7, 96000 }, // in range: truncated as before
    };
    const auto first = sine (1000.0, 0.7, 2048), second = noise (0.5, 2048, 9);
    for (const auto& c : cases)
    {
        // reset() converts the stored rate again.
        DspEngine engine, reference;
        engine.prepare (c.hostRate, 512, 2, 2);
        reference.prepare ((double) c.modelRate, 512, 2, 2);
        for (auto* e : { &engine, &reference })
        {
            // This first run leaves state behind and reset follows it, so the output compared
            // below depends on the rate from prepare and on the one that reset converts.
            run (*e, { first, first }, 512);
            e->reset();
        }
        const auto processed = run (engine, { second, second }, 512);
        const auto expected = run (reference, { second, second }, 512);
        for (size_t channel = 0; channel < 2; ++channel)
            EXPECT_TRUE (sameBits (processed[channel], expected[channel])) << "rate " << c.hostRate;
    }
}

// One thread reads the meters while another processes a loud sine. A value put together from two
// writes would most likely fall outside the ranges checked here.
TEST (DspEngine, MeterReadsFromAnotherThreadSeeWholeValues)
{
    DspEngine engine;
    engine.prepare (kSampleRate, 256, 2, 2);
    std::atomic<bool> done { false };
    std::atomic<long> reads { 0 };
    // A plain bool is enough: the reader alone changes it, and the main thread looks at it after
    // join.
    bool allInRange = true;
    std::thread reader ([&] {
        while (! done.load())
        {
            const double bar = engine.getMeterBar();
            const double lamp = engine.getOutput ("THRESHOLD"), overload = engine.getOutput ("OVERLOAD");
            allInRange = allInRange && bar >= -20.0 && bar <= 3.0 && lamp >= 0.0 && lamp <= 1.0
                         && (overload == 0.0 || overload == 1.0);
            ++reads;
        }
    });
    const auto loud = sine (200.0, 1.0, kSampleRate);
    run (engine, { loud, loud }, 256);
    // The reader may start late, or the audio may finish early, so the test waits for 1000 reads
    // before it stops the thread.
    while (reads.load() < 1000)
        std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_TRUE (allInRange);
    // A lamp above 0.5 shows that the sine did drive the meters, so the reads were not all of a
    // resting engine.
    EXPECT_GT (engine.getOutput ("THRESHOLD"), 0.5);
}

// The engine handles non-finite input specially, and this test marks where that must stop: a
// finite sample, however large or small, passes to the model as it is. Engine and bare model must
// agree to the bit.
TEST (DspEngine, FiniteSamplesReachTheModelsUnchanged)
{
    // The edges of the finite range, and magnitudes far beyond any programme
    // that the models still carry through as finite numbers: the engine leaves
    // them as they are.
    constexpr auto lowest = std::numeric_limits<double>::denorm_min();
    // Ordinary signal stands at both ends, so the extremes meet models already in motion, and the
    // return to normal is compared as well.
    const auto left = concat ({ kLeft, constant (lowest, 300), constant (-0.0, 300), square (1e6, 40, 2000),
                                constant (std::numeric_limits<double>::min(), 300), sine (50.0, 1e300, 2000),
                                kLeft });
    const auto right = negated (left);

    DspEngine mono;
    mono.prepare (kSampleRate, 512, 1, 1);
    MonoModel bareMono;
    const auto bareMonoOutput = runMono (bareMono.model, left, 512);
    // This is a condition of the test: if the bare model overflowed, the engine would step in and
    // the two could rightly differ.
    ASSERT_TRUE (allFinite ({ bareMonoOutput }));
    EXPECT_TRUE (sameBits (run (mono, { left }, 512)[0], bareMonoOutput));

    DspEngine stereo;
    stereo.prepare (kSampleRate, 512, 2, 2);
    StereoModel bareStereo;
    const auto processed = run (stereo, { left, right }, 512);
    const auto expected = bareStereo.run (left, right, 512);
    ASSERT_TRUE (allFinite (expected));
    for (size_t channel = 0; channel < 2; ++channel)
        EXPECT_TRUE (sameBits (processed[channel], expected[channel])) << "channel " << channel;
}

// Runs a full signal at each bad rate, prepares the engine at a good one and resets it, then
// compares it with a new engine. Equality of output and meters means that nothing of the bad run
// was kept.
TEST (DspEngine, ABadRateLeavesNoTraceOnceTheRateIsGood)
{
    // Each of these runs the models' filters at a rate of 1 Hz, where they
    // blow up at once; the state they leave is kept by a later prepare.
    constexpr double badRates[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0, 1.0 };
    for (const auto& layout : kLayouts)
    {
        const auto signals = layoutInput (layout, kLeft, kRight);
        for (const double rate : badRates)
        {
            SCOPED_TRACE (testing::Message() << layout.name << ", rate " << rate);
            DspEngine engine;
            engine.prepare (rate, 512, layout.inputs, layout.outputs);
            // Even while the rate is bad, the engine must not let infinities or NaNs out.
            EXPECT_TRUE (allFinite (run (engine, signals, 512)));

            engine.prepare (kSampleRate, 512, layout.inputs, layout.outputs);
            engine.reset();
            EXPECT_EQ (observe (engine, signals), observeNew (layout, signals));
        }
    }
}

// Sends finite samples so large that the models' own arithmetic overflows. The output must stay
// finite all along, and soon afterwards the engine must behave like a new one that heard only the
// rest of the signal.
TEST (DspEngine, AnInputThatOverflowsTheModelsIsForgottenWithinAFewBlocks)
{
    // Two blocks of sine come first, so the overflow begins at sample 1024, on the edge of block
    // 2.
    constexpr size_t blockSize = 512, start = 2 * blockSize;
    struct Case
    {
        const char* name;
        std::vector<double> overflowing;
    };
    const Case cases[] = {
        { "a block of 1e308", constant (1e308, (int) blockSize) },
        { "9e307 for 300 samples", constant (9e307, 300) },
        { "the largest double for 100 samples", constant (std::numeric_limits<double>::max(), 100) },
    };
    for (const auto& layout : kLayouts)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << layout.name << ", " << c.name);
            const auto left = concat ({ sine (1000.0, 0.5, (int) start), c.overflowing, kLeft });
            // The right channel is the negative of the left, so in stereo the models overflow in
            // both directions at once.
            const auto signals = layoutInput (layout, left, negated (left));
            DspEngine engine;
            engine.prepare (kSampleRate, 512, layout.inputs, layout.outputs);
            const auto processed = run (engine, signals, (int) blockSize);
            EXPECT_TRUE (allFinite (processed));

            // The overflow may reach the output only in the block after it,
            // which then clears the model.
            const size_t lastOverflowingBlock = (start + c.overflowing.size() - 1) / blockSize;
            bool clean = false;
            // Tries blocks 3, 4 and 5 and stops at the first from which the rest equals a new
            // engine's output. Both runs begin on a block edge there, so their blocks line up.
            for (size_t block = lastOverflowingBlock + 1; block <= lastOverflowingBlock + 3 && ! clean; ++block)
                clean = from (processed, block * blockSize) == observeNew (layout, from (signals, block * blockSize)).output;
            EXPECT_TRUE (clean);
        }
    }
}

// Replaces a stretch of one channel by NaN or infinity and, for a second engine, by zeros. Equal
// results show that the bad samples count as silence and leave no trace in the models.
TEST (DspEngine, NonFiniteSamplesEnterAsSilence)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        size_t channel, position, length;
    };
    // The fields are value, channel, position and length. The stretch of 600 from 1024 fills block
    // 2 and the first 88 samples of block 3; the one of 2000 from 300 begins in block 0 and ends
    // in block 4.
    const Case cases[] = {
        { nan, 0, 1000, 1 }, { inf, 0, 1000, 1 }, { -inf, 0, 1000, 1 },
        { nan, 1, 1000, 1 }, { inf, 1, 1000, 1 }, { -inf, 1, 1000, 1 },
        { nan, 0, 0, 1 },        // the first sample after prepare
        { inf, 0, 511, 1 },      // the last sample of a block
        { nan, 0, 1024, 600 },   // more than a whole block
        { -inf, 1, 300, 2000 },
    };
    for (const auto& layout : kLayouts)
    {
        for (const auto& c : cases)
        {
            // Layouts with a single input skip the cases on channel 1.
            if (c.channel >= (size_t) layout.inputs)
                continue;
            // silenced is copied from spoiled before either is changed, so the two differ in the
            // filled stretch alone.
            auto spoiled = layoutInput (layout, kLeft, kRight), silenced = spoiled;
            std::fill_n (spoiled[c.channel].begin() + (long) c.position, c.length, c.value);
            std::fill_n (silenced[c.channel].begin() + (long) c.position, c.length, 0.0);

            DspEngine engine, reference;
            for (auto* e : { &engine, &reference })
                e->prepare (kSampleRate, 512, layout.inputs, layout.outputs);
            const auto processed = run (engine, spoiled, 512);
            SCOPED_TRACE (testing::Message() << layout.name << ", " << c.value << " x" << c.length << " on channel "
                                             << c.channel << " at " << c.position);
            EXPECT_TRUE (allFinite (processed));
            EXPECT_EQ (processed, run (reference, silenced, 512));
            // The meters are checked on their own, since a bad value could stay in one of them
            // while the samples look right.
            for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD" })
                EXPECT_EQ (engine.getOutput (label), reference.getOutput (label)) << label;
        }
    }
}

// Sustained input at both ends of the range, 24000 samples of each, must leave the output finite
// and the meters within their scales: lamp 0 to 1, bar -20 to 3, overload exactly 0 or 1.
TEST (DspEngine, ExtremeFiniteInputKeepsOutputAndMetersFinite)
{
    // Without flush-to-zero, as a host might leave the floating-point unit:
    // denormals are computed in full.
    constexpr auto denormal = std::numeric_limits<double>::min() / 1024.0;
    struct Case
    {
        const char* name;
        std::vector<double> signal;
    };
    const Case cases[] = {
        { "+1e6 DC", constant (1e6, 24000) },
        { "-1e6 DC", constant (-1e6, 24000) },
        { "1e6 sine", sine (100.0, 1e6, 24000) },
        { "1e6 square", square (1e6, 24, 24000) },
        { "1e6 at the Nyquist frequency", square (1e6, 1, 24000) },
        { "denormal DC", constant (denormal, 24000) },
        { "denormal sine", sine (50.0, denormal, 24000) },
        { "smallest denormal", constant (std::numeric_limits<double>::denorm_min(), 24000) },
        { "DC at full scale", constant (1.0, 24000) },
        { "negative DC", constant (-0.5, 24000) },
    };
    for (const auto& layout : kLayouts)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << layout.name << ", " << c.name);
            DspEngine engine;
            engine.prepare (kSampleRate, 512, layout.inputs, layout.outputs);
            // The extreme signal, then programme: the models must come back from it.
            const auto signal = concat ({ c.signal, kLeft });
            // The negated copy is heard in stereo alone; the other layouts take the left signal
            // and, for mono to stereo, a silent second channel.
            EXPECT_TRUE (allFinite (run (engine, layoutInput (layout, signal, negated (signal)), 512)));
            const double lamp = engine.getOutput ("THRESHOLD"), bar = engine.getMeterBar();
            const double overload = engine.getOutput ("OVERLOAD");
            EXPECT_TRUE (lamp >= 0.0 && lamp <= 1.0) << lamp;
            EXPECT_TRUE (bar >= -20.0 && bar <= 3.0) << bar;
            EXPECT_TRUE (overload == 0.0 || overload == 1.0) << overload;
        }
    }
}
