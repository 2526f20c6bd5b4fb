// Initialisation, re-tuning and clearing: which of constants, controls, state
// and output cells each operation touches. The tests of copies and of a clone's
// class need the generated classes themselves: this is the one test file that
// sees them.
#include "ModelTestSupport.h"
#include "dsp407M.h"
#include "dsp407S.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace halvern::test;

namespace
{
// The controls of the mono model; HPF and Mismatch exist only in the stereo one. Tests loop over
// this list to cover each control, so a new control has to be added here to be covered.
const char* const kControlLabels[] = { "INPUT", "SLOPE", "RELEASE", "IN-PAD", "METER", "MIX", "OUTPUT", "OUTTRIM",
                                       "attack", "knee", "INCAL", "OUTCAL", "GRCAL", "OutMeter", "Bias", "Boost",
                                       "Drive", "LimPump", "PreFreq", "PreGain", "TransAmount", "Trans" };
// Kept apart from the controls because a reset must restore those and leave these cells as they
// are.
const char* const kOutputLabels[] = { "THRESHOLD", "METERBAR", "OVERLOAD" };

// Bit-for-bit equality that also holds for NaN: at a rate of 1 Hz the model's
// filters are unstable, and only the sameness of the arithmetic is at stake.
bool sameBits (const std::vector<double>& a, const std::vector<double>& b)
{
    // The sizes are compared first, since memcmp takes its length from a and would read past a
    // shorter b. Unlike ==, this also tells 0.0 from -0.0.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (double)) == 0;
}

// A loud programme that lights the lamps, with the level a little above unity.
std::vector<double> programme (int length) { return sine (1000.0, 0.6, length); }

// Runs the signal through every input of the model, the second one reversed.
std::vector<std::vector<double>> runEachInput (dspFaust& model, const std::vector<double>& signal)
{
    // The output count is taken from the input count, which holds for both models: one in and one
    // out, or two and two.
    const auto channels = (size_t) model.getNumInputs();
    std::vector<std::vector<double>> inputs (channels, signal), outputs (channels, std::vector<double> (signal.size()));
    // Different material in the two channels makes a mix-up between them visible in the output.
    if (channels > 1)
        std::reverse (inputs[1].begin(), inputs[1].end());
    constexpr size_t blockSize = 64;
    for (size_t start = 0; start < signal.size(); start += blockSize)
    {
        std::vector<double*> in, out;
        for (size_t channel = 0; channel < channels; ++channel)
        {
            in.push_back (inputs[channel].data() + start);
            out.push_back (outputs[channel].data() + start);
        }
        // The last block is cut to what remains: 100 samples would run as 64 and then 36.
        model.compute ((int) std::min (blockSize, signal.size() - start), in.data(), out.data());
    }
    return outputs;
}

bool sameBits (const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b)
{
    // The outer sizes must agree before std::equal runs, because this form reads as many elements
    // from b as a has.
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), [] (const auto& x, const auto& y) {
               return sameBits (x, y);
           });
}

// Whether any pointer-sized word of the object holds an address inside other.
template <typename T>
bool pointsInto (const T& object, const T& other)
{
    // The range is half-open, so an address just past the object does not count. The scan visits
    // each aligned position and stops while a whole word still fits; memcpy reads the word
    // whatever type is really stored there.
    const auto begin = reinterpret_cast<std::uintptr_t> (&other), end = begin + sizeof (T);
    for (size_t offset = 0; offset + sizeof (std::uintptr_t) <= sizeof (T); offset += alignof (std::uintptr_t))
    {
        std::uintptr_t word;
        std::memcpy (&word, reinterpret_cast<const char*> (&object) + offset, sizeof (word));
        if (word >= begin && word < end)
            return true;
    }
    return false;
}

// Each value differs from its initial one (INPUT and OUTPUT start at -40, SLOPE at 2, METER at 0),
// so a test can tell a kept control from a restored one.
void setHotControls (MonoModel& m)
{
    m.set ("INPUT", -20.0);
    m.set ("SLOPE", 6.5);
    m.set ("METER", 1.0);
    m.set ("OUTPUT", -30.0);
}
} // namespace

