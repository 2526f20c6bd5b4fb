// What a user hears and reads: the static curve, the release times, the mix
// and the input floor, measured on the generated model alone.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace halvern::test;

namespace
{
double toDb (double gain) { return 20.0 * std::log10 (gain); }

// Piecewise-linear position on the slope and release tables.
double interpolate (const std::vector<std::pair<double, double>>& table, double x)
{
    for (size_t i = 1; i < table.size(); ++i)
        if (x <= table[i].first || i + 1 == table.size())
        {
            const auto [x0, y0] = table[i - 1];
            const auto [x1, y1] = table[i];
            return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
        }
    return table.back().second;
}

const std::vector<std::pair<double, double>> kSlopeTable { { 0, 0.002 }, { 2, 0.096 }, { 5, 0.24 },
                                                           { 6, 0.35 },  { 7, 0.65 },  { 10, 0.9 } };
const std::vector<std::pair<double, double>> kReleaseTable { { 0, 0.001 }, { 2, 0.05 }, { 5, 0.1 },
                                                             { 8, 0.8 },   { 10, 4.0 } };

// The gain curve at detector level L for the slope position.
double staticGain (double level, double slopePosition)
{
    const double ratioTerm = 1.0 - interpolate (kSlopeTable, slopePosition);
    return level > 0.01 ? (level - (level - 0.01) * ratioTerm) / (level + 0.0001) : 1.0;
}

// Calibrated so that everything after the gain stage stays in its linear range:
// the gain stage sees the input 24 dB hotter and the saturator 24 dB quieter.
constexpr double kStageGain = 15.848931924611133; // +24 dB
void setLinearAfterTheGainStage (MonoModel& m)
{
    m.set ("INCAL", 24.0);
    m.set ("Drive", -48.0);
}

// Output peak of a settled 1 kHz tone whose level at the gain stage is stageLevel.
double settledOutputPeak (double stageLevel, double slopePosition)
{
    MonoModel m;
    setLinearAfterTheGainStage (m);
    m.set ("SLOPE", slopePosition);
    const auto output = runMono (m.model, sine (1000.0, stageLevel / kStageGain, kSampleRate));
    return peak (output, output.size() - 4800, output.size());
}
} // namespace

TEST (MonoSound, SteadyStateGainReductionFollowsTheSlopeTable)
{
    for (double slopePosition : { 0.0, 2.0, 3.5, 5.0, 6.5, 7.0, 10.0 })
    {
        const double quietLevel = 0.002; // below the threshold: no reduction
        const double linearGain = settledOutputPeak (quietLevel, slopePosition) / quietLevel;
        for (double level : { 0.05, 0.2, 0.5 })
        {
            const double measured = toDb (settledOutputPeak (level, slopePosition) / (level * linearGain));
            const double expected = toDb (staticGain (level, slopePosition));
            EXPECT_NEAR (measured, expected, 0.05 + 0.02 * std::abs (expected))
                << "SLOPE " << slopePosition << ", level " << level;
        }
    }
}

TEST (MonoSound, ReleaseTimeFollowsTheReleaseTable)
{
    // A loud tone, then a quiet probe tone below the threshold; the time the
    // probe takes to come back to within 1 dB of its unreduced level grows with
    // the release table.
    const double loud = 0.5, probe = 0.002, slopePosition = 2.0;
    for (double releasePosition : { 2.0, 3.5, 5.0, 8.0, 10.0 })
    {
        const double tau = interpolate (kReleaseTable, releasePosition);
        const int probeLength = (int) (tau * 6.0 * kSampleRate) + kSampleRate / 10;

        MonoModel m;
        setLinearAfterTheGainStage (m);
        m.set ("SLOPE", slopePosition);
        m.set ("RELEASE", releasePosition);
        const int loudLength = kSampleRate / 2;
        const auto output = runMono (m.model, concat ({ sine (1000.0, loud / kStageGain, loudLength),
                                                        sine (1000.0, probe / kStageGain, probeLength) }));
        const double settledPeak = peak (output, output.size() - 480, output.size());

        // The end of the last 1 ms cycle that is still reduced by more than 1 dB
        // (the first cycles carry the loud tone's filter tails and are louder).
        size_t recovered = (size_t) loudLength;
        for (size_t cycle = (size_t) loudLength; cycle + 48 <= output.size(); cycle += 48)
            if (peak (output, cycle, cycle + 48) < settledPeak * std::pow (10.0, -1.0 / 20.0))
                recovered = cycle + 48;
        const double seconds = (double) (recovered - (size_t) loudLength) / kSampleRate;

        // The detector falls from the loud level to the level of 1 dB reduction
        // exponentially with the table's time constant; the gain smoother's own
        // 20 ms release (the default knee) trails it by about one and a half times that.
        const double g = std::pow (10.0, -1.0 / 20.0), r = 1.0 - interpolate (kSlopeTable, slopePosition);
        const double oneDbLevel = (0.01 * r - 0.0001 * g) / (g - (1.0 - r));
        const double expected = tau * std::log (loud / oneDbLevel) + 1.5 * 0.02;
        EXPECT_NEAR (seconds, expected, 0.05 * expected + 0.01) << "RELEASE " << releasePosition;
    }
}

