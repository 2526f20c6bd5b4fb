// The preset manager on temporary data folders: the user folder, its scan,
// loading and saving, copies, and the host state's name binding.
#include "HangGuard.h"
#include "ModuleGlobals.h"
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"

#include <chrono>
#include <utility>
#include <vector>

using namespace halvern::test;

namespace
{
// Gives paths relative to the folder, such as "sub/d.preset", so that the expected lists do not
// depend on where the temporary folder lies.
juce::StringArray namesOf (const juce::Array<juce::File>& files, const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : files)
        names.add (file.getRelativePathFrom (folder));
    return names;
}
} // namespace

TEST_F (PresetManagerTest, CreatesTheUserFolderOrSaysWhyNot)
{
    const auto manager = makeManager();
    EXPECT_TRUE (userFolder().isDirectory());
    EXPECT_TRUE (boxes.empty());

    // A data folder below a plain file cannot be made.
    const auto blocker = write (dataFolderForTest.getChildFile ("blocker"), "x");
    // A plain file can have no children, so creating the folder fails whatever rights the test
    // runs with.
    const auto impossible = makeManager (blocker.getChildFile ("data"));
    ASSERT_EQ (boxes.size(), 1u);
    // Puts together the same path as the manager, because the message has to name the user folder
    // itself and not the data folder.
    const auto folder = blocker.getChildFile ("data").getChildFile ("Presets").getChildFile ("User");
    EXPECT_EQ (boxes[0].title, "Unable to create preset directory");
    EXPECT_EQ (boxes[0].message, "Unable to create preset directory in the following location: \""
                                     + folder.getFullPathName() + "\" - please make sure the specified location is valid.");
    EXPECT_TRUE (impossible->userPresetFiles.isEmpty());
}

// Without a home folder there is no data folder; nothing may then land at
// the file system's root, where a host running as root could write.
TEST_F (PresetManagerTest, NoDataFolderPutsNothingAtTheRoot)
{
    const juce::File root ("/");
    // The machine may have such a folder already, so the test asks that nothing changes rather
    // than that nothing is there.
    const bool presetsWereThere = root.getChildFile ("Presets").exists();
    // An empty File stands for the missing data folder. Both calls that follow would write into it
    // if there were one.
    const auto manager = makeManager (juce::File());
    manager->addToFavourites();
    manager->savePresetAs (manager->userPresetFolder.getChildFile ("New.preset"));

    // Names below an empty path must not turn into "/Presets/User". The user folder's path has to
    // stay empty.
    EXPECT_EQ (manager->userPresetFolder.getFullPathName(), "");
    ASSERT_FALSE (boxes.empty());
    EXPECT_EQ (boxes[0].title, "Unable to create preset directory");
    EXPECT_EQ (root.getChildFile ("Presets").exists(), presetsWereThere);
    EXPECT_FALSE (root.getChildFile ("FavouritePresets.qv").exists());
}

// Something does exist at the path, so no box appears, but the plain file is not replaced by a
// folder either.
TEST_F (PresetManagerTest, AFileWhereTheFolderBelongsIsLeftAlone)
{
    const auto file = write (userFolder(), "not a folder");
    const auto manager = makeManager();
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (boxes.empty());
}

TEST_F (PresetManagerTest, ScanListsPresetsInPathOrderWithIdsRunningAcrossSubMenus)
{
    // c.PRESET and x.txt have to be left out, since the extension counts with its case. A hidden
    // file is listed, and the order ignores case: a comes before B.
    for (const auto* name : { "a.preset", "B.preset", "c.PRESET", "x.txt", ".hidden.preset", "sub/d.preset" })
        writeUserPreset (name);
    userFolder().getChildFile ("empty").createDirectory();

    const auto manager = makeManager();
    EXPECT_EQ (namesOf (manager->userPresetFiles, userFolder()),
               (juce::StringArray { ".hidden.preset", "a.preset", "B.preset", "sub/d.preset" }));
    // The IDs of user presets begin at 35 and go up by one in the order of the list, straight on
    // into the sub-menus. The sub-menus themselves have ID 0.
    EXPECT_EQ (entriesOf (manager->userPresetMenu),
               (std::vector<MenuEntry> { { ".hidden", 35 }, { "a", 36 }, { "B", 37 }, { "empty/", 0, false }, { "sub/", 0 },
                                         { "sub/d", 38 } }));

    // Rescanning starts afresh.
    userFolder().getChildFile ("a.preset").deleteFile();
    // The scan returns one more than the number of presets it has listed when started from 0, here
    // 3 + 1. Presets added to the old list instead of a new one would give a larger number.
    EXPECT_EQ (manager->scanPresetFolder (manager->userPresetFolder, manager->userPresetMenu, 0), 4);
    EXPECT_EQ (manager->userPresetFiles.size(), 3);
}

