// The stereo model: dual mono without the link, and what the link and the
// release mismatch do to the two channels.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace halvern::test;

namespace
{
// 10^(24/20). Dividing a wanted gain-stage level by this gives the input amplitude: 0.05 at the
// stage needs about 0.00315 at the input.
constexpr double kStageGain = 15.848931924611133; // +24 dB with INCAL at 24

// Keeps everything after the gain stage in its linear range, so that output
// level ratios are gain-reduction ratios.
void setLinearAfterTheGainStage (StereoModel& m)
{
    // Both settings belong together: the first raises the level into the gain stage by 24 dB, the
    // second keeps what follows quiet enough not to bend the ratios.
    m.set ("INCAL", 24.0);
    m.set ("Drive", -48.0);
}

// For amplitude ratios, which must be positive: 0.5 gives about -6.02 dB.
double toDb (double ratio) { return 20.0 * std::log10 (ratio); }

const char* const kCells[] = { "THRESHOLD", "METERBAR", "OVERLOAD" };
} // namespace

// Compares exactly, not within a tolerance: with HPF left at its default, the two channels must
// not influence each other at all.
TEST (StereoModel, WithoutTheLinkEachChannelIsTheMonoModel)
{
    // Both signals have 24000 samples, but loud and quiet parts fall at different times, so any
    // leak between channels would show.
    const auto left = concat ({ sine (1000.0, 0.9, 9600), sine (1000.0, 0.01, 9600), noise (0.6, 4800, 8) });
    const auto right = concat ({ noise (0.2, 9600, 9), sine (90.0, 1.0, 9600), constant (0.0, 4800) });
    const std::vector<std::pair<const char*, double>> settings[] = {
        {},
        { { "Mismatch", 0.5 }, { "SLOPE", 7.5 }, { "METER", 1 } },
        { { "INPUT", -15 }, { "RELEASE", 9 }, { "LimPump", 2 }, { "METER", 2 }, { "MIX", 60 } },
    };
    for (const auto& setting : settings)
    {
        StereoModel stereo;
        MonoModel monoLeft, monoRight;
        for (const auto& [label, value] : setting)
        {
            stereo.set (label, value);
            // The mono model has no such control. Leaving it out on that side also checks that it
            // changes nothing while the link is off.
            if (std::string (label) != "Mismatch")
            {
                monoLeft.set (label, value);
                monoRight.set (label, value);
            }
        }
        // The mono runs use the same block size of 256, so the cells read afterwards cover the
        // same last block.
        const auto outputs = stereo.run (left, right, 256);
        EXPECT_EQ (outputs[0], runMono (monoLeft.model, left, 256));
        EXPECT_EQ (outputs[1], runMono (monoRight.model, right, 256));
        for (const char* label : kCells)
        {
            EXPECT_EQ (stereo.cell (label, 0), monoLeft.get (label)) << label;
            EXPECT_EQ (stereo.cell (label, 1), monoRight.get (label)) << label;
        }
    }
}

// Both models get the same settings, with a partial link so that the coupling between channels is
// covered too. The comparison is exact, so a difference in rounding already fails.
TEST (StereoModel, ProductionModelMatchesTheScalarCodeBitForBit)
{
    const auto left = concat ({ sine (1000.0, 0.9, 9600), noise (0.6, 4800, 8) });
    const auto right = concat ({ noise (0.2, 9600, 9), sine (90.0, 1.0, 4800) });
    // Odd sizes and sizes off the generator's vector chunk included.
    for (int blockSize : { 1, 17, 32, 33, 333, 512, 2048 })
    {
        // Built anew for each block size; the second argument selects the factory for the scalar
        // version.
        StereoModel production, scalar (kSampleRate, halvern::models::createStereoScalar);
        for (auto* map : { &production.map, &scalar.map })
        {
            map->setParamValue ("INPUT", -22.0);
            map->setParamValue ("HPF", 70.0);
        }
        const auto expected = scalar.run (left, right, blockSize);
        const auto outputs = production.run (left, right, blockSize);
        EXPECT_EQ (outputs[0], expected[0]) << "block " << blockSize;
        EXPECT_EQ (outputs[1], expected[1]) << "block " << blockSize;
        for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD" })
            EXPECT_EQ (production.get (label), scalar.get (label)) << label;
    }
}

