// The knobs: their parameters, help texts, drag, pointer and the frame they draw.
#include "EditorTestSupport.h"
#include "HalvernEditor.h"
#include "ProcessorTestSupport.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace halvern::test;

namespace
{
// Checks the knobs from three sides: the parameter they are attached to, the help text they send,
// and the picture they draw. A shared fixture owns a processor, a recorder for help texts and the
// panel, and lists each knob with its parameter and text, so that one loop can cover them all.
// Drags and hovers go in at the knob and are read back at the parameter or the recorder. Drawing
// is checked by comparing snapshot pixels with the film strip the picture is cut from.
struct Recorder : juce::ActionListener
{
    void actionListenerCallback (const juce::String& message) override { messages.add (message); }
    juce::StringArray messages;
};

// Stores parameter indices in the order the callbacks arrive. Begins and ends are kept apart from
// changes, so a test can demand exactly one gesture however many values a drag sends.
struct GestureLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changes.add (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begins.add (index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ends.add (index); }
    juce::Array<int> changes, begins, ends;
};

// The panel is given references to the processor and the recorder, so it is declared after them:
// members are built in order and destroyed in reverse, and the panel goes first.
struct Knobs : testing::Test
{
    Knobs() : panel (processor, recorder) {}

    // Holds a reference to a knob inside the fixture's panel, so a case must not outlive the
    // fixture.
    struct Case
    {
        juce::Slider& knob;
        const char* parameterId;
        const char* helpText;
    };
    std::vector<Case> cases()
    {
        return { { panel.hpfController, "HPF", "Stereo Mismatching: Progressively unlinks and unpairs the units." },
                 { panel.inputController, "INPUT", "Input" },
                 { panel.meterController, "METER", "Meter: VU metering control." },
                 { panel.mixController, "MIX", "Mix: Blend between the original and processed signal." },
                 { panel.outputController, "OUTPUT", "Output" },
                 { panel.padController, "PAD", "In-Pad: Input attenuation pad." },
                 { panel.releaseController, "RELEASE", "Release: Release time of the compressor." },
                 { panel.slopeController, "SLOPE", "Slope: Ratio control from 100:1 to 1.1:1." },
                 { panel.outTrimController, "OUTTRIM", "Output Trim" } };
    }

    HalvernL470Processor processor;
    Recorder recorder;
    HalvernEditor panel;
};
} // namespace