namespace
{
// A limit for a scan that never ends, not a measure of speed. The scans of large folders below
// need room on a slow disk.
constexpr int scanLimitMs = 60000;

// One arrangement of folders and links, with the presets a scan has to find in it.
struct LinkCase
{
    const char* name;
    // Paths relative to the user folder.
    std::vector<const char*> presets;
    // Each link's path, then its target as the link holds it.
    std::vector<std::pair<const char*, const char*>> links;
    // The expected presets in list order, each under the path by which the scan reaches it.
    std::vector<const char*> listed;
};

// GoogleTest finds this function through the type's namespace and prints the case's name. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo (const LinkCase& c, std::ostream* out) { *out << c.name; }

// In the first case a/x leads to b and b/y leads back to a, so a path such as a/x/y/x can go on
// for ever. With two links on each side the number of paths also doubles at every step, so a mere
// limit on depth would not end the scan in reasonable time, and it would list presets again and
// again.
const LinkCase linkCases[] = {
    { "TwoLinksEachWay", { "a/pa.preset", "b/pb.preset" },
      { { "a/x", "../b" }, { "a/x2", "../b" }, { "b/y", "../a" }, { "b/y2", "../a" } },
      { "a/pa.preset", "b/pb.preset" } },
    { "LinksToAncestors", { "q.preset", "sub/p.preset" }, { { "sub/up", ".." }, { "sub/deeper/top", "../../.." } },
      { "q.preset", "sub/p.preset" } },
    { "LinksToThemselves", { "d/p.preset" }, { { "loop", "loop" }, { "d/here", "." } }, { "d/p.preset" } },
    { "DanglingLinks", { "p.preset" }, { { "gone", "missing" }, { "gone.preset", "missing.preset" } },
      { "p.preset" } },
    // The presets are listed where they lie, whatever the link's name.
    { "LinkToASiblingHoldingPresets", { "b/p1.preset", "b/p2.preset" }, { { "a", "b" } },
      { "b/p1.preset", "b/p2.preset" } },
    // A folder outside the tree is listed through the first link to it.
    { "LinksOutOfTheTree", { "../../Elsewhere/e.preset" },
      { { "ext", "../../Elsewhere" }, { "ext2", "../../Elsewhere" }, { "../../Elsewhere/back", "../Presets/User" } },
      { "ext/e.preset" } },
};

// Joins the folders and helpers of the fixture with a link case as the parameter.
class FolderLinks : public PresetManagerTest, public testing::WithParamInterface<LinkCase>
{
};
} // namespace

TEST_P (FolderLinks, ScanEndsAndListsEachPresetOnce)
{
    const auto& c = GetParam();
    // The presets come first, while no link exists yet, so each file is created at its plain path
    // and not through a link.
    for (const auto* preset : c.presets)
        writeUserPreset (preset);
    for (const auto& [path, target] : c.links)
    {
        const auto link = userFolder().getChildFile (path);
        // A link may lie in a folder that holds no preset, such as sub/deeper, and that folder has
        // to exist before the link can be made.
        link.getParentDirectory().createDirectory();
        // The target is passed as text and stays relative, so it is resolved from the folder the
        // link lies in. An existing file would not be overwritten.
        ASSERT_TRUE (juce::File::createSymbolicLink (link, target, false)) << path;
    }

    // Starts before the manager, whose constructor runs the first scan.
    const HangGuard guard (c.name, scanLimitMs);
    const auto manager = makeManager();
    const juce::StringArray listed (c.listed.data(), (int) c.listed.size());
    EXPECT_EQ (namesOf (manager->userPresetFiles, userFolder()), listed);
    // The second scan must not depend on what the first one visited: it lists the same number of
    // presets, and the result is one more than that.
    EXPECT_EQ (manager->scanPresetFolder (manager->userPresetFolder, manager->userPresetMenu, 0), listed.size() + 1);
}

