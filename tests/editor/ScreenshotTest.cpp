// Snapshots of the whole editor in both finishes at two sizes, for people to
// look at; they land in the build tree.
#include "EditorTestSupport.h"
#include "HalvernAudioProcessorEditor.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

TEST (Screenshots, TheEditorInBothFinishesAtTwoSizes)
{
    const juce::File folder (HALVERN_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    auto processor = makeProcessor (Layout::stereoToStereo);
    setParameter (processor->parameters, "INPUT", -5.0f);
    processAll (*processor, makeSignal<float> (2, 60 * kBlock, 0.8));

    for (const bool vintage : { false, true })
        for (const int width : { 1200, 2000 })
        {
            setParameter (processor->parameters, "MODE", vintage ? 1.0f : 0.0f);
            HalvernAudioProcessorEditor editor (*processor);
            editor.setSize (width, (int) (width * 740.0 / 3000.0));
            const auto file = folder.getChildFile (juce::String (vintage ? "vintage-" : "modern-") + juce::String (width)
                                                   + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (snapshotOf (editor), out));
        }
}