TEST_F (Knobs, EachFollowsItsParameterAndKnowsItsHelpText)
{
    for (auto& c : cases())
    {
        SCOPED_TRACE (c.parameterId);
        auto* parameter = processor.parameters.getParameter (c.parameterId);
        // The knob's limits and values are compared through the parameter's own range, so no
        // limits are repeated here.
        const auto range = parameter->getNormalisableRange();
        EXPECT_EQ (c.knob.getMinimum(), range.start);
        EXPECT_EQ (c.knob.getMaximum(), range.end);
        EXPECT_EQ (c.knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (c.knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (c.knob.getHelpText(), c.helpText);
        EXPECT_EQ (c.knob.getTooltip(), "");

        parameter->setValueNotifyingHost (0.5f);
        // The slider works in double and the parameter in float, hence the cast and the float
        // comparison.
        EXPECT_FLOAT_EQ ((float) c.knob.getValue(), range.convertFrom0to1 (0.5f));
        EXPECT_FLOAT_EQ ((float) c.knob.getDoubleClickReturnValue(), range.convertFrom0to1 (parameter->getDefaultValue()));
    }
}

TEST_F (Knobs, HoveringSendsTheHelpTextAndLeavingClearsIt)
{
    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                         0.0f, 0.0f, &panel.inputController, &panel.inputController,
                                         juce::Time(), {}, juce::Time(), 0, false);
    panel.inputController.mouseEnter (event);
    panel.inputController.mouseExit (event);
    // The event names the input knob as its component but is handed to the slope knob, so the text
    // must come from the knob that is entered.
    panel.slopeController.mouseEnter (event);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    // Three messages are expected. The middle one is the empty text sent on leaving, which shows
    // as nothing between the two bars.
    EXPECT_EQ (recorder.messages.joinIntoString ("|"), "Input||Slope: Ratio control from 100:1 to 1.1:1.");
}

TEST_F (Knobs, DraggingTurnsTheParameterWithAGestureAndHidesThePointer)
{
    GestureLog log;
    processor.addListener (&log);
    auto* input = processor.parameters.getParameter ("INPUT");
    input->setValueNotifyingHost (0.0f);
    // The reset to 0 above was itself logged as a change. It was no gesture, so begins and ends
    // are still empty.
    log.changes.clear();

    bool hiddenWhileHeld = false;
    // The pointer is sampled inside the callback because it is visible again by the time the drag
    // has returned.
    dragComponent (panel.inputController, 312.5f, 0.0f, [&] {
        hiddenWhileHeld = panel.inputController.getMouseCursor() == juce::MouseCursor::NoCursor;
    });
    // Taken off before the later drags, so the log holds the first gesture alone and the processor
    // keeps no pointer to it after the test.
    processor.removeListener (&log);

    EXPECT_TRUE (hiddenWhileHeld);
    EXPECT_EQ (panel.inputController.getMouseCursor(), juce::MouseCursor::NormalCursor);
    EXPECT_NEAR (input->getValue(), 0.5f, 0.002f); // half of the 625 units of a full sweep
    // A list with the single entry 0 means one begin, for the parameter with index 0.
    EXPECT_EQ (log.begins, juce::Array<int> { 0 });
    EXPECT_EQ (log.ends, juce::Array<int> { 0 });
    EXPECT_FALSE (log.changes.isEmpty());

    // Right and down by the same amount cancel out; beyond the end nothing changes.
    dragComponent (panel.inputController, 100.0f, 100.0f);
    EXPECT_NEAR (input->getValue(), 0.5f, 0.002f);
    // 1000 units up would be 1.6 full sweeps, so the value must stop at exactly 1.
    dragComponent (panel.inputController, 0.0f, -1000.0f);
    EXPECT_EQ (input->getValue(), 1.0f);
}

TEST (KnobFrames, ProportionsPickFramesAsTheStripsAreLaidOut)
{
    struct Case
    {
        float proportion;
        int frame, position;
    };
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // Past either end a knob holds its end frame; no number at all draws it at rest.
    for (const auto& c : { Case { 0.0f, 0, 0 }, Case { 0.001f, 1, 1 }, Case { 1.0f / 99.0f, 1, 1 },
                           Case { 0.5f, 50, 1 }, Case { 98.5f / 99.0f, 99, 2 }, Case { 1.0f, 99, 2 },
                           Case { -0.5f, 0, 0 }, Case { 1.5f, 99, 2 }, Case { -3e38f, 0, 0 }, Case { 3e38f, 99, 2 },
                           Case { nan, 0, 0 }, Case { infinity, 0, 0 }, Case { -infinity, 0, 0 } })
    {
        EXPECT_EQ (rotaryStripFrame (c.proportion), c.frame) << c.proportion;
        EXPECT_EQ (switchPosition (c.proportion), c.position) << c.proportion;
    }
}

namespace
{
// What a knob shows for its parameter: the value the parameter holds.
void expectKnobsShowTheirParameters (const std::vector<Knobs::Case>& cases, juce::AudioProcessorValueTreeState& state,
                                     const char* when)
{
    for (const auto& c : cases)
    {
        // Reads the parameter's present value and converts it as the knob's own units require. The
        // comparison is exact, so a knob that is merely close fails.
        const auto& parameter = *state.getParameter (c.parameterId);
        EXPECT_EQ (c.knob.getValue(), (double) parameter.convertFrom0to1 (parameter.getValue()))
            << c.parameterId << " " << when;
    }
}
} // namespace

// A host may send any float; the parameters refuse what is no finite number,
// and the knobs must go on showing what the parameters hold, drawn at once and
// after automation that arrives on another thread.
TEST_F (Knobs, ShowTheStoredValueWhenAParameterRefusesAValue)
{
    // The knobs need a size, or the snapshots below would not draw them.
    panel.setBounds (0, 0, 3000, 600);
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // Covers all the processor's parameters, including MODE, which has no knob in the list. After
    // each refused value every listed knob is checked, not just the one concerned.
    for (auto* parameter : processor.getParameters())
        for (const float refused : { std::numeric_limits<float>::quiet_NaN(), infinity, -infinity })
            for (const bool fromAnotherThread : { false, true })
            {
                const auto when = parameter->getName (20) + " at " + juce::String (refused)
                                  + (fromAnotherThread ? " from another thread" : "");
                // Puts a finite value in place before each attempt, so that no case starts from
                // what the previous one left behind.
                parameter->setValueNotifyingHost (0.637f);
                if (fromAnotherThread)
                    std::thread ([&] { parameter->setValueNotifyingHost (refused); }).join();
                else
                    parameter->setValueNotifyingHost (refused);
                // Pending updates run first and the paint follows, so the picture is drawn from
                // whatever value the knob ended up with.
                settle();
                snapshotOf (panel);
                expectKnobsShowTheirParameters (cases(), processor.parameters, when.toRawUTF8());
            }
}

namespace
{
// The knob drawn at a value in a finish must show the strip's cell at `cell`.
void expectDrawsCell (juce::Slider& knob, FilmStripLookAndFeel& lookAndFeel, bool vintage, double value,
                      const void* stripData, int stripSize, juce::Point<int> cell)
{
    lookAndFeel.modeFlag = vintage;
    // Without a notification the parameter is not told, so just the drawing is under test.
    knob.setValue (value, juce::dontSendNotification);
    const auto drawn = snapshotOf (knob);
    const auto strip = juce::ImageCache::getFromMemory (stripData, stripSize);
    const int w = knob.getWidth(), h = knob.getHeight();
    // Compares the centre, a point further left and one further up. The same offsets are used in
    // knob and strip, which works because the knob is as large as one cell and is drawn unscaled.
    for (const auto& point : { juce::Point<int> (w / 2, h / 2), juce::Point<int> (w / 3, h / 2), juce::Point<int> (w / 2, h / 3) })
        EXPECT_EQ (pixelAt (drawn, point.x, point.y).toString(),
                   pixelAt (strip, cell.x + point.x, cell.y + point.y).toString())
            << knob.getHelpText() << " at " << value << (vintage ? " vintage" : " modern");
}
} // namespace

TEST_F (Knobs, DrawTheCellOfTheirValueFromTheFinishesStrip)
{
    using namespace BinaryData;
    panel.setBounds (0, 0, 3000, 600);

    processor.parameters.getParameter ("MODE")->setValueNotifyingHost (1.0f);
    // Lays the panel out for the new mode. The knobs must have the finish's cell size before their
    // pixels can be compared with the strip.
    panel.resized();
    // The cells lie ten to a row. This value is frame 50, so column 0 and row 5, and with cells
    // 274 high y is 5 * 274 = 1370.
    expectDrawsCell (panel.inputController, panel.inputController.sliderLookAndFeel, true, -25.0,
                     knob_input_vintage_png, knob_input_vintage_pngSize, { 0, 1370 });
    // The maximum is frame 99, so column 9 and row 9: 9 * 73 = 657 and 9 * 74 = 666.
    expectDrawsCell (panel.mixController, panel.mixController.sliderLookAndFeel, true, 100.0, knob_mix_vintage_png,
                     knob_mix_vintage_pngSize, { 657, 666 });
    // Switch strips have a single column. The third position starts at 2 * 131 = 262.
    expectDrawsCell (panel.padController, panel.padController.sliderLookAndFeel, true, 0.0, switch_pad_vintage_png,
                     switch_pad_vintage_pngSize, { 0, 262 });
    expectDrawsCell (panel.meterController, panel.meterController.sliderLookAndFeel, true, 2.0,
                     switch_meter_vintage_png, switch_meter_vintage_pngSize, { 0, 268 });

    processor.parameters.getParameter ("MODE")->setValueNotifyingHost (0.0f);
    panel.resized();
    expectDrawsCell (panel.inputController, panel.inputController.sliderLookAndFeel, false, -25.0,
                     knob_input_modern_png, knob_input_modern_pngSize, { 0, 1390 });
    expectDrawsCell (panel.mixController, panel.mixController.sliderLookAndFeel, false, 100.0, knob_mix_modern_png,
                     knob_mix_modern_pngSize, { 558, 558 });
    // The modern meter strip has its last two cells in the other order: value 1 is found at 2 *
    // 158 = 316 and value 2 at 158. In the vintage strip value 2 is at 2 * 134 = 268, the third
    // cell.
    expectDrawsCell (panel.meterController, panel.meterController.sliderLookAndFeel, false, 1.0,
                     switch_meter_modern_png, switch_meter_modern_pngSize, { 0, 316 });
    expectDrawsCell (panel.meterController, panel.meterController.sliderLookAndFeel, false, 2.0,
                     switch_meter_modern_png, switch_meter_modern_pngSize, { 0, 158 });
    expectDrawsCell (panel.hpfController, panel.hpfController.sliderLookAndFeel, false, 0.0, knob_hpf_modern_png,
                     knob_hpf_modern_pngSize, { 0, 0 });
}