TEST (ModelLifecycle, InitLoadsTheInitialValuesAndKeepsTheUnclampedRate)
{
    MonoModel m;
    EXPECT_EQ (m.get ("INPUT"), -40.0);
    EXPECT_EQ (m.get ("knee"), 0.02);
    EXPECT_EQ (m.get ("Trans"), 600.0);

    // getSampleRate reports the rate as given, even where the next test shows that the computation
    // uses a limited one.
    for (int rate : { 0, -5, 250000 })
    {
        const auto model = halvern::models::createMono();
        model->init (rate);
        EXPECT_EQ (model->getSampleRate(), rate);
    }
}

TEST (ModelLifecycle, RatesOutsideTheRangeComputeAsTheNearestLimit)
{
    struct Case
    {
        int rate, clampedTo;
    };
    for (const auto& c : { Case { 0, 1 }, Case { -48000, 1 }, Case { 400000, 192000 } })
    {
        // Both models are new and receive the same noise, so the rate is the only thing that could
        // make them differ.
        MonoModel outside (c.rate), limit (c.clampedTo);
        const auto input = noise (0.3, 4000, 7);
        EXPECT_TRUE (sameBits (runMono (outside.model, input), runMono (limit.model, input))) << c.rate;
    }
}

TEST (ModelLifecycle, InstanceConstantsKeepsStateAndControls)
{
    MonoModel running;
    setHotControls (running);
    const auto input = programme (9600);
    runMono (running.model, input);

    dsp407M retuned = dynamic_cast<const dsp407M&> (running.model); // a copy carries the whole signal state
    // A new map is needed because the one in running points at the cells of the original, not at
    // those of the copy.
    MapUI retunedMap;
    retuned.buildUserInterface (&retunedMap);
    // Setting the constants again at the unchanged rate must have no effect, so the copy has to
    // continue exactly like the model that was left alone.
    retuned.instanceConstants (kSampleRate);

    EXPECT_EQ (retunedMap.getParamValue ("INPUT"), -20.0);
    EXPECT_EQ (runMono (retuned, input), runMono (running.model, input));

    retuned.instanceConstants (96000);
    EXPECT_EQ (retuned.getSampleRate(), 96000);
    EXPECT_EQ (retunedMap.getParamValue ("SLOPE"), 6.5);
}

TEST (ModelLifecycle, ResetUserInterfaceRestoresControlsAndKeepsOutputs)
{
    MonoModel fresh, m;
    setHotControls (m);
    // Halving and adding 0.25 leaves only 0.5 unchanged, and no control stands at 0.5. INPUT goes
    // from -20 to -9.75 and a control at 0 goes to 0.25, so each one has something to be restored
    // from.
    for (const char* label : kControlLabels)
        m.set (label, m.get (label) * 0.5 + 0.25);
    runMono (m.model, programme (4800));
    const double meterBar = m.get ("METERBAR");

    m.model.instanceResetUserInterface();
    for (const char* label : kControlLabels)
        EXPECT_EQ (m.get (label), fresh.get (label)) << label;
    EXPECT_EQ (m.get ("METERBAR"), meterBar);
}

TEST (ModelLifecycle, InstanceClearReturnsTheSignalStateToZeroOnly)
{
    MonoModel used, fresh;
    setHotControls (used);
    setHotControls (fresh);
    runMono (used.model, programme (9600));
    double outputsBefore[3];
    for (int i = 0; i < 3; ++i)
        outputsBefore[i] = used.get (kOutputLabels[i]);
    // Proves that the run really lit the lamp. With outputs still at zero, the check that clearing
    // keeps them would pass even if they had been wiped.
    ASSERT_GT (used.get ("THRESHOLD"), 0.5);

    used.model.instanceClear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (used.get (kOutputLabels[i]), outputsBefore[i]) << kOutputLabels[i];
    EXPECT_EQ (used.get ("SLOPE"), 6.5);

    // After the clear, a model with 9600 samples behind it must match one that has never run,
    // which shows that no signal state survived.
    const auto input = programme (4800);
    EXPECT_EQ (runMono (used.model, input), runMono (fresh.model, input));
}

