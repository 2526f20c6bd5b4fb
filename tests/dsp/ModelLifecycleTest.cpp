// Initialisation, re-tuning and clearing: which of constants, controls, state
// and output cells each operation touches.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace halvern::test;

namespace
{
const char* const kControlLabels[] = { "INPUT", "SLOPE", "RELEASE", "IN-PAD", "METER", "MIX", "OUTPUT", "OUTTRIM",
                                       "attack", "knee", "INCAL", "OUTCAL", "GRCAL", "OutMeter", "Bias", "Boost",
                                       "Drive", "LimPump", "PreFreq", "PreGain", "TransAmount", "Trans" };
const char* const kOutputLabels[] = { "THRESHOLD", "METERBAR", "OVERLOAD" };

// Bit-for-bit equality that also holds for NaN: at a rate of 1 Hz the model's
// filters are unstable, and only the sameness of the arithmetic is at stake.
bool sameBits (const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (double)) == 0;
}

// A loud programme that lights the lamps, with the level a little above unity.
std::vector<double> programme (int length) { return sine (1000.0, 0.6, length); }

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

    for (int rate : { 0, -5, 250000 })
    {
        dsp407M model {};
        model.init (rate);
        EXPECT_EQ (model.getSampleRate(), rate);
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

    MonoModel retuned = running; // a copy carries the whole signal state
    retuned.map = MapUI();
    retuned.model.buildUserInterface (&retuned.map);
    retuned.model.instanceConstants (kSampleRate);

    EXPECT_EQ (retuned.get ("INPUT"), -20.0);
    EXPECT_EQ (runMono (retuned.model, input), runMono (running.model, input));

    retuned.model.instanceConstants (96000);
    EXPECT_EQ (retuned.model.getSampleRate(), 96000);
    EXPECT_EQ (retuned.get ("SLOPE"), 6.5);
}

TEST (ModelLifecycle, ResetUserInterfaceRestoresControlsAndKeepsOutputs)
{
    MonoModel fresh, m;
    setHotControls (m);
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
    ASSERT_GT (used.get ("THRESHOLD"), 0.5);

    used.model.instanceClear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (used.get (kOutputLabels[i]), outputsBefore[i]) << kOutputLabels[i];
    EXPECT_EQ (used.get ("SLOPE"), 6.5);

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

    double in = 0.25, out = 0.5;
    double* inChannel = &in;
    double* outChannel = &out;
    b.model.compute (0, &inChannel, &outChannel);
    b.model.compute (-3, &inChannel, &outChannel);
    EXPECT_EQ (out, 0.5);
    for (const char* label : kOutputLabels)
        EXPECT_EQ (a.get (label), b.get (label)) << label;
    EXPECT_EQ (runMono (a.model, input), runMono (b.model, input));
}

TEST (ModelLifecycle, CloneIsANewUninitialisedModelOfTheSameClass)
{
    MonoModel original;
    std::unique_ptr<dspFaust> copy (original.model.clone());
    ASSERT_NE (dynamic_cast<dsp407M*> (copy.get()), nullptr);
    EXPECT_EQ (copy->getSampleRate(), 0);

    MapUI map;
    copy->buildUserInterface (&map);
    EXPECT_EQ (map.getParamValue ("INPUT"), 0.0);
}