// The case's name becomes the end of the test's name, as in FolderLinks/LinksToThemselves.
// GoogleTest needs these names to be unique and made of letters and digits, so a new case may have
// no spaces in its name.
INSTANTIATE_TEST_SUITE_P (Scan, FolderLinks, testing::ValuesIn (linkCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (PresetManagerTest, ScanStopsAtItsBoundOfEntries)
{
    // Two folders of empty files: presets by name, with no name to synchronise.
    const int half = QVPresetManager::maximumScannedEntries / 2;
    for (const auto* folder : { "a", "b" })
    {
        userFolder().getChildFile (folder).createDirectory();
        for (int i = 0; i < half; ++i)
            userFolder().getChildFile (folder).getChildFile ("p" + juce::String (i) + ".preset").create();
    }

    const HangGuard guard ("a scan of a large folder", scanLimitMs);
    const auto started = std::chrono::steady_clock::now();
    const auto manager = makeManager();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    // The time is only printed. What fails the test is the guard's limit, so a slow machine does
    // not.
    std::printf ("a scan of %d entries took %.0f ms\n", QVPresetManager::maximumScannedEntries, took.count());

    // Both folders count against the bound, and every entry of a comes first.
    EXPECT_EQ (manager->userPresetFiles.size(), QVPresetManager::maximumScannedEntries - 2);
    // The last preset that can come from a. If the scan had moved on to b before finishing a, this
    // place would hold a preset of b.
    EXPECT_EQ (manager->userPresetFiles[half - 1].getParentDirectory().getFileName(), "a");
}

// A link out of the tree to a folder as large as the bound, listed first, and
// presets of the user's own after it, one in a folder listed after the link.
TEST_F (PresetManagerTest, LinksOutOfTheTreeLeaveTheUsersOwnPresetsListed)
{
    const auto elsewhere = dataFolderForTest.getChildFile ("Elsewhere");
    elsewhere.createDirectory();
    // Ten more files than the bound allows, so the folder behind the link has to be cut short.
    for (int i = 0; i < QVPresetManager::maximumScannedEntries + 10; ++i)
        elsewhere.getChildFile ("e" + juce::String (i) + ".preset").create();
    userFolder().createDirectory();
    // The name sorts before b.preset and c, so the scan meets the link first. If there were one
    // common bound, nothing would be left for the user's own presets.
    ASSERT_TRUE (juce::File::createSymbolicLink (userFolder().getChildFile ("a link"), "../../Elsewhere", false));
    writeUserPreset ("b.preset");
    writeUserPreset ("c/d.preset");

    const HangGuard guard ("a scan through a link to a large folder", scanLimitMs);
    const auto manager = makeManager();
    const auto names = namesOf (manager->userPresetFiles, userFolder());
    EXPECT_TRUE (names.contains ("b.preset"));
    EXPECT_TRUE (names.contains ("c/d.preset"));
    // What the link leads to has a bound of its own.
    EXPECT_EQ (names.size(), QVPresetManager::maximumScannedEntries + 2);
}

TEST_F (PresetManagerTest, ScanNamesEachPresetAfterItsFile)
{
    const auto warm = write (userFolder().getChildFile ("Warm.preset"),
                             "<Parameters presetName=\"Cold\" version=\"1\"><PARAM id=\"MIX\" value=\"5.0\"/></Parameters>");
    // The odd spacing and the single quotes would not survive parsing and writing again, so
    // unchanged bytes prove that a preset with the right name is not written at all.
    const auto same = write (userFolder().getChildFile ("Same.preset"),
                             "<Parameters   presetName='Same' ><!-- kept --></Parameters>");
    // The root is not Parameters, so the wrong name in it is none of the scan's business.
    const auto foreign = write (userFolder().getChildFile ("Foreign.preset"), "<Other presetName=\"X\"/>");
    // This is an initializer list, which has no index operator. That is why the two contents are
    // reached through begin() below.
    const auto untouched = { bytesOf (same), bytesOf (foreign) };

    const auto manager = makeManager();
    const auto xml = juce::parseXML (warm);
    ASSERT_NE (xml, nullptr);
    // The name is replaced where it stood, as the first attribute, and the version and the PARAM
    // of the file stay as they were.
    EXPECT_EQ (xml->getAttributeValue (0), "Warm");
    EXPECT_EQ (xml->getStringAttribute ("version"), "1");
    EXPECT_EQ (xml->getChildByAttribute ("id", "MIX")->getDoubleAttribute ("value"), 5.0);
    EXPECT_EQ (bytesOf (same), *untouched.begin());
    EXPECT_EQ (bytesOf (foreign), *(untouched.begin() + 1));

    // A root whose first attribute is not the name gets it appended.
    const auto unnamed = write (userFolder().getChildFile ("Unnamed.preset"), "<Parameters version=\"2\"/>");
    // Called directly, because the file was written after the scan in the constructor.
    QVPresetManager::syncPresetName (unnamed);
    const auto renamed = juce::parseXML (unnamed);
    EXPECT_EQ (renamed->getAttributeName (1), "presetName");
    EXPECT_EQ (renamed->getAttributeValue (1), "Unnamed");
}

TEST_F (PresetManagerTest, LoadingAPresetFileOutsideTheUserFolder)
{
    const auto manager = makeManager();
    // Both the stored name and the stored path are wrong on purpose: the file's own name and its
    // real location have to win over them.
    const auto file = write (dataFolderForTest.getChildFile ("elsewhere/Bright.preset"),
                             "<Parameters presetName=\"Dull\" presetPath=\"/x\"><PARAM id=\"MIX\" value=\"42.0\"/>"
                             "<PARAM id=\"MODE\" value=\"1.0\"/></Parameters>");
    // The file has no SLOPE, so this value has to live through the load.
    setParameter (processor.parameters, "SLOPE", 7.0f);

    manager->loadPreset (file);
    EXPECT_FLOAT_EQ (parameter ("MIX"), 42.0f);
    EXPECT_FLOAT_EQ (parameter ("MODE"), 1.0f);
    EXPECT_FLOAT_EQ (parameter ("SLOPE"), 7.0f) << "a parameter the file omits keeps its value";
    EXPECT_EQ (presetPath(), file.getFullPathName());
    EXPECT_EQ (manager->currentPresetName.toString(), "Bright");
    EXPECT_EQ (processor.parameters.state[presetNameId].toString(), "Bright");
    // The path is kept outside the parameter tree, so the one stored in the file must not slip
    // into the tree as a property.
    EXPECT_FALSE (processor.parameters.state.hasProperty ("presetPath"));
    // Loading a file does not put it into the user list. Only a scan of the user folder does that.
    EXPECT_TRUE (manager->userPresetFiles.isEmpty());
    EXPECT_TRUE (boxes.empty());
}

TEST_F (PresetManagerTest, LoadingWhatIsNoPresetChangesNothingAndSaysSo)
{
    const auto manager = makeManager();
    // Gives the state, the path and the name Clean Pickin something that a failed load could
    // damage.
    manager->loadFactoryPreset (3);
    const auto before = processor.parameters.copyState().toXmlString();
    const auto pathBefore = presetPath();

    // An empty path, a missing file, a folder, a text that is no XML, and XML with another root.
    // All of them have to end in the same message, with nothing between the quotes for the empty
    // path.
    const juce::File targets[] = {
        {},
        dataFolderForTest.getChildFile ("missing.preset"),
        userFolder(),
        write (dataFolderForTest.getChildFile ("text.preset"), "not xml at all"),
        write (dataFolderForTest.getChildFile ("other.preset"), "<Settings><PARAM id=\"MIX\" value=\"1.0\"/></Settings>"),
    };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        // Emptied so that the one box found below is from this target.
        boxes.clear();
        manager->loadPreset (target);
        ASSERT_EQ (boxes.size(), 1u);
        EXPECT_EQ (boxes[0].title, "Unable to load preset");
        EXPECT_EQ (boxes[0].message, "Unable to load the following preset: \"" + target.getFullPathName()
                                         + "\" - please make sure the preset file exists on your disk.");
        EXPECT_EQ (processor.parameters.copyState().toXmlString(), before);
        EXPECT_EQ (presetPath(), pathBefore);
        EXPECT_EQ (manager->currentPresetName.toString(), "Clean Pickin");
    }
}

TEST_F (PresetManagerTest, ARootTagDifferingOnlyInCaseIsAPreset)
{
    const auto manager = makeManager();
    manager->loadPreset (write (dataFolderForTest.getChildFile ("lower.preset"),
                                "<parameters><PARAM id=\"MIX\" value=\"12.0\"/></parameters>"));
    EXPECT_FLOAT_EQ (parameter ("MIX"), 12.0f);
    // The tree keeps its own spelling of the type and does not take over the lower-case one of the
    // file, so later saves still write Parameters.
    EXPECT_EQ (processor.parameters.state.getType().toString(), "Parameters");
    EXPECT_TRUE (boxes.empty());
}

TEST_F (PresetManagerTest, LoadingFactoryPresets)
{
    const auto manager = makeManager();
    // Set away from 0 first, so that the 0 checked below must have come from the preset.
    setParameter (processor.parameters, "OUTTRIM", 4.0f);
    manager->loadFactoryPreset (0);
    EXPECT_EQ (presetPath(), "$FACTORY/Default.preset");
    EXPECT_EQ (manager->currentPresetName.toString(), "Default");
    // The version is the one in the factory document. A preset saved by the user carries another,
    // 1.0.3, as the save test shows.
    EXPECT_EQ (processor.parameters.state["version"].toString(), "1.0.1");
    EXPECT_FLOAT_EQ (parameter ("OUTTRIM"), 0.0f);

    manager->loadFactoryPreset (9);
    EXPECT_EQ (presetPath(), "$FACTORY/Dravik & Sorvane.preset");
    EXPECT_FLOAT_EQ (parameter ("HPF"), 100.0f);

    const auto before = processor.parameters.copyState().toXmlString();
    // Indices out of range are ignored without a change, and this includes 34, right after the
    // last factory preset's index.
    for (int index : { -1, 34, 1000 })
        manager->loadFactoryPreset (index);
    EXPECT_EQ (processor.parameters.copyState().toXmlString(), before);
    EXPECT_EQ (presetPath(), "$FACTORY/Dravik & Sorvane.preset");
}

TEST_F (PresetManagerTest, SaveAsWritesTheStateInThePresetFormatAndListsIt)
{
    const auto manager = makeManager();
    // A value other than the default, so that the text checked below shows the current state being
    // written.
    setParameter (processor.parameters, "INPUT", -12.5f);
    const auto file = userFolder().getChildFile ("Mine.preset");
    EXPECT_EQ (manager->savePresetAs (file), QVPresetManager::SaveAsResult::saved);

    EXPECT_EQ (presetPath(), file.getFullPathName());
    EXPECT_EQ (manager->currentPresetName.toString(), "Mine");
    EXPECT_EQ (manager->userPresetFiles, juce::Array<juce::File> { file });
    // The save lists the new preset at once, with the first user ID, and without a scan being
    // asked for here.
    EXPECT_EQ (entriesOf (manager->userPresetMenu), (std::vector<MenuEntry> { { "Mine", 35 } }));

    const auto text = file.loadFileAsString();
    // The text is checked exactly, down to the CRLF line ends, the order of the attributes and the
    // place where the root's line wraps. The parameters are expected in order of their IDs, from
    // HPF to SLOPE.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                  "<Parameters presetName=\"Mine\" companyName=\"Quorvatone\" pluginName=\"QV Halvern 470 Levelwright\"\r\n"
                                  "            version=\"1.0.3\">\r\n"
                                  "  <PARAM id=\"HPF\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"INPUT\" value=\"-12.5\"/>\r\n"))
        << text;
    EXPECT_TRUE (text.endsWith ("  <PARAM id=\"SLOPE\" value=\"2.0\"/>\r\n</Parameters>\r\n"));
    // The path belongs to the host's state only. In a file it would be wrong as soon as the file
    // was moved.
    EXPECT_FALSE (text.contains ("presetPath"));
    EXPECT_TRUE (boxes.empty());
}

