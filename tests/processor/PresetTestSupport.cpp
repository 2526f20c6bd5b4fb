/*
 * Gives each preset test its own data folder, made on construction and deleted with its contents
 * on destruction, and builds managers, preset files and read-outs around the fixture's one
 * processor.
 */
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"
#include "ProcessTemporaryFolder.h"

namespace halvern::test
{
PresetManagerTest::PresetManagerTest()
    : dataFolderForTest (processTemporaryFolder()
                             .getNonexistentChildFile ("halvern-presets", ""))
{
    dataFolderForTest.createDirectory();
}

PresetManagerTest::~PresetManagerTest() { dataFolderForTest.deleteRecursively(); }

std::unique_ptr<QVPresetManager> PresetManagerTest::makeManager (const juce::File& folder)
{
    // The lambda captures this and appends to boxes, so a manager must not outlive the fixture
    // that made it.
    return std::make_unique<QVPresetManager> (
        processor.parameters, processor.presetPathValue, folder,
        [this] (const juce::String& title, const juce::String& message) { boxes.push_back ({ title, message }); });
}

juce::File PresetManagerTest::userFolder() const
{
    return dataFolderForTest.getChildFile ("Presets").getChildFile ("User");
}

juce::File PresetManagerTest::write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

juce::File PresetManagerTest::writeUserPreset (const juce::String& relativePath, const char* id, float value)
{
    return writePresetFile (processor.parameters, userFolder().getChildFile (relativePath), id, value);
}

float PresetManagerTest::parameter (const char* id) const
{
    // getRawParameterValue returns null for an unknown ID, so id must name an existing parameter;
    // the value is in the parameter's own units, not 0 to 1.
    return processor.parameters.getRawParameterValue (id)->load();
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}
} // namespace halvern::test
