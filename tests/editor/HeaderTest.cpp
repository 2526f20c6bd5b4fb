// The header: its layout, the update button, the painted mode switch and the
// click that flips the mode.
#include "EditorTestSupport.h"
#include "HalvernComponent.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

// Checks the bar at the top of the window on a header alone and inside the canvas. Layout is
// compared with fixed bounds, painting is read back from snapshots at chosen pixels, and clicks
// are judged by the parameter events the processor reports. The processor is the shared state:
// tests write its update status or its MODE parameter and then look at what the header shows.
TEST (Header, LaysOutLogoUpdateButtonAndModeSwitch)
{
    HalvernL470Processor processor;
    QVHeader header (processor);
    header.setBounds (0, 0, 3000, 80);
    EXPECT_EQ (header.logo->getBounds(), juce::Rectangle<int> (26, 15, 236, 58));
    EXPECT_EQ (header.modeButton->getBounds(), juce::Rectangle<int> (2396, 13, 578, 54));
    EXPECT_FALSE (header.updateButton->isVisible());

    // Status 2 comes up twice, so the button has to appear, vanish and appear again within one
    // header's life.
    for (const auto& [status, shown] : { std::pair { 2, true }, std::pair { 1, false }, std::pair { 2, true },
                                         std::pair { 0, false } })
    {
        processor.updateStatusValue = status;
        settle();
        EXPECT_EQ (header.updateButton->isVisible(), shown) << status;
        if (shown)
        {
            EXPECT_EQ (header.updateButton->getBounds(), juce::Rectangle<int> (279, 11, 41, 54));
        }
    }
}

TEST (Header, TheLogoAndTheUpdateButtonTakeTheirProportionsFromTheirPictures)
{
    HalvernL470Processor processor;
    QVHeader header (processor);
    // The pictures are swapped before setBounds, because the layout that follows takes its
    // proportions from them.
    header.logo->logoImage = juce::Image (juce::Image::ARGB, 150, 75, true);
    header.updateBadge = juce::Image (juce::Image::ARGB, 150, 75, true);
    processor.updateStatusValue = 2;
    header.setBounds (0, 0, 3000, 80);

    // Both pictures twice as wide as high: 54 * 2 + 4 and 54 * 2 * 0.6.
    EXPECT_EQ (header.logo->getBounds(), juce::Rectangle<int> (26, 15, 112, 58));
    // The button starts 17 units right of the logo: 26 + 112 + 17 = 155. Its width of 64.8 is cut
    // to 64.
    EXPECT_EQ (header.updateButton->getBounds(), juce::Rectangle<int> (155, 11, 64, 54));
}

TEST (Header, PaintsTheSwitchThumbOnTheModesSide)
{
    HalvernL470Processor processor;
    QVHeader header (processor);
    header.setBounds (0, 0, 3000, 80);
    const auto thumbColour = juce::Colour (0xffbcbcbc), barColour = juce::Colour (0xff222222);

    struct Case
    {
        float mode;
        juce::Point<int> thumb, empty;
    };
    // Each mode checks both points, so a thumb that stays put or is drawn on both sides fails.
    for (const auto& c : { Case { 0.0f, { 2697, 40 }, { 2671, 40 } }, Case { 1.0f, { 2671, 40 }, { 2697, 40 } } })
    {
        // Nothing runs between the change and the snapshot, so the paint itself has to read the
        // current mode.
        processor.parameters.getParameter ("MODE")->setValueNotifyingHost (c.mode);
        const auto drawn = snapshotOf (header);
        EXPECT_EQ (pixelAt (drawn, c.thumb.x, c.thumb.y), thumbColour) << c.mode;
        EXPECT_EQ (pixelAt (drawn, c.empty.x, c.empty.y), barColour) << c.mode;
        EXPECT_EQ (pixelAt (drawn, 100, 2), barColour);
    }
}

TEST (Header, AClickOnTheSwitchSendsOneModeGestureAndFlipsThePanel)
{
    HalvernL470Processor processor;
    HalvernComponent canvas (processor);
    canvas.setBounds (0, 0, 3000, 740);
    ParameterEventLog log;
    processor.addListener (&log);

    canvas.header.modeButton->triggerClick();
    settle();
    // The whole sequence is compared, so a missing begin or end, or a second value, fails as well.
    EXPECT_EQ (log.events.joinIntoString (", "), "begin 9, value 9 1, end 9");
    EXPECT_EQ (processor.parameters.getRawParameterValue ("MODE")->load(), 1.0f);

    // A mode set elsewhere in between: the next click still flips it.
    processor.parameters.getParameter ("MODE")->setValueNotifyingHost (0.0f);
    // Setting the mode directly is logged too, so the log is emptied to leave just the click's
    // events.
    log.events.clear();
    // The value must be 1 again: a button that went by its own last state would now send 0.
    canvas.header.modeButton->triggerClick();
    settle();
    // The log is destroyed before the processor, so it must be taken off the listener list while
    // it still exists.
    processor.removeListener (&log);
    EXPECT_EQ (log.events.joinIntoString (", "), "begin 9, value 9 1, end 9");
}

TEST (Header, SetsThePopupMenuColoursForTheEditor)
{
    HalvernL470Processor processor;
    QVHeader header (processor);
    // The default look-and-feel is one object for the whole process, so colours set there also
    // reach menus that have no look-and-feel of their own.
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff222222));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId), juce::Colour (0xffbcbcbc));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff111111));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colours::white);
}
