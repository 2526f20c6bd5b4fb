// The generated models against an independent plain C++ expression of the same
// arithmetic, sample by sample and cell by cell, over a table of signals and
// settings. Either side's slip shows up as a disagreement here.
#include "ComparisonStimuli.h"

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
// Adapts the mono model and its reference to the interface expectAgreement relies on: channels,
// apply, compute and record. StereoPair offers the same members, so one template drives both.
struct MonoPair
{
    static constexpr int channels = 1;
    // Only the reference is initialised here; the generated model is used as its own constructor
    // leaves it.
    MonoPair() { ref.init (kSampleRate); }

    void apply (const Settings& settings)
    {
        for (const auto& [label, value] : settings)
            generated.set (label, value);
        // Reports labels the reference lacks, so a setting can't silently reach one side only.
        applyToReference (ref.controls, settings);
    }

    void compute (int count, double* const* in, double* const* generatedOut, double* const* refOut)
    {
        // Local arrays are needed because the incoming pointer array is const and the generated
        // compute is handed a modifiable one.
        double* inputs[] = { in[0] };
        double* outputs[] = { generatedOut[0] };
        generated.model.compute (count, inputs, outputs);
        ref.compute (count, in[0], refOut[0]);
    }

    // Expects one trace per channel and appends one reading per call, so it belongs after each
    // computed block.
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
        // The generated cells are asked for by label and channel index, as the plain label would
        // read just one of the two channels.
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

// Runs both sides over the inputs and compares every channel's samples and cells.
template <typename Pair>
void expectAgreement (const Setting& setting, const std::vector<std::vector<double>>& inputs)
{
    // A new pair per call keeps state and control values from leaking between settings.
    Pair pair;
    Trace generated[Pair::channels], ref[Pair::channels];
    runSideBySide (pair, setting, inputs, generated, ref);
    for (int c = 0; c < Pair::channels; ++c)
    {
        // Channels are numbered from 1 in messages, from 0 in the code.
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
            // The braces wrap the signal as a list of one channel.
            expectAgreement<MonoPair> (setting, { input });
        }
    }
}

TEST (ReferenceModel, StereoModelFollowsTheReferenceArithmetic)
{
    // Each signal on the left against another one, and against itself, on the right.
    const size_t count = kStimuli.size();
    // The partner sits three places on and wraps around: among 7 stimuli, index 5 is paired with
    // index 1. The count must not be 1 or 3, or the partner would be the signal itself.
    for (size_t i = 0; i < count; ++i)
    {
        const auto& left = kStimuli[i];
        for (const auto* right : { &kStimuli[(i + 3) % count], &left })
        {
            const std::vector<std::vector<double>> inputs { left.make(), right->make() };
            // The scoped trace ends with each call, so a failure names only its own combination.
            const auto check = [&] (const Setting& setting) {
                SCOPED_TRACE (std::string (left.name) + " + " + right->name + " / " + setting.name);
                expectAgreement<StereoPair> (setting, inputs);
            };
            for (const auto& setting : kStereoSettings)
                check (setting);
            // The larger shared table runs only with unlike signals; equal channels get just the
            // stereo settings, which keeps the number of runs down.
            if (right != &left)
                for (const auto& setting : kSettings)
                    check (setting);
        }
    }
}

// Drives both sides directly in one block with default settings and alters the reference alone.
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
    // Passes when a differing sample is found; -1 means the nudge went unnoticed.
    EXPECT_GE (firstDisagreement (a, b, peak (b, 0, b.size())), 0);
}