TEST (ModelLifecycle, EmptyBlocksChangeNothing)
{
    MonoModel a, b;
    setHotControls (a);
    setHotControls (b);
    const auto input = programme (4800);
    runMono (a.model, input);
    runMono (b.model, input);

    // 0.5 is a marker: a single sample written by an empty block would overwrite it. Only b gets
    // the empty calls, and a serves as the reference.
    double in = 0.25, out = 0.5;
    double* inChannel = &in;
    double* outChannel = &out;
    b.model.compute (0, &inChannel, &outChannel);
    b.model.compute (-3, &inChannel, &outChannel);
    EXPECT_EQ (out, 0.5);
    for (const char* label : kOutputLabels)
        EXPECT_EQ (a.get (label), b.get (label)) << label;
    // Running on exposes a change in hidden state that the output cells would not show.
    EXPECT_EQ (runMono (a.model, input), runMono (b.model, input));
}

TEST (ModelLifecycle, CloneIsANewUninitialisedModelOfTheSameClass)
{
    MonoModel original;
    // clone() returns a raw pointer that the caller must delete, hence the immediate wrap.
    std::unique_ptr<dspFaust> copy (original.model.clone());
    ASSERT_NE (dynamic_cast<dsp407M*> (copy.get()), nullptr);
    EXPECT_EQ (copy->getSampleRate(), 0);

    MapUI map;
    copy->buildUserInterface (&map);
    // The original was initialised at 48000 and holds -40 here. The clone shows 0 for both rate
    // and control, so it takes over no values and needs init before real use.
    EXPECT_EQ (map.getParamValue ("INPUT"), 0.0);
}

// Both models must be plain objects: nothing in them waits for instanceConstants
// to become valid, and a copy owns all of its state.
template <typename Model>
class EachModelLifecycle : public testing::Test
{
protected:
    // What a model initialised at the test rate makes of the signal.
    static std::vector<std::vector<double>> initialisedOutput (const std::vector<double>& signal)
    {
        Model reference {};
        reference.init (kSampleRate);
        return runEachInput (reference, signal);
    }
};
using Models = testing::Types<dsp407M, dsp407S>;
TYPED_TEST_SUITE (EachModelLifecycle, Models);

TYPED_TEST (EachModelLifecycle, ComputesRightAfterConstruction)
{
    TypeParam model {};
    // The output is discarded: computing before init only has to be harmless, and init must then
    // erase every trace of it, as the comparison with a model that never ran early shows.
    runEachInput (model, programme (4800));

    model.init (kSampleRate);
    const auto input = noise (0.5, 4800, 5);
    // this-> is required because the fixture is a template base whose members are not found by
    // plain name.
    EXPECT_TRUE (sameBits (runEachInput (model, input), this->initialisedOutput (input)));
}

TYPED_TEST (EachModelLifecycle, ComputesAfterCloneResetAndClear)
{
    TypeParam original {};
    original.init (kSampleRate);
    std::unique_ptr<dspFaust> clone (original.clone());
    // Reset and clear run without instanceConstants, so the clone computes with controls loaded
    // but no sample rate set.
    clone->instanceResetUserInterface();
    clone->instanceClear();
    runEachInput (*clone, programme (4800));

    clone->init (kSampleRate);
    const auto input = noise (0.5, 4800, 6);
    EXPECT_TRUE (sameBits (runEachInput (*clone, input), this->initialisedOutput (input)));
}

TYPED_TEST (EachModelLifecycle, ACopyOwnsAllOfItsState)
{
    // Held on the heap so that it can be destroyed halfway through the test.
    auto original = std::make_unique<TypeParam>();
    original->init (kSampleRate);
    runEachInput (*original, programme (9600));
    TypeParam copy = *original;
    EXPECT_FALSE (pointsInto (copy, *original));

    const auto input = noise (0.5, 4800, 7);
    // Computed before the original is destroyed. This advances only the original; the copy still
    // stands at the end of the programme and must produce the same continuation.
    const auto expected = runEachInput (*original, input);
    original.reset(); // the copy may not reach into the original's memory
    EXPECT_TRUE (sameBits (runEachInput (copy, input), expected));
}
