// Snapshots of the whole editor in both finishes at two sizes, with the menu
// open, with each dialog open, and with the preset menu open, for people to
// look at; they land in the build tree.
#include "EditorTestSupport.h"
#include "HalvernAudioProcessorEditor.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
void writeSnapshot (const juce::Image& picture, const juce::String& name)
{
    const juce::File folder (HALVERN_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
}

void writeSnapshot (juce::Component& component, const juce::String& name) { writeSnapshot (snapshotOf (component), name); }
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

TEST (Screenshots, TheMenuAndEachDialogAlone)
{
    dataFolder.deleteRecursively(); // no settings: the update dialog opens as on a first run
    HalvernL470Processor processor;
    processor.updateManager->handleLatestVersion ("1.0.4"); // the menu's first row offers the update
    HalvernAudioProcessorEditor editor (processor);
    editor.setSize (2000, 493);
    auto& canvas = editor.component;
    settle();
    canvas.updateDialog->setVisible (false); // the answer opened it; it gets a picture of its own

    const std::pair<const char*, juce::Component*> overlays[] = { { "menu-open", canvas.menu.get() },
                                                                  { "about-dialog", canvas.aboutDialog.get() },
                                                                  { "update-dialog", canvas.updateDialog.get() } };
    const auto shownOverlays = [&overlays] {
        juce::StringArray shown;
        for (const auto& [name, overlay] : overlays)
            if (overlay->isVisible())
                shown.add (name);
        return shown.joinIntoString (", ");
    };

    for (const auto& [name, overlay] : overlays)
    {
        if (overlay == canvas.menu.get())
            canvas.showMenu();
        else
            overlay->setVisible (true);
        EXPECT_EQ (shownOverlays(), name);
        writeSnapshot (editor, name);
        overlay->setVisible (false);
    }
}

TEST (Screenshots, ThePresetMenuOpenUnderThePresetPanel)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "the menu opens in a window of its own";

    HalvernL470Processor processor;
    HalvernAudioProcessorEditor editor (processor);
    editor.setSize (2000, 493);
    OnScreen window (editor);
    settle();

    auto& label = editor.component.header.presetPanel->presetLabel;
    pressComponent (label, juce::ModifierKeys::leftButtonModifier);
    juce::Component* menu = nullptr;
    for (int waited = 0; waited < 2000 && menu == nullptr; waited += 10)
    {
        settle (10);
        menu = juce::Component::getCurrentlyModalComponent();
    }
    ASSERT_NE (menu, nullptr);

    // The menu is a window of its own: draw it into the editor's picture where it lies on screen.
    auto picture = snapshotOf (editor);
    {
        const auto at = menu->getScreenPosition() - editor.getScreenPosition();
        juce::Graphics g (picture);
        g.drawImageAt (snapshotOf (*menu), at.x, at.y);
    }
    juce::PopupMenu::dismissAllActiveMenus();
    settle();
    writeSnapshot (picture, "preset-menu-open");
}
