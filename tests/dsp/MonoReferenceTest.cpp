// The generated mono model against an independent plain C++ expression of the
// same arithmetic, sample by sample and cell by cell, over a table of signals
// and settings. Either side's slip shows up as a disagreement here.
#include "ModelTestSupport.h"
#include "MonoReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace halvern::test;
using reference::MonoReference;

namespace
{
constexpr double kTolerance = 1e-12;
// Integer arithmetic, multiplied before dividing. At 48000 samples per second this gives 19200,
// which is also what the five segments of the burst signal add up to.
constexpr int kLength = kSampleRate * 2 / 5;

using Member = double MonoReference::Controls::*;
// Connects a label of the generated model to the matching field of the reference. The text must
// match exactly, including case. A label without a row here reaches the generated side alone, so a
// new control used in kSettings needs a row too.
const std::pair<const char*, Member> kControls[] = {
    { "INPUT", &MonoReference::Controls::input },       { "SLOPE", &MonoReference::Controls::slope },
    { "RELEASE", &MonoReference::Controls::release },   { "IN-PAD", &MonoReference::Controls::inPad },
    { "METER", &MonoReference::Controls::meter },       { "MIX", &MonoReference::Controls::mix },
    { "OUTPUT", &MonoReference::Controls::output },     { "OUTTRIM", &MonoReference::Controls::outTrim },
    { "attack", &MonoReference::Controls::attack },     { "knee", &MonoReference::Controls::knee },
    { "INCAL", &MonoReference::Controls::inCal },       { "OUTCAL", &MonoReference::Controls::outCal },
    { "GRCAL", &MonoReference::Controls::grCal },       { "OutMeter", &MonoReference::Controls::outMeter },
    { "Bias", &MonoReference::Controls::bias },         { "Boost", &MonoReference::Controls::boost },
    { "Drive", &MonoReference::Controls::drive },       { "LimPump", &MonoReference::Controls::limPump },
    { "PreFreq", &MonoReference::Controls::preFreq },   { "PreGain", &MonoReference::Controls::preGain },
    { "TransAmount", &MonoReference::Controls::transAmount }, { "Trans", &MonoReference::Controls::trans },
};

// A named signal built on demand. The test calls make once per stimulus and reuses the samples for
// every setting, so all settings see identical input.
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
          // Silence, loud, quiet, loud, faint noise: the level jumps make the gain stage both
          // clamp down and recover within one run. The lengths 2400 + 4800 + 7200 + 960 + 3840
          // make 19200 samples.
          return concat ({ constant (0.0, 2400), sine (1000.0, 0.9, 4800), sine (1000.0, 0.01, 7200),
                           sine (3000.0, 0.7, 960), noise (0.05, 3840, 5) });
      } },
    { "silence", [] { return constant (0.0, kLength); } },
    { "dc", [] { return concat ({ constant (0.3, kLength / 2), constant (-0.6, kLength / 2) }); } },
};

using Settings = std::vector<std::pair<const char*, double>>;
// One row of the settings table. The values go in once before the first block, and automation,
// when present, then overwrites the controls it names before every block, the first included.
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
          // Depends on the block index alone, so a run repeats exactly. Block 7 gives INPUT -43,
          // SLOPE 3.15, RELEASE 4.2, MIX 60 and Trans 3700. The periods 60, 23, 17, 5 and 9
          // differ, which keeps the combinations changing. MIX shares its period of 5 with
          // kBlockPattern, so each mix value stays tied to one block size, for example 80 to the
          // single-sample block.
          return Settings { { "INPUT", -50.0 + (block % 60) }, { "SLOPE", (block % 23) * 0.45 },
                            { "RELEASE", (block % 17) * 0.6 }, { "MIX", 100.0 - (block % 5) * 20 },
                            { "Trans", 200.0 + (block % 9) * 500 } };
      } },
};

// Holds both sides of the comparison and gives them the same sample rate and control values. Each
// run needs its own pair, because filter and detector state left from an earlier signal would leak
// into the next.
class ModelPair
{
public:
    ModelPair()
    {
        generated.model.init (kSampleRate);
        ref.init (kSampleRate);
    }

    // Values are applied in list order, so the last entry for a repeated label wins on both sides.
    // Controls not listed keep what they had, which lets automation change a few on top of the
    // row's fixed values.
    void apply (const Settings& settings)
    {
        for (const auto& [label, value] : settings)
        {
            generated.set (label, value);
            // The labels are C strings from different tables, so they are compared as text;
            // comparing the pointers would not be reliable.
            for (const auto& [name, member] : kControls)
                if (std::string (name) == label)
                    ref.controls.*member = value;
        }
    }

    MonoModel generated;
    MonoReference ref;
};

// A run's output samples and the output cells after each block.
struct Trace
{
    // Appending to all three together keeps them equally long, so one index means the same block
    // in each.
    void recordCells (double thresholdCell, double meterBarCell, double overloadCell)
    {
        threshold.push_back (thresholdCell);
        meterBar.push_back (meterBarCell);
        overload.push_back (overloadCell);
    }

    // Indexed differently: output by sample, the other three by block.
    std::vector<double> output, threshold, meterBar, overload;
};

