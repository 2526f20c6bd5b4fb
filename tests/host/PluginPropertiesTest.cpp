// What a hosted instance reports about itself: timing, MIDI, editor and the
// channel layouts it accepts.
#include "HostedPlugin.h"

namespace halvern::host
{
namespace
{
using PluginProperties = HostedPluginTest;

TEST_F (PluginProperties, HasNoLatencyAndANineSecondTailAtEveryRate)
{
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        prepare (Precision::singlePrecision, sampleRate, 512);
        EXPECT_EQ (0, plugin().getLatencySamples());
        EXPECT_DOUBLE_EQ (9.0, plugin().getTailLengthSeconds());
    }
}

TEST_F (PluginProperties, HasNoMidiButAnEditorAndProcessesDoubles)
{
    EXPECT_FALSE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());
    EXPECT_TRUE (plugin().hasEditor());
    EXPECT_TRUE (plugin().supportsDoublePrecisionProcessing());
}

TEST_F (PluginProperties, DefaultsToStereoInAndOut)
{
    EXPECT_EQ (juce::AudioChannelSet::stereo(), plugin().getChannelLayoutOfBus (true, 0));
    EXPECT_EQ (juce::AudioChannelSet::stereo(), plugin().getChannelLayoutOfBus (false, 0));
}

struct LayoutCase
{
    const char* description;
    juce::AudioChannelSet input, output;
    bool accepted;
};

void PrintTo (const LayoutCase& layoutCase, std::ostream* stream) { *stream << layoutCase.description; }

class ChannelLayouts : public HostedPluginTest, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P (ChannelLayouts, TakeMonoOrStereoInButNeverFoldStereoToMono)
{
    const auto& layoutCase = GetParam();
    const auto layout = layoutOf (layoutCase.input, layoutCase.output);
    EXPECT_EQ (layoutCase.accepted, plugin().checkBusesLayoutSupported (layout));

    EXPECT_EQ (layoutCase.accepted, setLayout (layout));
    if (layoutCase.accepted)
    {
        EXPECT_EQ (layoutCase.input.size(), plugin().getTotalNumInputChannels());
        EXPECT_EQ (layoutCase.output.size(), plugin().getTotalNumOutputChannels());
    }
}

INSTANTIATE_TEST_SUITE_P (HostedPlugin, ChannelLayouts,
                          testing::Values (LayoutCase { "MonoToMono", juce::AudioChannelSet::mono(),
                                                        juce::AudioChannelSet::mono(), true },
                                           LayoutCase { "MonoToStereo", juce::AudioChannelSet::mono(),
                                                        juce::AudioChannelSet::stereo(), true },
                                           LayoutCase { "StereoToStereo", juce::AudioChannelSet::stereo(),
                                                        juce::AudioChannelSet::stereo(), true },
                                           LayoutCase { "StereoToMono", juce::AudioChannelSet::stereo(),
                                                        juce::AudioChannelSet::mono(), false }),
                          [] (const auto& testCase) { return std::string (testCase.param.description); });
} // namespace
} // namespace halvern::host
