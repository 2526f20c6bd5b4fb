// The models keep a value computed from a smoothed control and reuse it while
// the control stands still. The same sources generated without that reuse, so
// computing every such value afresh each sample, must give the same bits:
// every output sample and output cell, over the reference comparison's signals
// and settings, automated ones included, once the smoothers have come to rest
// and while they move, and across re-tuning and clearing.
#include "ComparisonStimuli.h"

#include <faust/gui/DecoratorUI.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

using namespace halvern::test;

namespace halvern::models
{
// The held-value rules on their own (HeldValueRules.dsp), compiled as the models are.
std::unique_ptr<dspFaust> createHeldValueRules();
} // namespace halvern::models

namespace
{
// The control smoothers (time constant about 23 ms) come to rest in their last
// bit within a second at this rate.
constexpr int kSettlingLength = kSampleRate * 5 / 4;

void recordCells (const OutputCells& cells, int channel, Trace& trace)
{
    trace.recordCells (*cells.at ("THRESHOLD")[(size_t) channel], *cells.at ("METERBAR")[(size_t) channel],
                       *cells.at ("OVERLOAD")[(size_t) channel]);
}

// The production model (first side) and the model without reuse (second side).
template <ModelFactory createReusing, ModelFactory createRecomputing, int Channels>
struct ReusePair
{
    static constexpr int channels = Channels;

    void apply (const Settings& settings)
    {
        for (const auto& [label, value] : settings)
        {
            reusing.map.setParamValue (label, value);
            recomputing.map.setParamValue (label, value);
        }
    }

    void compute (int count, double* const* in, double* const* reusingOut, double* const* recomputingOut)
    {
        double* inputs[] = { in[0], in[1] };
        double* first[] = { reusingOut[0], reusingOut[1] };
        double* second[] = { recomputingOut[0], recomputingOut[1] };
        reusing.model.compute (count, inputs, first);
        recomputing.model.compute (count, inputs, second);
    }

    void record (Trace* reusingTraces, Trace* recomputingTraces)
    {
        for (int c = 0; c < Channels; ++c)
        {
            recordCells (reusing.cells, c, reusingTraces[c]);
            recordCells (recomputing.cells, c, recomputingTraces[c]);
        }
    }

    // Both models alike: re-tuning, clearing, initialising.
    template <typename Operation>
    void forBoth (Operation&& operation)
    {
        operation (reusing.model);
        operation (recomputing.model);
    }

    GeneratedModel reusing { createReusing, kSampleRate };
    GeneratedModel recomputing { createRecomputing, kSampleRate };
};

using MonoReusePair = ReusePair<halvern::models::createMono, halvern::models::createMonoRecomputing, 1>;
using StereoReusePair = ReusePair<halvern::models::createStereo, halvern::models::createStereoRecomputing, 2>;

bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; }

// The first index where the two differ in any bit (-0 against +0 included); -1 when none.
long firstBitDifference (const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (! sameBits (a[i], b[i]))
            return (long) i;
    return -1;
}

void expectSameBits (const Trace& reusing, const Trace& recomputing)
{
    struct Series
    {
        const char* name;
        const std::vector<double>& reusing;
        const std::vector<double>& recomputing;
    };
    for (const Series& series : { Series { "output", reusing.output, recomputing.output },
                                  Series { "THRESHOLD", reusing.threshold, recomputing.threshold },
                                  Series { "METERBAR", reusing.meterBar, recomputing.meterBar },
                                  Series { "OVERLOAD", reusing.overload, recomputing.overload } })
        if (const long at = firstBitDifference (series.reusing, series.recomputing); at >= 0)
        {
            std::ostringstream text;
            text.precision (17);
            text << series.name << " differs first at " << at;
            if ((size_t) at < series.reusing.size() && (size_t) at < series.recomputing.size())
                text << ": with reuse " << series.reusing[(size_t) at] << ", without "
                     << series.recomputing[(size_t) at];
            ADD_FAILURE() << text.str();
        }
}