TEST (StereoModel, LinkPullsAQuietChannelTowardsTheLouderChannelsReduction)
{
    // Channel 1 is reduced by about 11 dB, channel 2 sits below the threshold.
    const double loudLevel = 0.05, quietLevel = 0.002;
    const auto loud = sine (1000.0, loudLevel / kStageGain, kSampleRate);
    const auto quiet = sine (1000.0, quietLevel / kStageGain, kSampleRate);
    // Only the last 4800 samples are measured, after the gain has had time to settle.
    const size_t tail = loud.size() - 4800;

    std::vector<std::vector<double>> byLink[3];
    const double links[] = { 0.0, 50.0, 100.0 };
    for (int i = 0; i < 3; ++i)
    {
        // A fresh model per link value, so the runs differ in nothing but HPF.
        StereoModel m;
        setLinearAfterTheGainStage (m);
        m.set ("HPF", links[i]);
        byLink[i] = m.run (loud, quiet);
    }
    // The louder channel already has the larger reduction: the link leaves it alone.
    EXPECT_EQ (byLink[1][0], byLink[0][0]);
    // Exact equality holds at full link too, since the louder channel has nothing to take over
    // from the quieter one.
    EXPECT_EQ (byLink[2][0], byLink[0][0]);

    const double quietUnreduced = peak (byLink[0][1], tail, loud.size());
    // Dividing by the unreduced quiet channel's gain cancels the fixed gain of the rest of the
    // path and leaves the reduction alone.
    const double loudReduction = toDb ((peak (byLink[0][0], tail, loud.size()) / loudLevel) / (quietUnreduced / quietLevel));
    const double fullLink = toDb (peak (byLink[2][1], tail, loud.size()) / quietUnreduced);
    const double halfLink = toDb (peak (byLink[1][1], tail, loud.size()) / quietUnreduced);
    // Stops the test here if the loud channel is barely reduced, because the link checks below
    // would then pass with almost nothing to transfer.
    ASSERT_LT (loudReduction, -8.0);
    EXPECT_NEAR (fullLink, loudReduction, 0.3);
    // The link scales in decibels: if full link pulls the quiet channel down by 11 dB, half link
    // gives about 5.5 dB, not half the amplitude change.
    EXPECT_NEAR (halfLink, fullLink / 2.0, 0.1);
}

TEST (StereoModel, SignalOnOneChannelLeavesTheOtherSilentAndTheLabelsReadIt)
{
    const auto loud = sine (1000.0, 0.9, kSampleRate / 2);
    const auto silence = constant (0.0, kSampleRate / 2);
    StereoModel m;
    m.set ("HPF", 100.0);
    const auto outputs = m.run (loud, silence);

    // Full link passes on gain reduction, never signal, so a silent channel stays exactly zero.
    EXPECT_EQ (peak (outputs[1], 0, silence.size()), 0.0);
    EXPECT_GT (m.cell ("THRESHOLD", 0), 0.5);
    // A plain label reads the second channel's cell. The signal is on the first, so THRESHOLD
    // reads 0 by label although the first channel's lamp is lit.
    for (const char* label : kCells)
        EXPECT_EQ (m.get (label), m.cell (label, 1)) << label;
    EXPECT_EQ (m.get ("THRESHOLD"), 0.0);
}

// Sends the same signal to both channels, so any difference between the outputs comes from the
// mismatch.
TEST (StereoModel, MismatchDelaysTheSecondChannelsRecoveryUntilTheLinkIsFull)
{
    const int loudLength = kSampleRate / 2;
    const auto input = concat ({ sine (1000.0, 0.9, loudLength), sine (1000.0, 0.01, kSampleRate * 8) });
    // Equal to loudLength, so the scan begins at the drop and leaves out the loud part.
    const size_t settled = (size_t) kSampleRate / 2;

    struct Case
    {
        double link;
        bool differAfterTheDrop;
    };
    // No link and full link must both keep the channels together; only a partial link lets the
    // mismatch show.
    for (const auto& c : { Case { 0.0, false }, Case { 50.0, true }, Case { 100.0, false } })
    {
        StereoModel m;
        m.set ("HPF", c.link);
        m.set ("Mismatch", 0.5);
        m.set ("RELEASE", 8.0);
        const auto outputs = m.run (input, input);
        const double scale = peak (outputs[0], 0, input.size());

        double largestAfterDrop = 0.0, largestAtTheEnd = 0.0;
        for (size_t i = settled; i < input.size(); ++i)
        {
            const double difference = std::abs (outputs[0][i] - outputs[1][i]);
            // Covers the first second after the drop, while the gain is recovering.
            if (i >= (size_t) loudLength && i < (size_t) (loudLength + kSampleRate))
                largestAfterDrop = std::max (largestAfterDrop, difference);
            if (i >= input.size() - 4800)
                largestAtTheEnd = std::max (largestAtTheEnd, difference);
        }
        if (c.differAfterTheDrop)
            EXPECT_GT (largestAfterDrop, 1e-3 * scale) << "HPF " << c.link;
        else
            EXPECT_LE (largestAfterDrop, 1e-12 * scale) << "HPF " << c.link;
        // Checked in all three cases: even where the channels parted, they must have met again by
        // the end of the eight quiet seconds.
        EXPECT_LE (largestAtTheEnd, 1e-12 * scale) << "HPF " << c.link;
    }
}

TEST (StereoModel, StereoMapReachesTheStereoOnlyControls)
{
    StereoModel m;
    // Captures stderr around the two set calls, so that any complaint printed there fails the
    // test. GetCapturedStderr also ends the capture and has to follow.
    testing::internal::CaptureStderr();
    m.set ("HPF", 40.0);
    // Uses the full path where the line above uses the short label; both forms must reach their
    // control.
    m.set ("/407ModuleS/A/Release/Mismatch", 0.3);
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ (m.get ("HPF"), 40.0);
    EXPECT_EQ (m.get ("Mismatch"), 0.3);

    // Puts the controls back to their defaults, which are 0 for HPF and 0.05 for Mismatch.
    m.model.instanceResetUserInterface();
    EXPECT_EQ (m.get ("HPF"), 0.0);
    EXPECT_EQ (m.get ("Mismatch"), 0.05);
}
