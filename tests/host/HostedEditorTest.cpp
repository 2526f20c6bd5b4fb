// The plug-in's editor opened, resized and closed by a host, over and over.
#include "HostedPlugin.h"

#include <atomic>
#include <limits>
#include <thread>

namespace halvern::host
{
namespace
{
struct HostedEditor : HostedPluginTest
{
    // The editor in a window of its own, as a host shows it; null when the
    // plug-in gives none.
    std::unique_ptr<juce::AudioProcessorEditor> openEditor()
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
        if (editor != nullptr)
        {
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);
        }
        return editor;
    }
};

TEST_F (HostedEditor, OpensResizesAndClosesRepeatedly)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    for (int round = 0; round < 50; ++round)
    {
        const auto editor = openEditor();
        ASSERT_NE (editor, nullptr) << "round " << round;
        editor->setSize (round % 2 == 0 ? 2000 : 600, round % 2 == 0 ? 493 : 148);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_GT (editor->getWidth(), 0);
    }
}
TEST_F (HostedEditor, ModeAutomatedFromAnotherThreadWhileOpen)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    const auto editor = openEditor();
    ASSERT_NE (editor, nullptr);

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

// A host may automate any float, NaN and the infinities included. The open
// editor, painting its knobs meanwhile, must not take up what the parameters
// refuse. The wrapper holds an infinity to the end of the range before the
// parameter sees it; NaN reaches the parameter, which keeps its value.
TEST_F (HostedEditor, NonFiniteAutomationWhileOpenLeavesEveryParameterAsItWas)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    const auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    prepare (Precision::singlePrecision, 48000.0, 512);
    const auto automateAll = [&] (float value) {
        for (int i = 0; i < 10; ++i)
            plugin().getParameters()[i]->setValue (value);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        auto block = makeSine<float> (2, 48000.0, 512.0 / 48000.0);
        processInBlocks (plugin(), block, 512);
        EXPECT_TRUE (allFinite (block)) << value;
        editor->repaint();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    };
    const auto restoredState = [&] {
        juce::MemoryBlock state;
        plugin().getStateInformation (state);
        auto restored = createBuiltInstance (formatManager());
        restored->setStateInformation (state.getData(), (int) state.getSize());
        return productParameterValues (*restored);
    };

    automateAll (0.637f);
    const auto before = restoredState();
    automateAll (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (restoredState(), before);

    automateAll (std::numeric_limits<float>::infinity());
    automateAll (-std::numeric_limits<float>::infinity());
}
} // namespace
} // namespace halvern::host