template <typename Pair>
void expectSameRun (Pair& pair, const Setting& setting, const std::vector<std::vector<double>>& inputs)
{
    Trace reusing[Pair::channels], recomputing[Pair::channels];
    runSideBySide (pair, setting, inputs, reusing, recomputing);
    for (int c = 0; c < Pair::channels; ++c)
    {
        SCOPED_TRACE ("channel " + std::to_string (c + 1));
        expectSameBits (reusing[c], recomputing[c]);
    }
}

// A settling stretch, then every stimulus in turn from the given one on.
std::vector<double> settlingThenEveryStimulus (size_t first)
{
    std::vector<std::vector<double>> parts { noise (0.3, kSettlingLength, 21) };
    for (size_t i = 0; i < kStimuli.size(); ++i)
        parts.push_back (kStimuli[(first + i) % kStimuli.size()].make());
    return concat (parts);
}

struct SliderRanges : GenericUI
{
    void addHorizontalSlider (const char* label, double*, double, double min, double max, double) override
    {
        sliders.push_back ({ label, min, max });
    }

    struct Slider
    {
        const char* label;
        double min, max;
    };
    std::vector<Slider> sliders;
};

// Every control of the model stepping between five points of its declared range,
// each after a stretch of blocks of its own length: the shortest change before
// any smoother comes to rest, the longest not within the run, so that reuse
// starts and stops at staggered times. The first point is the middle, 0 for
// Boost, TransAmount and Bias.
Setting everyControlInSteps (ModelFactory create)
{
    SliderRanges ranges;
    create()->buildUserInterface (&ranges);
    return { "every control in steps", {}, [sliders = ranges.sliders] (int block) {
                static constexpr double kPoints[] = { 0.5, 0.0, 1.0, 0.25, 0.8 };
                Settings settings;
                for (size_t i = 0; i < sliders.size(); ++i)
                {
                    const int stretch = 40 + 45 * (int) i;
                    const double point = kPoints[((size_t) (block / stretch) + i) % std::size (kPoints)];
                    settings.emplace_back (sliders[i].label, sliders[i].min + point * (sliders[i].max - sliders[i].min));
                }
                return settings;
            } };
}

// Settles the pair with the setting, then runs it through re-tuning to other
// rates and to the same rate, a clear and a new initialisation, each followed by
// a stretch of signal, comparing all the way.
template <typename Pair>
void expectAlikeThroughTheLifecycle (const Setting& setting, const std::vector<std::vector<double>>& settling,
                                     const std::vector<std::vector<double>>& stretch)
{
    Pair pair;
    expectSameRun (pair, setting, settling);
    const std::pair<const char*, void (*) (dspFaust&)> steps[] = {
        { "re-tuned to 44100", [] (dspFaust& m) { m.instanceConstants (44100); } },
        { "re-tuned to 44100 again", [] (dspFaust& m) { m.instanceConstants (44100); } },
        { "re-tuned past the highest rate", [] (dspFaust& m) { m.instanceConstants (400000); } },
        { "cleared", [] (dspFaust& m) { m.instanceClear(); } },
        { "initialised at 96000", [] (dspFaust& m) { m.init (96000); } },
    };
    for (const auto& [name, step] : steps)
    {
        SCOPED_TRACE (name);
        pair.forBoth (step);
        expectSameRun (pair, setting, stretch);
    }
}

// Trans 200 settles at 48 kHz on a value at which its smoother also stands still
// at 44.1 kHz: a kept value that depended on the rate, without the rate in its
// key, would go stale there.
const Setting kHeldColour { "colour", { { "Boost", 6 }, { "TransAmount", 20 }, { "Trans", 200 }, { "Bias", -0.4 },
                                        { "INPUT", -20 }, { "OUTPUT", -30 }, { "RELEASE", 0.5 } },
                            {} };

// Keys that stand at zero, from the first sample after a clear on: a 0 kept
// before any value was computed would be used there.
const Setting kZeroKeys { "zero keys", { { "Boost", 0 }, { "TransAmount", 0 }, { "Bias", 0 }, { "RELEASE", 0 },
                                         { "SLOPE", 0 } },
                          {} };
} // namespace

