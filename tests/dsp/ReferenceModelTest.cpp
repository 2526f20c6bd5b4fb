// The generated models against an independent plain C++ expression of the same
// arithmetic, sample by sample and cell by cell, over a table of signals and
// settings. Either side's slip shows up as a disagreement here.
#include "ModelTestSupport.h"
#include "ReferenceComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace halvern::test;
using reference::MonoReference;
using reference::StereoReference;

namespace
{
constexpr int kLength = kSampleRate * 2 / 5;

struct Stimulus
{
    const char* name;
    std::function<std::vector<double>()> make;
};

// Input levels are given at the model's input; with the defaults the gain
// stage sees them 14 dB lower, and its threshold sits at 0.01 there.
const Stimulus kStimuli[] = {
    { "sine below threshold", [] { return sine (1000.0, 0.02, kLength); } },
    { "sine above threshold", [] { return sine (1000.0, 0.5, kLength); } },
    { "hot low sine", [] { return sine (80.0, 1.0, kLength); } },
    { "noise", [] { return noise (0.8, kLength, 11); } },
    { "bursts", [] {
          return concat ({ constant (0.0, 2400), sine (1000.0, 0.9, 4800), sine (1000.0, 0.01, 7200),
                           sine (3000.0, 0.7, 960), noise (0.05, 3840, 5) });
      } },
    { "silence", [] { return constant (0.0, kLength); } },
    { "dc", [] { return concat ({ constant (0.3, kLength / 2), constant (-0.6, kLength / 2) }); } },
};

struct Setting
{
    const char* name;
    Settings values;
    // Optional per-block automation: called with the block index before each block.
    std::function<Settings (int)> automation;
};

const Setting kSettings[] = {
    { "defaults", {}, {} },
    { "pad 0", { { "IN-PAD", 0 } }, {} },
    { "pad 1", { { "IN-PAD", 1 } }, {} },
    { "pad 0.5", { { "IN-PAD", 0.5 } }, {} },
    { "meter 1", { { "METER", 1 } }, {} },
    { "meter 2", { { "METER", 2 } }, {} },
    { "meter 1.5", { { "METER", 1.5 } }, {} },
    { "slope 0", { { "SLOPE", 0 }, { "INPUT", -25 } }, {} },
    { "slope 3.3", { { "SLOPE", 3.3 }, { "INPUT", -30 } }, {} },
    { "slope 6.5", { { "SLOPE", 6.5 } }, {} },
    { "slope 10", { { "SLOPE", 10 }, { "INPUT", -10 } }, {} },
    { "release 0", { { "RELEASE", 0 } }, {} },
    { "release 1.5", { { "RELEASE", 1.5 }, { "SLOPE", 1 } }, {} },
    { "release 9", { { "RELEASE", 9 } }, {} },
    { "release 10", { { "RELEASE", 10 }, { "INPUT", -20 } }, {} },
    { "mix 0", { { "MIX", 0 } }, {} },
    { "mix 37", { { "MIX", 37 } }, {} },
    { "outtrim -7.5", { { "OUTTRIM", -7.5 } }, {} },
    { "outtrim 12", { { "OUTTRIM", 12 }, { "OUTPUT", -20 } }, {} },
    { "drive -48", { { "Drive", -48 } }, {} },
    { "drive 12", { { "Drive", 12 }, { "INPUT", -30 } }, {} },
    { "limpump 3", { { "LimPump", 3 }, { "INPUT", -30 } }, {} },
    { "input -50", { { "INPUT", -50 } }, {} },
    { "input -47", { { "INPUT", -47 } }, {} },
    { "input 0", { { "INPUT", 0 }, { "OUTPUT", -50 } }, {} },
    { "colour", { { "Boost", 6 }, { "TransAmount", 20 }, { "Trans", 3000 }, { "Bias", -0.4 },
                  { "PreGain", 12 }, { "PreFreq", 200 }, { "GRCAL", 4 }, { "OutMeter", -6 } }, {} },
    { "calibration", { { "INCAL", 10 }, { "OUTCAL", -8 }, { "attack", 0.00001 }, { "knee", 0.00001 } }, {} },
    { "automated", {}, [] (int block) {
          return Settings { { "INPUT", -50.0 + (block % 60) }, { "SLOPE", (block % 23) * 0.45 },
                            { "RELEASE", (block % 17) * 0.6 }, { "MIX", 100.0 - (block % 5) * 20 },
                            { "Trans", 200.0 + (block % 9) * 500 } };
      } },
};

// The stereo model's own settings, on top of every setting above.
const Setting kStereoSettings[] = {
    { "hpf 100", { { "HPF", 100 } }, {} },
    { "hpf 50 mismatch 0.5", { { "HPF", 50 }, { "Mismatch", 0.5 }, { "RELEASE", 8 } }, {} },
    { "hpf 150 mismatch 0", { { "HPF", 150 }, { "Mismatch", 0 }, { "SLOPE", 6 } }, {} },
    { "hpf automated", {}, [] (int block) {
          return Settings { { "HPF", (block % 11) * 10.0 }, { "Mismatch", (block % 7) * 0.08 },
                            { "INPUT", -45.0 + (block % 40) } };
      } },
};

struct MonoPair
{
    static constexpr int channels = 1;
    MonoPair() { ref.init (kSampleRate); }