// Feeds one input to both sides in identical blocks and returns the generated trace first, the
// reference second. Control changes and cell readings happen at block boundaries, so both sides
// have to be cut at the same places. An empty input yields empty traces.
std::pair<Trace, Trace> runBoth (const Setting& setting, const std::vector<double>& input)
{
    // Uneven sizes, with a single sample among them, carry state across many different boundaries.
    // One round covers 927 samples, with blocks starting at 0, 64, 65, 398 and 415.
    static constexpr int kBlockPattern[] = { 64, 1, 333, 17, 512 };
    ModelPair pair;
    pair.apply (setting.values);
    Trace generated, ref;
    // The copy supplies the non-const pointer the generated compute is given. Outputs have their
    // own buffers, so the generated side, which runs first, doesn't write its result over the
    // samples the reference reads next.
    std::vector<double> in (input), outGenerated (input.size()), outRef (input.size());
    size_t start = 0;
    for (int block = 0; start < input.size(); ++block)
    {
        // An empty std::function tests false; calling one would throw.
        if (setting.automation)
            pair.apply (setting.automation (block));
        // Cuts the last block to what is left. With 19200 samples, twenty rounds end at 18540, and
        // block 104 starts at 18955 and takes 245 samples instead of 512.
        const int count = (int) std::min<size_t> ((size_t) kBlockPattern[block % 5], input.size() - start);
        double* inPtr = in.data() + start;
        double* outPtr = outGenerated.data() + start;
        // The generated model takes an array of channel pointers, so the address of a single
        // pointer stands for one channel.
        pair.generated.model.compute (count, &inPtr, &outPtr);
        pair.ref.compute (count, inPtr, outRef.data() + start);
        start += (size_t) count;
        // Read before the next compute call, which may overwrite the cells.
        generated.recordCells (pair.generated.get ("THRESHOLD"), pair.generated.get ("METERBAR"),
                               pair.generated.get ("OVERLOAD"));
        ref.recordCells (pair.ref.threshold, pair.ref.meterBar, pair.ref.overload);
    }
    generated.output = std::move (outGenerated);
    ref.output = std::move (outRef);
    return { generated, ref };
}

// The first index where the two differ by more than the tolerance, scaled by
// `scale`; -1 when they agree throughout.
long firstDisagreement (const std::vector<double>& a, const std::vector<double>& b, double scale)
{
    // Walks the length of a, so b must be at least as long. The negated <= matters: a NaN on
    // either side makes the comparison false and is reported, where a plain > would let it pass.
    for (size_t i = 0; i < a.size(); ++i)
        if (! (std::abs (a[i] - b[i]) <= kTolerance * scale))
            return (long) i;
    return -1;
}

// Needs a valid index, so callers check for -1 first.
std::string describe (const char* what, const std::vector<double>& a, const std::vector<double>& b, long at)
{
    std::ostringstream text;
    // Seventeen significant digits tell any two distinct doubles apart; the default six would
    // print a tiny disagreement as two equal numbers.
    text.precision (17);
    text << what << " differs first at " << at << ": generated " << a[(size_t) at] << ", reference "
         << b[(size_t) at];
    return text.str();
}
} // namespace

// Crosses every stimulus with every setting. Failures are non-fatal, so one bad combination
// doesn't hide the others.
TEST (MonoReference, GeneratedModelFollowsTheReferenceArithmetic)
{
    for (const auto& stimulus : kStimuli)
    {
        const auto input = stimulus.make();
        for (const auto& setting : kSettings)
        {
            // Adds the combination to each failure reported until the end of this loop pass.
            SCOPED_TRACE (std::string (stimulus.name) + " / " + setting.name);
            const auto [generated, ref] = runBoth (setting, input);

            // Samples are compared against the run's peak so that zero crossings
            // do not demand more than the arithmetic can give; cells against
            // their own magnitude, at least 1.
            const double outputScale = std::max (peak (ref.output, 0, ref.output.size()), 1e-300);
            // For a silent reference the scale falls to 1e-300, which leaves a tolerance of about
            // 1e-312: the generated output must be practically zero as well.
            if (long at = firstDisagreement (generated.output, ref.output, outputScale); at >= 0)
                ADD_FAILURE() << describe ("output", generated.output, ref.output, at);

            // Holds references, so the traces must outlive it; they do, as both last for the whole
            // loop pass.
            struct Cell
            {
                const char* name;
                const std::vector<double>& generated;
                const std::vector<double>& ref;
            };
            for (const Cell& cell : { Cell { "THRESHOLD", generated.threshold, ref.threshold },
                                      Cell { "METERBAR", generated.meterBar, ref.meterBar },
                                      Cell { "OVERLOAD", generated.overload, ref.overload } })
            {
                // A cell peaking at 20 may differ by 2e-11, while one that stays below 1 gets the
                // plain 1e-12.
                const double scale = std::max (1.0, peak (cell.ref, 0, cell.ref.size()));
                if (long at = firstDisagreement (cell.generated, cell.ref, scale); at >= 0)
                    ADD_FAILURE() << describe (cell.name, cell.generated, cell.ref, at) << " (block index)";
            }
        }
    }
}

TEST (MonoReference, TheComparisonNoticesASlip)
{
    // A reference with one control nudged by a part in a million must be caught,
    // or the tolerance above would let real slips through.
    const auto input = sine (1000.0, 0.5, kSampleRate / 10);
    // Both sides stay at their defaults. By the levels noted at kStimuli, a 0.5 sine arrives at
    // about 0.1, ten times the threshold, so the gain stage is at work and the nudged control can
    // show.
    ModelPair pair;
    pair.ref.controls.knee *= 1.000001;
    std::vector<double> in (input), a (input.size()), b (input.size());
    double* inPtr = in.data();
    double* outPtr = a.data();
    pair.generated.model.compute ((int) input.size(), &inPtr, &outPtr);
    pair.ref.compute ((int) input.size(), in.data(), b.data());
    // Any index from 0 up means the slip was found; -1 would mean the two still agree.
    EXPECT_GE (firstDisagreement (a, b, peak (b, 0, b.size())), 0);
}
