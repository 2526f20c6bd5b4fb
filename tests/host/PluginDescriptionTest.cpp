// What a host's plug-in scan finds in the built bundle.
#include "HostedPlugin.h"

namespace halvern::host
{
namespace
{
TEST (PluginDescription, TheBundleHoldsOneEffectWithTheProductsIdentity)
{
    juce::AudioPluginFormatManager formats;
    const auto types = findBuiltTypes (formats);
    ASSERT_EQ (1, types.size());

    const auto& description = *types.getFirst();
    EXPECT_EQ (juce::String ("QV Halvern 470 Levelwright"), description.name);
    EXPECT_EQ (juce::String ("Quorvatone"), description.manufacturerName);
    EXPECT_EQ (juce::String ("1.0.3"), description.version);
    EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (juce::String ("VST3"), description.pluginFormatName);
}
} // namespace
} // namespace halvern::host
