/*
 * Gives each preset bar test a processor and a preset panel of its own, on a data folder emptied
 * before and after. The panel works on the processor's preset manager, so the processor is made
 * first and released last. Message boxes of the label are collected as text instead of being
 * shown.
 */
#include "PresetBarFixture.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

namespace halvern::test
{
namespace
{
void clearDataFolder() { dataFolder.deleteRecursively(); }
} // namespace

PresetBarTest::PresetBarTest()
{
    // Emptied before the processor exists, so that nothing left by an earlier test can be read
    // while it starts.
    clearDataFolder();
    processor = std::make_unique<HalvernL470Processor>();
    panel = std::make_unique<QVPresetPanel> (*processor->presetManager);
    panel->setBounds (0, 0, 547, 54);
    label().showMessageBox = [this] (const juce::String& title, const juce::String& message) {
        messageBoxes.push_back (title + ": " + message);
    };
}

PresetBarTest::~PresetBarTest()
{
    panel.reset();
    processor.reset();
    // Last, so that whatever the processor writes while it is destroyed goes as well.
    clearDataFolder();
}

juce::File PresetBarTest::userFolder() { return dataFolder.getChildFile ("Presets").getChildFile ("User"); }

juce::File PresetBarTest::favouritesFile() { return dataFolder.getChildFile ("FavouritePresets.qv"); }

juce::File PresetBarTest::writeUserPreset (const juce::String& relativePath, float input)
{
    return writePresetFile (processor->parameters, userFolder().getChildFile (relativePath), "INPUT", input);
}

juce::File PresetBarTest::favourJediMasterAndMine()
{
    const auto mine = writeUserPreset ("Mine.preset");
    auto& manager = *processor->presetManager;
    manager.loadFactoryPreset (6);
    manager.addToFavourites();
    manager.loadPreset (mine);
    manager.addToFavourites();
    return mine;
}

// The qualified name is needed: inside the class, the member hides the free function of the same
// name.
void PresetBarTest::setParameter (const char* id, float value) { halvern::test::setParameter (processor->parameters, id, value); }
} // namespace halvern::test