TEST_F (PresetManagerTest, SaveAsNeverOverwrites)
{
    const auto manager = makeManager();
    const auto existing = writeUserPreset ("Kept.preset");
    manager->loadPreset (existing);
    const auto before = bytesOf (existing);
    // Makes the state differ from the file, so that an overwrite would change the bytes compared
    // at the end.
    setParameter (processor.parameters, "MIX", 3.0f);

    // The first target is the current preset itself, the second a folder. Both count as existing,
    // and neither attempt may change which preset is current.
    for (const auto& target : { existing, userFolder() })
    {
        EXPECT_EQ (manager->savePresetAs (target), QVPresetManager::SaveAsResult::alreadyExists);
        EXPECT_EQ (presetPath(), existing.getFullPathName());
        EXPECT_EQ (manager->currentPresetName.toString(), "Kept");
    }
    EXPECT_EQ (bytesOf (existing), before);
    EXPECT_TRUE (boxes.empty());
}

TEST_F (PresetManagerTest, SaveAsIntoAnImpossiblePlaceStillMakesItCurrent)
{
    const auto manager = makeManager();
    // A plain file used as the parent folder makes the write fail whatever rights the test runs
    // with.
    const auto blocker = write (dataFolderForTest.getChildFile ("blocker"), "x");
    const auto target = blocker.getChildFile ("Nowhere.preset");
    EXPECT_EQ (manager->savePresetAs (target), QVPresetManager::SaveAsResult::writeFailed);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Unable to save preset");
    EXPECT_EQ (boxes[0].message, "Unable to save the following preset: \"" + target.getFullPathName()
                                     + "\" - please make sure the specified location is valid.");
    // Unlike a refusal because the file exists, a failed write still leaves the new path and name
    // in place.
    EXPECT_EQ (presetPath(), target.getFullPathName());
    EXPECT_EQ (manager->currentPresetName.toString(), "Nowhere");
}

