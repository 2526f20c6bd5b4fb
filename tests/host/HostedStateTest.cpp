// The plug-in's state as a host stores it in a project and hands it back.
#include "HostedPlugin.h"

#include <cmath>
#include <limits>

namespace halvern::host
{
namespace
{
using HostedState = HostedPluginTest;

TEST_F (HostedState, AProjectRestoresEveryParameterIntoANewInstance)
{
    const std::pair<const char*, float> settings[] = { { "Input", 0.3f },  { "Slope", 0.77f }, { "Mismatch", 0.5f },
                                                       { "Mix", 0.25f },   { "Pad", 1.0f },    { "Mode", 1.0f },
                                                       { "Output Trim", 0.9f } };
    for (const auto& [name, value] : settings)
        automate (name, value);

    juce::MemoryBlock project;
    plugin().getStateInformation (project);
    ASSERT_GT (project.getSize(), 0u);

    auto reopened = createBuiltInstance (formatManager());
    ASSERT_NE (reopened, nullptr);
    EXPECT_NE (productParameterValues (*reopened), productParameterValues (plugin()));
    reopened->setStateInformation (project.getData(), (int) project.getSize());
    const auto restored = productParameterValues (*reopened), saved = productParameterValues (plugin());
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_NEAR (restored[i], saved[i], 1e-6f) << plugin().getParameters()[(int) i]->getName (100);
}

TEST_F (HostedState, AGarbledProjectLeavesTheInstanceAsItWas)
{
    automate ("Slope", 0.6f);
    const auto before = productParameterValues (plugin());
    juce::MemoryBlock garbage;
    juce::Random random (7);
    for (int i = 0; i < 600; ++i)
        garbage.append (&i, 1);
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) random.nextInt (256);

    plugin().setStateInformation (garbage.getData(), (int) garbage.getSize());
    EXPECT_EQ (productParameterValues (plugin()), before);
}
// A host may have left a switch or a stepped parameter between its steps; a
// restore puts each one exactly on the value it restores, also when that is
// the step the parameter already read as.
TEST_F (HostedState, ARestoreReportsSwitchesAndStepsExactlyOnTheirValues)
{
    struct Case
    {
        const char* name;
        float saved, between, expected;
    };
    const Case cases[] = {
        { "Mode", 0.0f, 0.363f, 0.0f }, { "Mode", 1.0f, 0.637f, 1.0f }, { "Mode", 0.0f, 0.9f, 0.0f },
        { "Meter", 0.0f, 0.2f, 0.0f },  { "Meter", 0.5f, 0.3f, 0.5f },  { "Pad", 1.0f, 0.9f, 1.0f },
        { "Pad", 0.5f, 0.6f, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.between));
        automate (c.name, c.saved);
        juce::MemoryBlock project;
        plugin().getStateInformation (project);
        automate (c.name, c.between);
        plugin().setStateInformation (project.getData(), (int) project.getSize());
        EXPECT_EQ (parameter (c.name).getValue(), c.expected);
    }
}

std::vector<float> valuesRestoredFrom (juce::AudioPluginFormatManager& formats, const juce::MemoryBlock& project)
{
    auto reopened = createBuiltInstance (formats);
    if (reopened == nullptr)
        return {};
    reopened->setStateInformation (project.getData(), (int) project.getSize());
    return productParameterValues (*reopened);
}

// Normalised values that are no finite number, sent to every parameter as host
// automation: the sound stays finite, and a project saved afterwards restores
// finite values. NaN leaves every parameter as it was; an infinity the
// framework's wrapper clamps to the end of the range before any parameter
// sees it.
TEST_F (HostedState, NonFiniteAutomationLeavesTheSoundAndTheProjectFinite)
{
    prepare (Precision::singlePrecision, 48000.0, 512);
    auto sound = makeSine<float> (2, 48000.0, 0.05);
    for (int i = 0; i < 10; ++i)
        plugin().getParameters()[i]->setValue (0.4f);
    processInBlocks (plugin(), sound, 512);
    juce::MemoryBlock before;
    plugin().getStateInformation (before);
    const auto beforeValues = valuesRestoredFrom (formatManager(), before);
    ASSERT_EQ (beforeValues.size(), 10u);

    const std::pair<float, std::vector<float>> cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), beforeValues },
        { std::numeric_limits<float>::infinity(), std::vector<float> (10, 1.0f) },
        { -std::numeric_limits<float>::infinity(), std::vector<float> (10, 0.0f) },
    };
    for (const auto& [bad, expected] : cases)
    {
        SCOPED_TRACE (bad);
        for (int i = 0; i < 10; ++i)
            plugin().getParameters()[i]->setValue (bad);
        sound = makeSine<float> (2, 48000.0, 0.05);
        processInBlocks (plugin(), sound, 512);
        EXPECT_TRUE (allFinite (sound));

        juce::MemoryBlock after;
        plugin().getStateInformation (after);
        EXPECT_EQ (valuesRestoredFrom (formatManager(), after), expected);
    }
}
} // namespace
} // namespace halvern::host
