// The front panel: layout per finish, the 60 ms refresh and the HPF knob on a
// mono processor.
#include "EditorTestSupport.h"
#include "HalvernComponent.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace halvern::test;

namespace
{
struct Silent : juce::ActionListener
{
    void actionListenerCallback (const juce::String&) override {}
};

void setMode (HalvernL470Processor& processor, bool vintage)
{
    processor.parameters.getParameter ("MODE")->setValueNotifyingHost (vintage ? 1.0f : 0.0f);
}
} // namespace

TEST (KnobPanel, EachFinishHasItsLayoutAndFlags)
{
    HalvernL470Processor processor;
    Silent listener;
    HalvernEditor panel (processor, listener);
    panel.setBounds (0, 0, 3000, 600);

    struct Case
    {
        bool vintage;
        juce::Rectangle<int> input, vu, attackLamp;
    };
    for (const auto& c : { Case { true, { 244, 139, 292, 274 }, { 1322, 194, 360, 154 }, { 1013, 231, 82, 73 } },
                           Case { false, { 246, 147, 270, 278 }, { 1311, 168, 387, 166 }, { 1035, 253, 40, 40 } } })
    {
        setMode (processor, c.vintage);
        snapshotOf (panel); // a paint re-reads the mode and lays the parts out again
        EXPECT_EQ (panel.inputController.getBounds(), c.input);
        EXPECT_EQ (panel.vuMeter.getBounds(), c.vu);
        EXPECT_EQ (panel.attackIndicator.getBounds(), c.attackLamp);
        EXPECT_EQ (panel.slopeController.sliderLookAndFeel.modeFlag, c.vintage);
        EXPECT_EQ (panel.vuMeter.modeFlag, c.vintage);
        EXPECT_EQ (panel.olIndicator.modeFlag, c.vintage);
    }
}

TEST (KnobPanel, ShowsTheLevelsAtOnceAndRefreshesThemEverySixtyMilliseconds)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    setParameter (processor->parameters, "INPUT", 0.0f);
    processAll (*processor, makeSignal<float> (2, 40 * kBlock, 1.0));

    Silent listener;
    HalvernEditor panel (*processor, listener);
    EXPECT_EQ (panel.attackIndicator.value, processor->getThresholdLevel());
    EXPECT_EQ (panel.vuMeter.value, processor->getMeterLevel());
    ASSERT_GT (panel.attackIndicator.value, 0.5f);

    processAll (*processor, makeSignal<float> (2, 200 * kBlock, 0.0));
    setMode (*processor, true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
    EXPECT_EQ (panel.attackIndicator.value, processor->getThresholdLevel());
    EXPECT_LT (panel.attackIndicator.value, 0.5f);
    EXPECT_EQ (panel.olIndicator.value, processor->getOverloadLevel());
    EXPECT_EQ (panel.vuMeter.value, processor->getMeterLevel());
    EXPECT_TRUE (panel.vuMeter.modeFlag); // the indicators follow the mode without a panel paint
}

TEST (KnobPanel, TheMismatchKnobSpringsBackOnlyOnAMonoProcessor)
{
    for (auto layout : { Layout::monoToMono, Layout::stereoToStereo })
    {
        auto processor = makeProcessor (layout);
        Silent listener;
        HalvernEditor panel (*processor, listener);
        dragComponent (panel.hpfController, 0.0f, -250.0f); // 40 % of a full sweep
        const float expected = layout == Layout::monoToMono ? 0.0f : 40.0f;
        EXPECT_NEAR (processor->parameters.getRawParameterValue ("HPF")->load(), expected, 0.5f);
        EXPECT_EQ (panel.hpfController.getMouseCursor(), juce::MouseCursor::NormalCursor);
    }
}

TEST (KnobPanel, ModeAutomatedFromAnotherThreadRepaintsOnTheMessageThread)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    HalvernL470Processor processor;
    HalvernComponent canvas (processor);
    canvas.setBounds (0, 0, 3000, 740);
    canvas.addToDesktop (0);
    canvas.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_EQ (canvas.editor.inputController.getWidth(), 270); // modern

    std::thread automation ([&] { setMode (processor, true); });
    automation.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (canvas.editor.inputController.getWidth(), 292); // the repaint laid out the vintage panel
}