TEST_F (PresetManagerTest, SaveOverwritesOnlyAnExistingCurrentFile)
{
    const auto manager = makeManager();
    const auto file = writeUserPreset ("Edit.preset", "MIX", 10.0f);
    manager->loadPreset (file);
    setParameter (processor.parameters, "MIX", 77.0f);
    manager->savePreset();
    EXPECT_EQ (juce::parseXML (file)->getChildByAttribute ("id", "MIX")->getDoubleAttribute ("value"), 77.0);

    // Factory presets and files deleted since are not saved, and nothing is said.
    manager->loadFactoryPreset (2);
    // The current path begins with $FACTORY and names no file, so there is nothing to write to.
    manager->savePreset();
    file.deleteFile();
    // The file is gone, so this load fails and brings a box. It is cleared right after, so that
    // the check at the end sees only what the saves do.
    manager->loadPreset (file);
    boxes.clear();
    // Set by hand, because the failed load left the path as it was. This is the situation of a
    // preset deleted while it is current.
    processor.presetPathValue = file.getFullPathName();
    manager->savePreset();
    processor.presetPathValue = juce::String();
    manager->savePreset();
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (boxes.empty());
    // None of the saves without a file may have created one, under any name.
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetManagerTest, ACopySharesPathNameAndStateButNotItsLists)
{
    const auto manager = makeManager();
    // The path and the name are juce::Value objects, and a copy of such an object refers to the
    // same source. A change made through one manager is therefore seen in the other and in the
    // processor.
    QVPresetManager copy (*manager);
    // Written after both managers exist, so neither of them has the file in its list yet.
    const auto file = writeUserPreset ("Shared.preset", "MIX", 21.0f);

    copy.loadPreset (file);
    EXPECT_EQ (manager->presetPath.toString(), file.getFullPathName());
    EXPECT_EQ (presetPath(), file.getFullPathName());
    EXPECT_EQ (copy.currentPresetName.toString(), "Shared");
    EXPECT_EQ (manager->currentPresetName.toString(), "Shared");
    EXPECT_EQ (processor.parameters.state[presetNameId].toString(), "Shared");

    // The chunk is what a host would save. The path set through the copy has to be in it, although
    // it is not part of the parameter tree.
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    EXPECT_EQ (juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize())
                   ->getStringAttribute ("presetPath"),
               file.getFullPathName());

    copy.scanPresetFolder (copy.userPresetFolder, copy.userPresetMenu, 0);
    EXPECT_EQ (copy.userPresetFiles.size(), 1);
    // The lists are separate: the scan of the copy found the file, while the first manager still
    // has none.
    EXPECT_TRUE (manager->userPresetFiles.isEmpty());
}

