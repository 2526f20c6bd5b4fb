// Snapshots of the whole editor in both finishes at two sizes, and with the
// menu and each dialog open, for people to look at; they land in the build tree.
#include "EditorTestSupport.h"
#include "HalvernAudioProcessorEditor.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
void writeSnapshot (juce::Component& component, const juce::String& name)
{
    const juce::File folder (HALVERN_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (snapshotOf (component), out));
}
} // namespace

TEST (Screenshots, TheEditorInBothFinishesAtTwoSizes)
{
    auto processor = makeProcessor (Layout::stereoToStereo);
    setParameter (processor->parameters, "INPUT", -5.0f);
    processAll (*processor, makeSignal<float> (2, 60 * kBlock, 0.8));

    for (const bool vintage : { false, true })
        for (const int width : { 1200, 2000 })
        {
            setParameter (processor->parameters, "MODE", vintage ? 1.0f : 0.0f);
            HalvernAudioProcessorEditor editor (*processor);
            editor.setSize (width, (int) (width * 740.0 / 3000.0));
            writeSnapshot (editor, juce::String (vintage ? "vintage-" : "modern-") + juce::String (width));
        }
}

TEST (Screenshots, TheMenuAndBothDialogs)
{
    HalvernL470Processor processor;
    processor.updateManager->handleLatestVersion ("1.0.4");
    HalvernAudioProcessorEditor editor (processor);
    editor.setSize (2000, 493);
    auto& canvas = editor.component;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    canvas.showMenu();
    writeSnapshot (editor, "menu-open");
    canvas.menu->setVisible (false);

    for (auto* dialog : std::initializer_list<juce::Component*> { canvas.aboutDialog.get(), canvas.updateDialog.get() })
    {
        dialog->setVisible (true);
        writeSnapshot (editor, dialog == canvas.aboutDialog.get() ? "about-dialog" : "update-dialog");
        dialog->setVisible (false);
    }
}
