// Preset paths that name something other than a preset the user keeps: FIFOs,
// devices, links, text files a shared project points at, and a disk that fails
// a write half-way.
#include "ChildTest.h"
#include "FileKinds.h"
#include "HangGuard.h"
#include "ModuleGlobals.h"
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvern::test;

namespace
{
// The time HangGuard allows. Opening a FIFO to read can block for ever when nobody writes to it,
// and /dev/zero never comes to an end, so a wrong read would otherwise stall the whole run.
constexpr int blockingLimitMs = 20000;

// Gives -1 when the file does not parse, a value no test here expects. A file that does parse has
// to contain an element with the given ID.
double storedValue (const juce::File& preset, const char* id)
{
    const auto xml = juce::parseXML (preset);
    return xml == nullptr ? -1.0 : xml->getChildByAttribute ("id", id)->getDoubleAttribute ("value");
}
} // namespace

TEST_F (PresetManagerTest, AUserFolderHoldingAFifoAndALinkToADeviceListsOnlyItsPresets)
{
    const auto good = writeUserPreset ("Good.preset");
    makeFifo (userFolder().getChildFile ("Pipe.preset"));
    makeLink (userFolder().getChildFile ("Zero.preset"), "/dev/zero");

    // Has to stand before the manager is made, because the constructor already scans the user
    // folder.
    const HangGuard guard ("a scan of a folder with a FIFO and a link to /dev/zero", blockingLimitMs);
    const auto manager = makeManager();
    EXPECT_EQ (manager->userPresetFiles, juce::Array<juce::File> { good });
    // With a single preset in the list this can only lead to Good.preset. The one box counted
    // below belongs to the FIFO, so this step must bring none.
    manager->loadNextPreset();
    manager->loadPreset (userFolder().getChildFile ("Pipe.preset"));
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Unable to load preset");
}

// A host state restored from a shared project may name any path at all.
TEST_F (PresetManagerTest, ARestoredPresetPathNamingNoPresetIsNeverReadAsOneNorSaved)
{
    const auto text = write (dataFolderForTest.getChildFile ("notes.txt"), "my own notes, not a preset");
    const auto folder = dataFolderForTest.getChildFile ("a folder");
    folder.createDirectory();
    const auto outside = writePresetFile (processor.parameters, dataFolderForTest.getChildFile ("shared/Outside.preset"),
                                          "MIX", 10.0f);
    const auto fifo = makeFifo (dataFolderForTest.getChildFile ("Pipe.preset"));

    // A path as a host state might carry it, and whether a save may write to it. Only a file that
    // really is a preset qualifies, even when it lies outside the user folder.
    struct Case
    {
        juce::String path;
        bool savedInPlace;
    };
    const Case cases[] = {
        { text.getFullPathName(), false },
        { folder.getFullPathName(), false },
        { dataFolderForTest.getChildFile ("missing.preset").getFullPathName(), false },
        { fifo.getFullPathName(), false },
        { "/dev/zero", false },
        { outside.getFullPathName(), true },
    };
    const auto manager = makeManager();
    // The notes are compared byte for byte after all cases have run, since a save to that path
    // would replace them.
    const auto textBefore = bytesOf (text);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const HangGuard guard ("a preset path naming no preset", blockingLimitMs);
        // Differs from the 10 stored in Outside.preset, so even the real preset counts as modified
        // and a save into it shows as 55.
        setParameter (processor.parameters, "MIX", 55.0f);
        // Sets the path alone, as a restored state would, without loading anything from it.
        processor.presetPathValue = c.path;
        EXPECT_FALSE (manager->isPresetUnmodified());
        EXPECT_EQ (manager->canSavePresetInPlace(), c.savedInPlace);
        // Called for each path, whatever canSavePresetInPlace said. For the refused ones it has to
        // do nothing and also show no box, which is checked after the loop.
        manager->savePreset();
    }
    EXPECT_EQ (bytesOf (text), textBefore);
    EXPECT_TRUE (folder.isDirectory());
    // The FIFO must still be one: a save that replaced whatever stood at the path would have left
    // a regular file.
    EXPECT_TRUE (S_ISFIFO (statusOf (fifo).st_mode));
    EXPECT_FALSE (dataFolderForTest.getChildFile ("missing.preset").exists());
    EXPECT_EQ (storedValue (outside, "MIX"), 55.0);
    EXPECT_TRUE (boxes.empty());
}

