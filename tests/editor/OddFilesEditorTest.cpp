// Paths in the data folder or a shared project's host state that name a FIFO
// or a device instead of a file: the editor opens at once all the same.
#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"
#include "HangGuard.h"
#include "ModuleGlobals.h"
#include "ProcessTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace halvern::test;

namespace
{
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

TEST (OddFilesInTheEditor, AStateNamingAFifoOrADeviceOpensTheEditorAtOnce)
{
    const auto fifo = processTemporaryFolder().getNonexistentChildFile ("halvern-pipe", ".preset");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0666), 0);

    for (const auto& path : { fifo.getFullPathName(), juce::String ("/dev/zero") })
    {
        SCOPED_TRACE (path);
        HalvernL470Processor processor;
        restoreNamingPreset (processor, path);
        ASSERT_EQ (processor.presetPathValue.toString(), path);

        const HangGuard guard ("opening the editor on a state naming no preset", 20000);
        HalvernAudioProcessorEditor editor (processor);
        EXPECT_EQ (editor.component.header.presetPanel->presetLabel.getText(), "*Shared");
    }
    fifo.deleteFile();
}

// The settings file and the favourites file of the data folder, as a FIFO and
// then as a link to a device that never ends.
TEST (OddFilesInTheEditor, SettingsAndFavouritesThatAreNoFilesOpenTheEditorAtOnce)
{
    const auto settingsFile = HalvernL470Processor::settingsOptions().getDefaultFile();
    const auto favouritesFile = dataFolder.getChildFile ("FavouritePresets.qv");
    dataFolder.createDirectory();

    for (const bool asFifo : { true, false })
    {
        SCOPED_TRACE (asFifo ? "FIFOs" : "links to /dev/zero");
        for (const auto& file : { settingsFile, favouritesFile })
        {
            file.deleteFile();
            const auto path = file.getFullPathName().toStdString();
            ASSERT_EQ (asFifo ? ::mkfifo (path.c_str(), 0666) : ::symlink ("/dev/zero", path.c_str()), 0);
        }

        {
            const HangGuard guard ("opening the editor beside a settings and a favourites file that are no files", 20000);
            HalvernL470Processor processor;
            {
                HalvernAudioProcessorEditor editor (processor);
                EXPECT_EQ (editor.getWidth(), 1200);
                EXPECT_TRUE (processor.presetManager->favourites.isEmpty());
                processor.presetManager->addToFavourites();
            }
            processor.settings.saveIfNeeded();
        }
        // Neither was replaced by a file of the plug-in's.
        for (const auto& file : { settingsFile, favouritesFile })
        {
            struct stat info {};
            ASSERT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &info), 0);
            EXPECT_TRUE (asFifo ? S_ISFIFO (info.st_mode) : S_ISLNK (info.st_mode)) << file.getFullPathName();
        }
    }
    settingsFile.deleteFile();
    favouritesFile.deleteFile();
}
