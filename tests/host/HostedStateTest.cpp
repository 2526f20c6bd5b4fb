// The plug-in's state as a host stores it in a project and hands it back.
#include "HostedPlugin.h"

namespace halvern::host
{
namespace
{
using HostedState = HostedPluginTest;

std::vector<float> productParameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < 10; ++i)
        values.push_back (processor.getParameters()[i]->getValue());
    return values;
}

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
} // namespace
} // namespace halvern::host
