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
// Checks how the front panel follows the processor, in layout, level displays and knob behaviour.
// Tests build a panel on a processor, change a parameter or run audio through it, and then let a
// paint or the message loop bring the panel up to date. Which of the two is used matters: a
// snapshot forces a paint at once, while running the loop shows what happens unaided. Panels built
// without a canvas still need a listener for help texts, and an empty one serves.
struct Silent : juce::ActionListener
{
    void actionListenerCallback (const juce::String&) override {}
};

// MODE is a float parameter: 1 is the vintage finish and 0 the modern one.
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

    struct Row
    {
        const char* part;
        juce::Component& child;
        juce::Rectangle<int> vintage, modern;
    };
    // The trim knob has the same bounds in both finishes; the other parts move or change size.
    const Row table[] = {
        { "hpf", panel.hpfController, { 1017, 376, 73, 74 }, { 1023, 381, 62, 62 } },
        { "input", panel.inputController, { 244, 139, 292, 274 }, { 246, 147, 270, 278 } },
        { "meter", panel.meterController, { 2121, 111, 122, 134 }, { 2145, 111, 115, 158 } },
        { "mix", panel.mixController, { 1910, 376, 73, 74 }, { 1918, 381, 62, 62 } },
        { "output", panel.outputController, { 2464, 139, 292, 270 }, { 2491, 147, 267, 278 } },
        { "pad", panel.padController, { 2121, 320, 122, 131 }, { 2145, 321, 115, 150 } },
        { "release", panel.releaseController, { 734, 319, 161, 135 }, { 739, 322, 140, 155 } },
        { "slope", panel.slopeController, { 734, 106, 161, 141 }, { 739, 110, 140, 153 } },
        { "outTrim", panel.outTrimController, { 2778, 373, 43, 44 }, { 2778, 373, 43, 44 } },
        { "attack", panel.attackIndicator, { 1013, 231, 82, 73 }, { 1035, 253, 40, 40 } },
        { "overload", panel.olIndicator, { 1928, 254, 38, 38 }, { 1927, 252, 40, 40 } },
        { "vu", panel.vuMeter, { 1322, 194, 360, 154 }, { 1311, 168, 387, 166 } },
    };

    // A new processor starts in the modern finish, so taking vintage first makes both passes a
    // real change of layout.
    for (const bool vintage : { true, false })
    {
        SCOPED_TRACE (vintage ? "vintage" : "modern");
        setMode (processor, vintage);
        snapshotOf (panel); // a paint re-reads the mode and lays the parts out again
        for (const auto& row : table)
            EXPECT_EQ (row.child.getBounds(), vintage ? row.vintage : row.modern) << row.part;
        EXPECT_EQ (panel.slopeController.sliderLookAndFeel.modeFlag, vintage);
        EXPECT_EQ (panel.vuMeter.modeFlag, vintage);
        EXPECT_EQ (panel.olIndicator.modeFlag, vintage);
    }
}

TEST (KnobPanel, ShowsTheLevelsAtOnceAndRefreshesThemEverySixtyMilliseconds)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    setParameter (processor->parameters, "INPUT", 0.0f);
    processAll (*processor, makeSignal<float> (2, 40 * kBlock, 1.0));

    Silent listener;
    HalvernEditor panel (*processor, listener);
    // No message has run since the panel was built, so these values can only come from its
    // construction.
    EXPECT_EQ (panel.attackIndicator.value, processor->getThresholdLevel());
    EXPECT_EQ (panel.vuMeter.value, processor->getMeterLevel());
    // The level has to start above 0.5, or the fall below 0.5 checked later would prove nothing.
    ASSERT_GT (panel.attackIndicator.value, 0.5f);

    processAll (*processor, makeSignal<float> (2, 200 * kBlock, 0.0));
    setMode (*processor, true);
    // 150 ms leaves room for two refreshes of 60 ms.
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
        // Upward is negative y and raises the value: 250 of the 625 units of a full sweep are 0.4,
        // which gives 40 on this knob.
        dragComponent (panel.hpfController, 0.0f, -250.0f); // 40 % of a full sweep
        // On the mono processor the same drag must end at 0 again.
        const float expected = layout == Layout::monoToMono ? 0.0f : 40.0f;
        EXPECT_NEAR (processor->parameters.getRawParameterValue ("HPF")->load(), expected, 0.5f);
        EXPECT_EQ (panel.hpfController.getMouseCursor(), juce::MouseCursor::NormalCursor);
    }
}

TEST (KnobPanel, ModeAutomatedFromAnotherThreadRepaintsOnTheMessageThread)
{
    // The test relies on the window being painted by the system, so without a display it is
    // skipped and not failed.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";

    HalvernL470Processor processor;
    HalvernComponent canvas (processor);
    canvas.setBounds (0, 0, 3000, 740);
    canvas.addToDesktop (0);
    canvas.setVisible (true);
    // Lets the new window settle in its first finish, so that the later width shows a change.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_EQ (canvas.editor.inputController.getWidth(), 270); // modern

    std::thread automation ([&] { setMode (processor, true); });
    // The message thread is blocked here until the change is done, so a parameter change that
    // waited for the message thread would hang. The panel cannot react before the loop runs again.
    automation.join();
    // No snapshot is taken here: the repaint has to be requested by the mode change itself.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (canvas.editor.inputController.getWidth(), 292); // the repaint laid out the vintage panel
}
