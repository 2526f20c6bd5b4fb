// The footer's layout and the help-text route from a knob to its label.
#include "HalvernComponent.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

// Checks the help line at the bottom of the window in two steps. The first test builds a footer
// alone and compares its label and emblem with fixed bounds. The second drives a knob in the full
// canvas with hand-made mouse events and reads the label, so it covers the whole route from hover
// to text.
TEST (Footer, LaysOutTheHelpLineAndTheEmblem)
{
    HalvernL470Processor processor;
    QVFooter footer (processor), second (processor);
    footer.setBounds (0, 0, 3000, 60);
    EXPECT_EQ (footer.emblemView->getBounds(), juce::Rectangle<int> (2851, 2, 125, 56));
    // The label ends where the emblem begins: 24 + 2827 = 2851.
    EXPECT_EQ (footer.helpLabel->getBounds(), juce::Rectangle<int> (24, 2, 2827, 56));
    EXPECT_FLOAT_EQ (footer.helpLabel->getFont().getHeight(), 34.545456f);
    EXPECT_FLOAT_EQ (footer.helpLabel->getFont().getExtraKerningFactor(), 0.15f);
    EXPECT_EQ (footer.helpLabel->findColour (juce::Label::textColourId), juce::Colour (0xfffaf3e3));
    EXPECT_EQ (footer.helpLabel->getMinimumHorizontalScale(), 1.0f);
    EXPECT_EQ (footer.helpLabel->getFont().getTypefacePtr(), second.helpLabel->getFont().getTypefacePtr());

    // Two margins of 24 need 48 units, more than the 40 available, so both widths must stop at 0
    // and not go negative.
    footer.setBounds (0, 0, 40, 60);
    EXPECT_EQ (footer.emblemView->getWidth(), 0);
    EXPECT_EQ (footer.helpLabel->getWidth(), 0);
}

TEST (Footer, ShowsTheTextOfTheKnobUnderThePointer)
{
    HalvernL470Processor processor;
    HalvernComponent canvas (processor);
    canvas.setBounds (0, 0, 3000, 740);
    EXPECT_EQ (canvas.footer.getBounds(), juce::Rectangle<int> (0, 680, 3000, 60));

    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                         0.0f, 0.0f, &canvas.editor.mixController, &canvas.editor.mixController,
                                         juce::Time(), {}, juce::Time(), 0, false);
    canvas.editor.mixController.mouseEnter (event);
    // The text is read only after the message loop has run, which gives a posted message time to
    // arrive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (canvas.footer.helpLabel->getText(), "Mix: Blend between the original and processed signal.");
    canvas.editor.mixController.mouseExit (event);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (canvas.footer.helpLabel->getText(), "");
}
