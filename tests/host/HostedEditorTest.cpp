// The plug-in's editor opened, resized and closed by a host, over and over.
#include "HostedPlugin.h"

#include <atomic>
#include <thread>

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
TEST_F (HostedEditor, ModeAutomatedFromAnotherThreadWhileOpen)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);

    // Automation as a host's audio thread sends it, while the window keeps painting.
    std::atomic<bool> done { false };
    std::thread automation ([&] {
        for (int i = 0; i < 200; ++i)
            automate ("Mode", (float) (i % 2));
        done = true;
    });
    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    automation.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (parameter ("Mode").getValue(), 1.0f);
}
} // namespace
} // namespace halvern::host