TEST_F (PresetManagerTest, HostStateRestoreRebindsTheCurrentName)
{
    const auto manager = makeManager();
    HalvernL470Processor source;
    // Written straight into the tree of the source, with no preset loaded, so the name can reach
    // the other processor only through the chunk.
    source.parameters.state.setProperty (presetNameId, "From Host", nullptr);
    source.presetPathValue = "$FACTORY/Jedi Master.preset";
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    // Restoring puts another tree in place of the old one. A name still bound to the old tree
    // would go on showing the old text, and what is written to it would be lost.
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (manager->currentPresetName.toString(), "From Host");
    // The processor has a manager of its own besides the one made by the test, and both have to
    // follow the new tree.
    EXPECT_EQ (processor.presetManager->currentPresetName.toString(), "From Host");
    EXPECT_EQ (manager->presetPath.toString(), "$FACTORY/Jedi Master.preset");

    // The name now writes into the restored tree.
    manager->currentPresetName = "Renamed";
    EXPECT_EQ (processor.parameters.state[presetNameId].toString(), "Renamed");
}

TEST (PresetManagerInProcessor, IsBuiltOnTheDataFolderAndLeavesNoPresetCurrent)
{
    HalvernL470Processor processor;
    ASSERT_NE (processor.presetManager, nullptr);
    EXPECT_EQ (processor.presetManager->baseFolder, dataFolder);
    // This test works on the data folder the processor itself uses, not on the fixture's temporary
    // one, and the constructor has already created the user folder there.
    EXPECT_TRUE (dataFolder.getChildFile ("Presets").getChildFile ("User").isDirectory());
    // Building the processor must not count as loading a preset. The path stays empty until one is
    // loaded.
    EXPECT_EQ (processor.presetPathValue.toString(), "");
    processor.presetManager->loadFactoryPreset (6);
    EXPECT_EQ (processor.presetPathValue.toString(), "$FACTORY/Jedi Master.preset");
}

