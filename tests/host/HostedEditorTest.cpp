// The plug-in's editor opened, resized and closed by a host, over and over.
#include "HostedPlugin.h"

namespace halvern::host
{
namespace
{
using HostedEditor = HostedPluginTest;

TEST_F (HostedEditor, OpensResizesAndClosesRepeatedly)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    for (int round = 0; round < 50; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        editor->setSize (round % 2 == 0 ? 2000 : 600, round % 2 == 0 ? 493 : 148);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_GT (editor->getWidth(), 0);
    }
}
} // namespace
} // namespace halvern::host