TEST (HeldValueReuse, MonoModelMatchesTheModelWithoutReuseBitForBit)
{
    const auto input = settlingThenEveryStimulus (0);
    auto settings = kSettings;
    settings.push_back (everyControlInSteps (halvern::models::createMono));
    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.name);
        MonoReusePair pair;
        expectSameRun (pair, setting, { input });
    }
}

TEST (HeldValueReuse, StereoModelMatchesTheModelWithoutReuseBitForBit)
{
    const std::vector<std::vector<double>> inputs { settlingThenEveryStimulus (0), settlingThenEveryStimulus (3) };
    auto settings = kStereoSettings;
    settings.insert (settings.end(), kSettings.begin(), kSettings.end());
    settings.push_back (everyControlInSteps (halvern::models::createStereo));
    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.name);
        StereoReusePair pair;
        expectSameRun (pair, setting, inputs);
    }
}

TEST (HeldValueReuse, RetuningAndClearingKeepTheModelsAlike)
{
    const auto settling = noise (0.3, kSettlingLength, 22);
    const auto stretch = concat ({ sine (1000.0, 0.5, 4800), noise (0.8, 4800, 23) });
    for (const Setting& setting : { kHeldColour, kZeroKeys })
    {
        SCOPED_TRACE (setting.name);
        expectAlikeThroughTheLifecycle<MonoReusePair> (setting, { settling }, { stretch });
        Setting linked = setting;
        linked.values.emplace_back ("HPF", 70);
        expectAlikeThroughTheLifecycle<StereoReusePair> (
            linked, { settling, noise (0.5, kSettlingLength, 24) },
            { stretch, concat ({ noise (0.4, 4800, 25), sine (200.0, 0.9, 4800) }) });
    }
}

// Each rule with a function it serves, the key given sample by sample: every
// output must be the function of its key however the key runs. A key of 0 on
// the first sample after an initialisation or a clear, where the kept value is
// still the cleared 0; keys standing at zero; -0 after +0 and back, which tan
// and tanh tell apart; and keys that are not finite.
TEST (HeldValueReuse, EveryRuleGivesItsFunctionOfTheKeyBitForBit)
{
    using Function = double (*) (double);
    const std::pair<const char*, Function> outputs[] = {
        { "10^x", [] (double x) { return std::pow (10.0, x); } },
        { "exp", [] (double x) { return std::exp (x); } },
        { "tan", [] (double x) { return std::tan (x); } },
        { "tanh", [] (double x) { return std::tanh (x); } },
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Longer than one vector chunk, so that the kept pair also crosses one.
    std::vector<double> keys { 0.0, 0.0, -0.0, -0.0, 0.0, 0.0, 0.5, 0.5, -0.0, -0.0, 1e-310, 1e-310, -1e-310, 0.0,
                               nan, nan, 0.0, inf, inf, -inf, -inf, 0.0, 0.0 };

    const auto rules = halvern::models::createHeldValueRules();
    const std::pair<const char*, void (*) (dspFaust&)> restarts[] = {
        { "initialised", [] (dspFaust& m) { m.init (48000); } },
        { "cleared", [] (dspFaust& m) { m.instanceClear(); } },
        { "initialised again", [] (dspFaust& m) { m.init (44100); } },
    };
    ASSERT_EQ (rules->getNumOutputs(), (int) std::size (outputs));
    for (const auto& [restart, apply] : restarts)
    {
        SCOPED_TRACE (restart);
        apply (*rules);
        std::vector<std::vector<double>> results (std::size (outputs), std::vector<double> (keys.size()));
        double* in[] = { keys.data() };
        double* out[] = { results[0].data(), results[1].data(), results[2].data(), results[3].data() };
        rules->compute ((int) keys.size(), in, out);
        for (size_t f = 0; f < std::size (outputs); ++f)
            for (size_t i = 0; i < keys.size(); ++i)
                EXPECT_TRUE (sameBits (results[f][i], outputs[f].second (keys[i])))
                    << outputs[f].first << " at " << i << " of key " << keys[i] << ": " << results[f][i];
    }
}