// A hand-written preset may hold numbers between a parameter's steps or past
// its range. Loaded, each parameter holds the number as it snaps it, and the
// preset is unmodified. Loaded again, no parameter changes, and the tree
// keeps the document's own numbers: still unmodified.
TEST_F (PresetManagerTest, AHandWrittenPresetBetweenTheStepsIsUnmodifiedOnceLoaded)
{
    struct Case
    {
        const char* id;
        const char* written;
    };
    // Numbers to the left and to the right of a step are tried, such as 0.3 and 0.7 for MODE, so
    // that both rounding down and rounding up are covered.
    const Case cases[] = {
        { "INPUT", "-2.2" },     { "INPUT", "-33.33" },   { "INPUT", "-60" },      { "SLOPE", "2.345" },
        { "SLOPE", "7.777" },    { "RELEASE", "3.14159" }, { "RELEASE", "9.995" },  { "HPF", "42.4" },
        { "HPF", "57.5" },       { "OUTPUT", "-12.34" },  { "OUTPUT", "-0.3" },    { "MIX", "66.6" },
        { "MIX", "120" },        { "METER", "1.4" },      { "PAD", "1.6" },        { "OUTTRIM", "3.33" },
        { "OUTTRIM", "-11.95" }, { "MODE", "0.3" },       { "MODE", "0.7" },
    };
    const auto manager = makeManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.written);
        // A new file for each case, so that exactly one value in it is written by hand.
        const auto file = writeUserPreset ("Hand written.preset");
        const auto xml = juce::parseXML (file);
        // Set as text, so the digits reach the file exactly as they are typed here and are not
        // rounded by a number type first.
        xml->getChildByAttribute ("id", c.id)->setAttribute ("value", c.written);
        xml->writeTo (file);

        // This load moves the parameter from wherever the case before left it to the snapped
        // value.
        manager->loadPreset (file);
        EXPECT_TRUE (manager->isPresetUnmodified()) << "loaded";
        // The parameter already holds the snapped value, so this load changes the tree but not the
        // parameter. The comparison then has to treat the file's number and the parameter's number
        // as the same.
        manager->loadPreset (file);
        EXPECT_TRUE (manager->isPresetUnmodified()) << "loaded again";
    }
}