TEST (MonoSound, MixZeroIsTheDryPathWhateverTheGainStageDoes)
{
    const auto input = sine (1000.0, 0.4, kSampleRate / 2);
    std::vector<double> first;
    for (double inputLevel : { -50.0, -30.0, 0.0 })
    {
        MonoModel m;
        m.set ("MIX", 0.0);
        m.set ("INPUT", inputLevel);
        m.set ("SLOPE", inputLevel < -40 ? 0.0 : 9.0);
        const auto output = runMono (m.model, input);
        if (first.empty())
            first = output;
        else
            EXPECT_EQ (output, first) << "INPUT " << inputLevel;
    }
    // The dry path's emphasis and transient filters undo each other: the tone
    // comes through at its own level.
    const size_t tail = first.size() - 4800;
    EXPECT_NEAR (peak (first, tail, first.size()), 0.4, 0.4 * 0.01);
}

TEST (MonoSound, InputAtItsFloorSilencesTheProcessedPath)
{
    const auto input = sine (1000.0, 0.4, kSampleRate);
    const size_t tail = input.size() - 4800;
    struct Case
    {
        double mix, expectedPeak;
    };
    for (const auto& c : { Case { 100.0, 0.0 }, Case { 40.0, 0.4 * 0.6 } })
    {
        MonoModel m;
        m.set ("INPUT", -50.0);
        m.set ("MIX", c.mix);
        const auto output = runMono (m.model, input);
        EXPECT_NEAR (peak (output, tail, output.size()), c.expectedPeak, 1e-9 + c.expectedPeak * 0.01)
            << "MIX " << c.mix;
    }
}

TEST (MonoSound, MetersAndLampsRestOnSilence)
{
    struct Case
    {
        double meter, expectedBar;
    };
    for (const auto& c : { Case { 0, 0.0 }, Case { 1, -20.0 }, Case { 2, -20.0 } })
    {
        MonoModel m;
        m.set ("METER", c.meter);
        const auto output = runMono (m.model, constant (0.0, kSampleRate * 2));
        EXPECT_EQ (peak (output, 0, output.size()), 0.0);
        EXPECT_EQ (m.get ("THRESHOLD"), 0.0);
        EXPECT_EQ (m.get ("OVERLOAD"), 0.0);
        EXPECT_NEAR (m.get ("METERBAR"), c.expectedBar, 0.01) << "METER " << c.meter;
    }
}

TEST (MonoSound, OnlyPositivePeaksOpenTheThresholdLamp)
{
    struct Case
    {
        double value;
        bool lit;
    };
    for (const auto& c : { Case { -5.0, false }, Case { 0.3, true } })
    {
        MonoModel m;
        runMono (m.model, constant (c.value, kSampleRate / 10));
        EXPECT_EQ (m.get ("THRESHOLD") > 0.5, c.lit) << c.value;
    }
}

TEST (MonoSound, OverloadLampLightsOnHotOutput)
{
    struct Case
    {
        double level, amplitude, lamp;
    };
    for (const auto& c : { Case { -40.0, 0.05, 0.0 }, Case { -10.0, 1.0, 1.0 } })
    {
        MonoModel m;
        m.set ("INPUT", c.level);
        m.set ("OUTPUT", c.level);
        runMono (m.model, sine (200.0, c.amplitude, kSampleRate / 2));
        EXPECT_EQ (m.get ("OVERLOAD"), c.lamp) << c.amplitude;
    }
}
