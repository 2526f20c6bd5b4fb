// The window: its size memory, its limits and the canvas layout.
#include "HalvernAudioProcessorEditor.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
// Each test starts without a settings file.
struct EditorWindow : testing::Test
{
    EditorWindow() { dataFolder.deleteRecursively(); }
    ~EditorWindow() override { dataFolder.deleteRecursively(); }

    double storedRatio() { return processor.settings.getCommonSettings (true)->getDoubleValue ("sizeRatio", -1.0); }

    HalvernL470Processor processor;
};
} // namespace

TEST_F (EditorWindow, FirstOpeningUsesTheDefaultRatio)
{
    HalvernAudioProcessorEditor editor (processor);
    EXPECT_EQ (editor.getWidth(), 1200);
    EXPECT_EQ (editor.getHeight(), 296);
    EXPECT_EQ (storedRatio(), 0.4);
    EXPECT_EQ (editor.component.getBounds(), juce::Rectangle<int> (0, 0, 3000, 740));
    EXPECT_EQ (editor.component.getTransform(), juce::AffineTransform::scale (0.4f));
}

TEST_F (EditorWindow, ResizingStoresTheRatioAndReopensAtThatSize)
{
    {
        HalvernAudioProcessorEditor editor (processor);
        editor.setSize (2000, 493);
        EXPECT_EQ (storedRatio(), 2000.0 / 3000.0);
        EXPECT_EQ (editor.component.getTransform(), juce::AffineTransform::scale (0.6666667f));
    }
    const auto stored = juce::parseXML (processor.settings.getCommonSettings (true)->getFile());
    ASSERT_NE (stored, nullptr); // written at once, not by the save timer

    HalvernAudioProcessorEditor reopened (processor);
    EXPECT_EQ (reopened.getWidth(), 2000);
    EXPECT_EQ (reopened.getHeight(), 493);
}

// Whatever width the user leaves the window at, it opens at that width again,
// at the height the constrainer gives that width, and stays there.
TEST_F (EditorWindow, EveryWidthReopensAtItselfTwiceInARow)
{
    // As the constrainer sizes a window of that width at the canvas's aspect.
    const auto heightAt = [] (int width) { return juce::roundToInt (width / (3000.0 / 740.0)); };
    juce::StringArray changed;
    for (int width = 750; width <= 2000; ++width)
    {
        {
            HalvernAudioProcessorEditor editor (processor);
            editor.setSize (width, heightAt (width));
        }
        for (int reopening = 1; reopening <= 2; ++reopening)
        {
            HalvernAudioProcessorEditor reopened (processor);
            if (reopened.getWidth() != width || reopened.getHeight() != heightAt (width))
                changed.add (juce::String (width) + " -> " + juce::String (reopened.getWidth()) + " x "
                             + juce::String (reopened.getHeight()) + " at reopening " + juce::String (reopening));
        }
    }
    EXPECT_EQ (changed.size(), 0) << changed.joinIntoString (", ").substring (0, 400);

    // As earlier versions stored it, in single precision, the ratio still
    // names the width it was stored for.
    changed.clear();
    for (int width = 750; width <= 2000; ++width)
    {
        processor.settings.getCommonSettings (true)->setValue ("sizeRatio", (double) ((float) width / 3000.0f));
        HalvernAudioProcessorEditor reopened (processor);
        if (reopened.getWidth() != width)
            changed.add (juce::String (width) + " -> " + juce::String (reopened.getWidth()));
    }
    EXPECT_EQ (changed.size(), 0) << changed.joinIntoString (", ").substring (0, 400);
}

// A hand-edited or damaged settings file: the window still opens where it
// can be seen and resized, and what it stores reads back within the limits.
TEST_F (EditorWindow, AStoredRatioOutsideTheLimitsOpensWithinThem)
{
    struct Case
    {
        const char* stored;
        int width, height;
    };
    for (const auto& c : { Case { "5", 2000, 493 }, Case { "1e300", 2000, 493 }, Case { "0.01", 750, 185 },
                           Case { "0", 750, 185 }, Case { "-1", 750, 185 }, Case { "-1e300", 750, 185 },
                           Case { "a text", 750, 185 }, Case { "nan", 1200, 296 }, Case { "inf", 1200, 296 },
                           Case { "-inf", 1200, 296 } })
    {
        SCOPED_TRACE (c.stored);
        processor.settings.getCommonSettings (true)->setValue ("sizeRatio", juce::String (c.stored));
        HalvernAudioProcessorEditor editor (processor);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_EQ (storedRatio(), c.width / 3000.0);
        EXPECT_EQ (editor.component.getTransform(), juce::AffineTransform::scale ((float) c.width / 3000.0f));
    }
}

// A host that sizes the window past the limits gets it filled, but never
// stores a ratio that the next opening could not use.
TEST_F (EditorWindow, AWindowOutsideTheLimitsStoresTheNearestRatioWithinThem)
{
    HalvernAudioProcessorEditor editor (processor);
    struct Case
    {
        int width, height;
        double stored;
    };
    for (const auto& c : { Case { 15000, 3700, 2000.0 / 3000.0 }, Case { 30, 7, 0.25 }, Case { 600, 148, 0.25 },
                           Case { 1500, 370, 0.5 } })
    {
        editor.setSize (c.width, c.height);
        EXPECT_EQ (storedRatio(), c.stored) << c.width;
        EXPECT_EQ (editor.component.getTransform(), juce::AffineTransform::scale ((float) c.width / 3000.0f));
    }
}

TEST_F (EditorWindow, TheConstrainerKeepsTheAspectWithinItsLimits)
{
    HalvernAudioProcessorEditor editor (processor);
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 3000.0 / 740.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 600);
    EXPECT_EQ (constrainer->getMinimumHeight(), 185);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2000);
    EXPECT_EQ (constrainer->getMaximumHeight(), 493);
    EXPECT_TRUE (editor.isResizable());
}

TEST_F (EditorWindow, TheCanvasPlacesThePanelBetweenHeaderAndFooter)
{
    HalvernAudioProcessorEditor editor (processor);
    auto& canvas = editor.component;
    EXPECT_EQ (canvas.editor.getBounds(), juce::Rectangle<int> (0, 80, 3000, 600));

    canvas.setBounds (0, 0, 3000, 50); // shorter than the header: nothing is left for the panel
    EXPECT_EQ (canvas.editor.getBounds(), juce::Rectangle<int> (0, 50, 3000, 0));
    canvas.setBounds (0, 0, 3000, 100);
    EXPECT_EQ (canvas.editor.getBounds(), juce::Rectangle<int> (0, 80, 3000, 0));
}

TEST_F (EditorWindow, TheProcessorOpensThisEditor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (dynamic_cast<HalvernAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (processor.hasEditor());
}