// A user preset that is a link to a shared one stays a link: the scan's name
// goes into the shared file. And no preset is written twice by two scans.
TEST_F (PresetManagerTest, ScansWriteThroughLinksAndWriteEachPresetAtMostOnce)
{
    const auto shared = write (dataFolderForTest.getChildFile ("shared/Other.preset"),
                               "<Parameters presetName=\"Other\"><PARAM id=\"MIX\" value=\"5.0\"/></Parameters>");
    // The name to be stored is that of the link, Linked, and not that of the file it leads to,
    // Other.
    const auto linked = makeLink (userFolder().getChildFile ("Linked.preset"), shared.getFullPathName());
    const auto late = write (userFolder().getChildFile ("Late.preset"),
                             "<Parameters companyName=\"Quorvatone\" presetName=\"Early\"/>");
    // The name is right but is not the first attribute. This must not count as a reason to write
    // the file again.
    const auto rightButNotFirst = write (userFolder().getChildFile ("Right.preset"),
                                         "<Parameters version=\"1\" presetName=\"Right\"/>");
    // The inode number shows whether a file was written: a save that puts a new file in the place
    // of the old one gives it another number, even when the contents are the same.
    const auto inodeOfRight = statusOf (rightButNotFirst).st_ino;

    const auto manager = makeManager();
    EXPECT_TRUE (S_ISLNK (statusOf (linked).st_mode));
    EXPECT_EQ (juce::parseXML (shared)->getStringAttribute (presetNameId), "Linked");
    EXPECT_EQ (juce::parseXML (late)->getStringAttribute (presetNameId), "Late");
    // Taken after the first scan, which had to correct both names. The second scan finds nothing
    // to correct, so these numbers must stay.
    const auto afterFirstScan = std::vector { statusOf (shared).st_ino, statusOf (late).st_ino };

    manager->scanPresetFolder (manager->userPresetFolder, manager->userPresetMenu, 0);
    EXPECT_TRUE (S_ISLNK (statusOf (linked).st_mode));
    EXPECT_EQ ((std::vector { statusOf (shared).st_ino, statusOf (late).st_ino }), afterFirstScan);
    EXPECT_EQ (statusOf (rightButNotFirst).st_ino, inodeOfRight);
    EXPECT_EQ (manager->userPresetFiles.size(), 3);
}

TEST_F (PresetManagerTest, SaveAsTakesAnyNameTheFileSystemTakes)
{
    const auto manager = makeManager();
    // 243 letters and the 7 of ".preset" make 250 bytes, close to the usual limit of 255 for a
    // file name. A temporary file named by adding more than 5 bytes to this name would not fit.
    const auto file = userFolder().getChildFile (juce::String::repeatedString ("n", 243) + presetFileExtension);
    ASSERT_EQ (file.getFileName().getNumBytesAsUTF8(), 250u);
    EXPECT_EQ (manager->savePresetAs (file), QVPresetManager::SaveAsResult::saved);
    EXPECT_TRUE (boxes.empty());
    EXPECT_EQ (manager->userPresetFiles, juce::Array<juce::File> { file });
}

// Every way a preset is written, on a disk that takes a few hundred bytes of
// the write and then no more: the old files stay as they were, whole, and no
// temporary file is left behind.
TEST_F (PresetManagerTest, WritesThatFailHalfWayLeaveEveryPresetAsItWas)
{
    const auto current = writeUserPreset ("Current.preset", "MIX", 10.0f);
    // Has no presetName, so the scan in the child process tries to add one and runs into the size
    // limit.
    const auto unnamed = write (userFolder().getChildFile ("Unnamed.preset"),
                                "<Parameters version=\"2\"><PARAM id=\"MIX\" value=\"5.0\"/></Parameters>");
    // Names the preset before its bytes are recorded, so that the recorded contents are those the
    // child process finds.
    QVPresetManager::syncPresetName (current);
    const auto before = std::vector { bytesOf (current), bytesOf (unnamed) };

    // The limit and the ignored signal hold for a whole process, and lowering the hard limit
    // cannot in general be undone, so this part runs in a child. The prefix DISABLED_ keeps it out
    // of an ordinary run, and the variables tell it which files to use.
    EXPECT_EQ (runTestInChildProcess ("PresetWritesChild.DISABLED_FailPastTheSizeLimit",
                                      { { "HALVERN_DATA", pathOf (dataFolderForTest) },
                                        { "HALVERN_PRESET", pathOf (current) } }),
               0);
    EXPECT_EQ ((std::vector { bytesOf (current), bytesOf (unnamed) }), before);
    // Neither New.preset nor a leftover temporary file may appear in the folder.
    EXPECT_EQ (namesIn (userFolder()), (juce::StringArray { "Current.preset", "Unnamed.preset" }));
}

TEST (PresetWritesChild, DISABLED_FailPastTheSizeLimit)
{
    // Made before the limit is set, so that nothing the processor writes while it is constructed
    // is cut off.
    HalvernL470Processor processor;

    // Writes past the limit fail with an error instead of ending the process.
    std::signal (SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are 100 bytes per file. A write may fill a file up to there
    // and fails beyond it.
    const rlimit limit { 100, 100 };
    ASSERT_EQ (::setrlimit (RLIMIT_FSIZE, &limit), 0);

    // The scan's name sync is the first write.
    std::vector<juce::String> titles;
    QVPresetManager manager (processor.parameters, processor.presetPathValue, juce::File (childVariable ("HALVERN_DATA")),
                             [&] (const juce::String& title, const juce::String&) { titles.push_back (title); });
    // Loading only reads, so it works despite the limit, and it makes this file the one that
    // savePreset writes to.
    manager.loadPreset (juce::File (childVariable ("HALVERN_PRESET")));
    setParameter (processor.parameters, "MIX", 77.0f);
    manager.savePreset();
    EXPECT_EQ (manager.savePresetAs (manager.userPresetFolder.getChildFile ("New.preset")),
               QVPresetManager::SaveAsResult::writeFailed);
    manager.scanPresetFolder (manager.userPresetFolder, manager.userPresetMenu, 0);
    // One box for savePreset and one for savePresetAs. The names that the scans fail to store
    // bring no box, neither at construction nor in the scan just above.
    EXPECT_EQ (titles, (std::vector<juce::String> { "Unable to save preset", "Unable to save preset" }));
}