    void apply (const Settings& settings)
    {
        for (const auto& [label, value] : settings)
            generated.set (label, value);
        applyToReference (ref.controls, settings);
    }

    void compute (int count, double* const* in, double* const* generatedOut, double* const* refOut)
    {
        double* inputs[] = { in[0] };
        double* outputs[] = { generatedOut[0] };
        generated.model.compute (count, inputs, outputs);
        ref.compute (count, in[0], refOut[0]);
    }

    void record (Trace* generatedTraces, Trace* refTraces)
    {
        generatedTraces[0].recordCells (generated.get ("THRESHOLD"), generated.get ("METERBAR"),
                                        generated.get ("OVERLOAD"));
        refTraces[0].recordCells (ref.threshold, ref.meterBar, ref.overload);
    }

    MonoModel generated;
    MonoReference ref;
};

struct StereoPair
{
    static constexpr int channels = 2;
    StereoPair() { ref.init (kSampleRate); }

    void apply (const Settings& settings)
    {
        for (const auto& [label, value] : settings)
            generated.set (label, value);
        applyToReference (ref.controls, settings);
    }

    void compute (int count, double* const* in, double* const* generatedOut, double* const* refOut)
    {
        double* inputs[] = { in[0], in[1] };
        double* outputs[] = { generatedOut[0], generatedOut[1] };
        generated.model.compute (count, inputs, outputs);
        ref.compute (count, in[0], in[1], refOut[0], refOut[1]);
    }

    void record (Trace* generatedTraces, Trace* refTraces)
    {
        for (int c = 0; c < 2; ++c)
        {
            generatedTraces[c].recordCells (generated.cell ("THRESHOLD", c), generated.cell ("METERBAR", c),
                                            generated.cell ("OVERLOAD", c));
            refTraces[c].recordCells (ref.threshold[c], ref.meterBar[c], ref.overload[c]);
        }
    }

    StereoModel generated;
    StereoReference ref;
};

// Runs both sides over the inputs in blocks of changing size and compares every
// channel's samples and cells.
template <typename Pair>
void expectAgreement (const Setting& setting, const std::vector<std::vector<double>>& inputs)
{
    static constexpr int kBlockPattern[] = { 64, 1, 333, 17, 512 };
    Pair pair;
    pair.apply (setting.values);
    Trace generated[Pair::channels], ref[Pair::channels];
    auto in = inputs;
    for (int c = 0; c < Pair::channels; ++c)
        generated[c].output = ref[c].output = std::vector<double> (inputs[0].size());

    const size_t length = inputs[0].size();
    size_t start = 0;
    for (int block = 0; start < length; ++block)
    {
        if (setting.automation)
            pair.apply (setting.automation (block));
        const int count = (int) std::min<size_t> ((size_t) kBlockPattern[block % 5], length - start);
        double *inPtr[2] {}, *generatedPtr[2] {}, *refPtr[2] {};
        for (int c = 0; c < Pair::channels; ++c)
        {
            inPtr[c] = in[(size_t) c].data() + start;
            generatedPtr[c] = generated[c].output.data() + start;
            refPtr[c] = ref[c].output.data() + start;
        }
        pair.compute (count, inPtr, generatedPtr, refPtr);
        pair.record (generated, ref);
        start += (size_t) count;
    }
    for (int c = 0; c < Pair::channels; ++c)
    {
        SCOPED_TRACE ("channel " + std::to_string (c + 1));
        expectSameTrace (generated[c], ref[c]);
    }
}
} // namespace

TEST (ReferenceModel, MonoModelFollowsTheReferenceArithmetic)
{
    for (const auto& stimulus : kStimuli)
    {
        const auto input = stimulus.make();
        for (const auto& setting : kSettings)
        {
            SCOPED_TRACE (std::string (stimulus.name) + " / " + setting.name);
            expectAgreement<MonoPair> (setting, { input });
        }
    }
}

TEST (ReferenceModel, StereoModelFollowsTheReferenceArithmetic)
{
    // Each signal on the left against another one, and against itself, on the right.
    const size_t count = std::size (kStimuli);
    for (size_t i = 0; i < count; ++i)
    {
        const auto& left = kStimuli[i];
        for (const auto* right : { &kStimuli[(i + 3) % count], &left })
        {
            const std::vector<std::vector<double>> inputs { left.make(), right->make() };
            const auto check = [&] (const Setting& setting) {
                SCOPED_TRACE (std::string (left.name) + " + " + right->name + " / " + setting.name);
                expectAgreement<StereoPair> (setting, inputs);
            };
            for (const auto& setting : kStereoSettings)
                check (setting);
            if (right != &left)
                for (const auto& setting : kSettings)
                    check (setting);
        }
    }
}

TEST (ReferenceModel, TheComparisonNoticesASlip)
{
    // A reference with one control nudged by a part in a million must be caught,
    // or the tolerance above would let real slips through.
    const auto input = sine (1000.0, 0.5, kSampleRate / 10);
    MonoPair pair;
    pair.ref.controls.knee *= 1.000001;
    std::vector<double> in (input), a (input.size()), b (input.size());
    double* inPtr = in.data();
    double* outPtr = a.data();
    pair.generated.model.compute ((int) input.size(), &inPtr, &outPtr);
    pair.ref.compute ((int) input.size(), in.data(), b.data());
    EXPECT_GE (firstDisagreement (a, b, peak (b, 0, b.size())), 0);
}
