// A host state from a shared project whose preset path names a FIFO or a
// device: the editor opens at once and shows the preset as modified.
#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"
#include "HangGuard.h"
#include "ModuleGlobals.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace halvern::test;

namespace
{
// Takes the processor's own state, changes the two preset properties and feeds it back in the
// binary form a host stores, so the path arrives by the same way as from a saved project.
void restoreNamingPreset (HalvernL470Processor& processor, const juce::String& path)
{
    auto state = processor.parameters.copyState();
    state.setProperty (presetNameId, "Shared", nullptr);
    state.setProperty ("presetPath", path, nullptr);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*state.createXml(), chunk);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}
} // namespace

TEST (PresetPathInTheEditor, AStateNamingAFifoOrADeviceOpensTheEditorAtOnce)
{
    // Opening a FIFO to read waits until someone opens it to write, and /dev/zero never ends, so
    // reading either as a preset would hang.
    const auto fifo = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("halvern-pipe", ".preset");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0666), 0);

    for (const auto& path : { fifo.getFullPathName(), juce::String ("/dev/zero") })
    {
        SCOPED_TRACE (path);
        HalvernL470Processor processor;
        restoreNamingPreset (processor, path);
        // Shows that the path came through the restore; otherwise the editor would open without
        // meeting it.
        ASSERT_EQ (processor.presetPathValue.toString(), path);

        // Made before the editor and destroyed after it, so the guard spans both its opening and
        // its closing.
        const HangGuard guard ("opening the editor on a state naming no preset", 20000);
        HalvernAudioProcessorEditor editor (processor);
        EXPECT_EQ (editor.component.header.presetPanel->presetLabel.getText(), "*Shared");
    }
    fifo.deleteFile();
}
