// Favourites and their file, stepping through presets and favourites, and the
// modified-preset test.
#include "ChildTest.h"
#include "FileKinds.h"
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvern::test;

namespace
{
// Drives preset managers against a data folder made for the test and compares the manager's list,
// the text of the favourites file and the current preset path after each step. Some tests start a
// second process that runs a DISABLED_ test of this program; an environment variable gives it the
// parent's folder, so both work on one file. Heart clicks act on the processor's current preset
// path, which therefore has to be loaded or set before addToFavourites or removeFromFavourites is
// called. The modified-preset tests load a preset, change either the parameters or the stored
// file, and ask again.
const juce::String jedi { "$FACTORY/Jedi Master.preset" };
// The data folder a child process works on, as its parent names it.
const char* const folderVariable = "HALVERN_FAVOURITES_FOLDER";

// Adds ways to write the favourites file directly, to read it back without a manager, and to hand
// the folder on to a child process. A child has a dataFolderForTest of its own, so it must go
// through sharedFolder and favouritesFileIn; favouritesFile would lead it to the wrong folder.
class Favourites : public PresetManagerTest
{
protected:
    juce::File favouritesFile() const { return favouritesFileIn (dataFolderForTest); }
    static juce::File favouritesFileIn (const juce::File& folder) { return folder.getChildFile ("FavouritePresets.qv"); }
    void writeFavourites (const juce::String& text) { write (favouritesFile(), text); }

    // Switches the heart of the factory preset at index, as a click does.
    static void click (QVPresetManager& manager, int index, bool on)
    {
        // The load comes first because both heart calls act on the current preset and take no
        // index. A click therefore also leaves the preset at index loaded.
        manager.loadFactoryPreset (index);
        on ? manager.addToFavourites() : manager.removeFromFavourites();
    }

    // The entries of the file as it stands, read as a sound reader reads it.
    std::multiset<juce::String> entriesInFile() const
    {
        // A multiset keeps duplicates, so a path written twice shows up as two entries where a set
        // would hide it.
        std::multiset<juce::String> entries;
        const auto parsed = juce::JSON::parse (favouritesFile().loadFileAsString());
        // Text that is no JSON array yields no entries instead of a failure, so callers see a
        // broken file as an empty one.
        if (const auto* array = parsed.getArray())
            for (const auto& entry : *array)
                entries.insert (entry.toString());
        return entries;
    }

    // Takes its list by value, so a test parameter's environment is not changed when the folder is
    // added to the copy.
    EnvironmentVariables childEnvironment (EnvironmentVariables more = {}) const
    {
        more.emplace_back (folderVariable, dataFolderForTest.getFullPathName().toStdString());
        return more;
    }

    // In a child: the data folder the parent named.
    static juce::File sharedFolder() { return juce::File (childVariable (folderVariable)); }
};

// Gives the form in which a factory preset stands in the list and in the file; index 6 gives the
// path held in jedi.
juce::String factoryPath (const QVPresetManager& manager, int index)
{
    return FactoryPresetTable::getPathFromName (manager.factoryPresets.getPresetName (index));
}
} // namespace

// Pins the exact text of the file: an empty list is just the two brackets, and otherwise entries
// stand one to a line, indented by two spaces, with CRLF line ends.
TEST_F (Favourites, FileIsTheFrameworksJsonArrayWithCrlf)
{
    const auto manager = makeManager();
    manager->saveFavourites();
    EXPECT_EQ (favouritesFile().loadFileAsString(), "[]");

    // The backslash in the file name makes the escaping visible: JSON has to hold it doubled,
    // which the expected text rebuilds with replace.
    const auto file = writeUserPreset ("Back\\slash.preset");
    manager->loadFactoryPreset (6);
    manager->addToFavourites();
    manager->loadPreset (file);
    manager->addToFavourites();
    EXPECT_EQ (favouritesFile().loadFileAsString(),
               "[\r\n  \"" + jedi + "\",\r\n  \"" + file.getFullPathName().replace ("\\", "\\\\") + "\"\r\n]");
}

// Takes such names through a save and a second manager's load. The last name holds literal
// backslashes that merely look like an escaped pair, so the reader must tell an escaped backslash
// from the start of an escape.
TEST_F (Favourites, PathsBeyondTheBasicPlaneSurviveAReloadAndStayLit)
{
    // The writer escapes each character beyond U+FFFF as a surrogate pair.
    const juce::String names[] = {
        juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8 Clean.preset"),
        juce::String::fromUTF8 ("\xf0\x9d\x84\x9e\\\"quoted\"\tand\xf0\x9f\x8e\xb8.preset"),
        juce::String::fromUTF8 ("Folder \xf0\x90\x80\x80/Last \xf4\x8f\xbf\xbf.preset"),
        "Looks like a pair \\ud83c\\udfb8.preset",
    };
    const auto manager = makeManager();
    juce::Array<juce::File> files;
    for (const auto& name : names)
    {
        files.add (writeUserPreset (name));
        manager->loadPreset (files.getLast());
        manager->addToFavourites();
    }
    // Kept before the second manager starts, because its load rewrites the file when it drops an
    // entry whose preset it cannot find. A path decoded wrongly would name no file and so change
    // these bytes.
    const auto written = bytesOf (favouritesFile());
    // Makes sure the case is really exercised: the file must hold the escaped pair and not the
    // character itself, or the reload would prove nothing about escapes.
    ASSERT_TRUE (favouritesFile().loadFileAsString().contains ("\\ud83c\\udfb8 Clean"));

    // No call to loadFavourites is needed, since a manager from makeManager has already read the
    // file.
    const auto reloaded = makeManager();
    EXPECT_EQ (reloaded->favourites.size(), files.size());
    EXPECT_EQ (bytesOf (favouritesFile()), written) << "rewritten, so some entry was dropped";
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        reloaded->loadPreset (file);
        EXPECT_TRUE (reloaded->isFavourite());
    }
}

// A lone half, a reversed pair, a pair split by another character and a pair broken by an escaped
// backslash must not decode to the existing file's name. If one did, its entry would survive the
// load.
TEST_F (Favourites, OnlyWholeEscapedPairsNameAFile)
{
    const auto file = writeUserPreset (juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8.preset"));
    const auto folder = userFolder().getFullPathName() + "/";
    // The kept entries: as the writer escapes them, in capitals, and as plain text.
    const juce::String kept[] = { "Guitar \\ud83c\\udfb8.preset", "Guitar \\uD83C\\uDFB8.preset",
                                  juce::String::fromUTF8 ("Guitar \xf0\x9f\x8e\xb8.preset") };
    const juce::String dropped[] = { "Guitar \\ud83c.preset",          "Guitar \\udfb8.preset",
                                     "Guitar \\udfb8\\ud83c.preset",   "Guitar \\ud83c\\u0041\\udfb8.preset",
                                     "Guitar \\ud83c\\\\udfb8.preset" };
    // The JSON is put together by hand because a writer would choose its own spelling and double
    // the backslashes of these escapes.
    juce::StringArray entries;
    for (const auto& entry : kept)
        entries.add ("\"" + folder + entry + "\"");
    for (const auto& entry : dropped)
        entries.add ("\"" + folder + entry + "\"");
    writeFavourites ("[" + entries.joinIntoString (", ") + "]");

    const auto manager = makeManager();
    const auto path = file.getFullPathName();
    // Loading does not merge duplicates: the three spellings decode to one path, and all three
    // entries stay.
    EXPECT_EQ (manager->favourites, (juce::StringArray { path, path, path }));
    EXPECT_EQ (favouritesFile().loadFileAsString(), juce::JSON::toString (juce::var (manager->favourites)))
        << "the dropped entries are pruned from the file";
}

// Broken text yields no favourites at all, even where a valid entry stands ahead of the sign, as
// in three of the four cases. The text must also survive the load, so a failed parse may not be
// saved as an empty list.
TEST_F (Favourites, AMinusSignThatBeginsNoNumberLeavesTheFileAlone)
{
    // The framework's parser would read the character after the sign as a
    // digit, or read past the end of the text when there is none.
    const juce::String cases[] = { "[\"$FACTORY/Default.preset\", -", "[\"$FACTORY/Default.preset\", - \t",
                                   "[-x, \"$FACTORY/Default.preset\"]", "[\"$FACTORY/Default.preset\", -\"a\"]" };
    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        writeFavourites (text);
        const auto manager = makeManager();
        EXPECT_TRUE (manager->favourites.isEmpty());
        EXPECT_EQ (favouritesFile().loadFileAsString(), text);
    }
}

// The order goes by preset name, not by path, and numbers count as numbers: 9 comes before 10,
// which plain text order would reverse. A bare file name is looked up in the user folder and keeps
// its short form. The number, the null, the nested array, the empty string and the paths without a
// preset are dropped.
TEST_F (Favourites, LoadSortsByNameNaturallyAndDropsStaleEntries)
{
    writeUserPreset ("Preset 9.preset");
    const auto ten = writeUserPreset ("Preset 10.preset");
    const auto gone = userFolder().getChildFile ("Gone.preset");
    writeFavourites ("[\"" + ten.getFullPathName() + "\", \"$FACTORY/Mono Abuse.preset\", 12, null, [\"x\"], \""
                     + gone.getFullPathName() + "\", \"$FACTORY/Retired.preset\", \"\", \"Preset 9.preset\"]");

    const auto manager = makeManager();
    EXPECT_EQ (manager->favourites,
               (juce::StringArray { "$FACTORY/Mono Abuse.preset", "Preset 9.preset", ten.getFullPathName() }));
    // The pruned list goes back to the file in its sorted order, not in the order the entries had
    // before.
    EXPECT_EQ (favouritesFile().loadFileAsString(), "[\r\n  \"$FACTORY/Mono Abuse.preset\",\r\n  \"Preset 9.preset\",\r\n  \""
                                                        + ten.getFullPathName() + "\"\r\n]");
}

// Entries that are not strings are passed over without causing a rewrite. The first case gives one
// favourite, yet its file keeps the 3 and the object; they would vanish only with a save made for
// another reason. The other three cases give no favourites.
TEST_F (Favourites, FilesThatNeedNoPruningOrAreNoArrayStayAsTheyAre)
{
    const juce::String cases[] = { "[\"$FACTORY/Default.preset\", 3, {\"a\": 1}]", "{\"not\": \"an array\"}", "nonsense",
                                   "" };
    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        writeFavourites (text);
        const auto manager = makeManager();
        EXPECT_EQ (favouritesFile().loadFileAsString(), text);
        EXPECT_EQ (manager->favourites.size(), text.startsWith ("[") ? 1 : 0);
    }
}

// A missing file differs from an empty array: loadFavourites then neither clears the list nor
// creates a file. The entry is put into the list directly because addToFavourites would save it
// and so create the file.
TEST_F (Favourites, AMissingFileLeavesTheListAsItIs)
{
    const auto manager = makeManager();
    manager->favourites.add (jedi);
    manager->loadFavourites();
    EXPECT_EQ (manager->favourites, juce::StringArray { jedi });
    EXPECT_FALSE (favouritesFile().exists());
}

TEST_F (Favourites, AddRemoveAndAsk)
{
    const auto manager = makeManager();
    manager->loadFactoryPreset (6);
    EXPECT_FALSE (manager->isFavourite());
    manager->addToFavourites();
    EXPECT_TRUE (manager->isFavourite());
    manager->loadFactoryPreset (0);
    manager->addToFavourites();
    EXPECT_EQ (manager->favourites, (juce::StringArray { jedi, "$FACTORY/Default.preset" })) << "appended, not sorted";

    manager->removeFromFavourites();
    EXPECT_FALSE (manager->isFavourite());
    // Removing a preset that is no longer in the list must change nothing, so the one entry left
    // in the file is still jedi.
    manager->removeFromFavourites();
    EXPECT_EQ (juce::JSON::parse (favouritesFile()).getArray()->size(), 1);

    // With no current preset the entry is empty; the next load drops it.
    processor.presetPathValue = juce::String();
    manager->addToFavourites();
    EXPECT_EQ (manager->favourites, (juce::StringArray { jedi, "" }));
    manager->loadFavourites();
    EXPECT_EQ (manager->favourites, juce::StringArray { jedi });
    EXPECT_EQ (juce::JSON::parse (favouritesFile()).getArray()->size(), 1);
}

// Each manager has its own list, so a click must start from what the file holds now. If b saved
// its own list on its first click, preset 6, just added by a, would be lost.
TEST_F (Favourites, ManagersOnOneFolderKeepEachOthersHeartsAndTheLastClickCounts)
{
    const auto a = makeManager(), b = makeManager();
    struct Click
    {
        QVPresetManager& manager;
        int index;
        bool on;
    };
    // Besides plain clicks, the sequence adds presets the other manager has already added (6 by b,
    // later 3 by a) and removes one that only the other manager has added (10 by b).
    const Click clicks[] = { { *a, 6, true },  { *b, 3, true },  { *a, 10, true }, { *b, 6, true },
                             { *a, 6, false }, { *b, 10, false }, { *a, 3, true },  { *b, 20, true } };
    // Models the rule the file is held to. After the eight clicks it contains the paths of 3 and
    // 20: 6 and 10 were switched off, and the second click on 3 adds nothing.
    std::set<juce::String> expected;
    for (const auto& c : clicks)
    {
        const auto key = factoryPath (c.manager, c.index);
        SCOPED_TRACE ((c.on ? "on " : "off ") + key);
        click (c.manager, c.index, c.on);
        // The casts to void give both branches one type, as insert returns a pair and erase a
        // count.
        c.on ? (void) expected.insert (key) : (void) expected.erase (key);

        const auto inFile = entriesInFile();
        EXPECT_EQ (std::set<juce::String> (inFile.begin(), inFile.end()), expected);
        EXPECT_EQ (inFile.size(), expected.size()) << "an entry stands twice";
        EXPECT_EQ (std::set<juce::String> (c.manager.favourites.begin(), c.manager.favourites.end()), expected)
            << "the clicking manager's list follows the file";
    }
    // The other manager's heart follows once it reads the file again.
    a->loadFactoryPreset (20);
    // The last click of a, on 3, came before b added 20, so its list still lacks that entry here.
    EXPECT_FALSE (a->isFavourite());
    a->loadFavourites();
    EXPECT_TRUE (a->isFavourite());
}

namespace
{
// Shared by heartInALoop and presetFilesOf, which must build the same names, numbered 0 to 39, for
// the final comparison to hold.
constexpr int heartsPerProcess = 40;

// Hearts presets of its own, each once, with a heart switched on and off
// between them, as another instance beside it does the same with others.
void heartInALoop (HalvernL470Processor& processor, QVPresetManager& manager, const juce::String& owner)
{
    const auto folder = manager.userPresetFolder;
    const auto scratch = folder.getChildFile (owner + " scratch.preset");
    const auto heart = [&] (const juce::File& file, bool on) {
        // The path alone decides what a click acts on, so setting it spares loading the preset and
        // keeps the clicks of the two processes close together.
        processor.presetPathValue = file.getFullPathName();
        on ? manager.addToFavourites() : manager.removeFromFavourites();
    };
    // Each round clicks three times, which makes 120 clicks per process. The scratch heart is off
    // again at the end of each round, so its path must not be in the file once the loop is over.
    for (int i = 0; i < heartsPerProcess; ++i)
    {
        heart (folder.getChildFile (owner + " " + juce::String (i) + ".preset"), true);
        heart (scratch, true);
        heart (scratch, false);
    }
}

// Returns full paths, the same spelling heartInALoop puts into presetPathValue, so they can be
// compared as text with the entries in the file.
juce::StringArray presetFilesOf (const juce::File& userFolder, const juce::String& owner)
{
    juce::StringArray paths;
    for (int i = 0; i < heartsPerProcess; ++i)
        paths.add (userFolder.getChildFile (owner + " " + juce::String (i) + ".preset").getFullPathName());
    return paths;
}
} // namespace

// The DISABLED_ prefix keeps this out of a normal run, where no parent has named a folder. The
// owner "child" must match the presets the parent has written and the word it waits for in the
// file.
TEST_F (Favourites, DISABLED_ChildHeartsInALoop)
{
    const auto manager = makeManager (sharedFolder());
    heartInALoop (processor, *manager, "child");
}

// Both processes change one file at the same time, and each reads it before writing. If the two
// steps of one could be split by a write of the other, entries would go missing; 40 from each
// side, 80 in all, must be there at the end.
TEST_F (Favourites, TwoProcessesHeartingInALoopLoseNoEntryOfEither)
{
    juce::StringArray expected;
    for (const auto* owner : { "parent", "child" })
    {
        // The presets must exist before either loop starts, because a load drops entries whose
        // file is missing. A bare root element is enough, as none of them is loaded as a preset.
        for (const auto& path : presetFilesOf (userFolder(), owner))
            write (juce::File (path), "<Parameters/>");
        write (userFolder().getChildFile (juce::String (owner) + " scratch.preset"), "<Parameters/>");
        expected.addArray (presetFilesOf (userFolder(), owner));
    }
    const auto manager = makeManager();

    const auto child = startTestInChildProcess ("Favourites.DISABLED_ChildHeartsInALoop", childEnvironment());
    ASSERT_GT (child, 0) << "the second process could not be started";
    // Starts once the child clicks, so that the two loops overlap.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    // The word appears with the child's first entry. The limit of 30 seconds keeps the parent from
    // waiting forever on a child that never clicks.
    while (! favouritesFile().loadFileAsString().contains ("child") && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);
    heartInALoop (processor, *manager, "parent");
    ASSERT_EQ (waitForChildProcess (child), 0) << "the second process failed";

    // Striking entries off a copy finds both kinds of error in one pass: a lost entry is left over
    // at the end, while a second copy or a scratch path that stayed behind is not found when its
    // turn comes.
    auto missing = expected;
    for (const auto& entry : entriesInFile())
        if (! missing.contains (entry))
            ADD_FAILURE() << "an entry stands twice or was never clicked: " << entry;
        else
            missing.removeString (entry);
    EXPECT_TRUE (missing.isEmpty()) << "lost: " << missing.joinIntoString (", ");
}

namespace
{
// The writer's versions of the file: never empty, of two lengths, so that a
// read that takes the length of one and the bytes of the other is cut.
constexpr int shortVersion = 3, longVersion = 8;
// Lists the first count factory presets in the form a manager saves. They are all known presets,
// so a manager that loads this text finds nothing to prune and has no reason to write at its
// start.
juce::String versionText (int count)
{
    const FactoryPresetTable table;
    juce::StringArray entries;
    for (int i = 0; i < count; ++i)
        entries.add (FactoryPresetTable::getPathFromName (table.getPresetName (i)));
    return juce::JSON::toString (juce::var (entries));
}
// Name of a file in the data folder; once it exists, the child's loop ends.
const char* const stopName = "stop";
} // namespace

// Swaps the 3-entry and the 8-entry version as fast as it can. replaceWithText fills a temporary
// file and then puts it in the target's place, so the target itself is not seen half written, and
// a cut list points to the reading side.
TEST_F (Favourites, DISABLED_ChildReplacesTheFileInALoop)
{
    const auto folder = sharedFolder();
    const juce::String versions[] = { versionText (shortVersion), versionText (longVersion) };
    // Ends the child after 60 seconds even when the parent stopped early and never wrote the stop
    // file.
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    for (int i = 0; ! folder.getChildFile (stopName).exists() && juce::Time::getMillisecondCounter() < deadline; ++i)
        favouritesFileIn (folder).replaceWithText (versions[i % 2]);
}

// Both versions hold at least 3 entries, so a smaller count means that an instance took in part of
// a file or none of it. Failures are counted over the 2000 starts and judged at the end, after the
// child has been stopped.
TEST_F (Favourites, InstancesBesideAProcessReplacingTheFileReadEveryVersionWhole)
{
    // The file must exist before the first instance starts; without it, an instance quicker than
    // the child would find no file and be counted as cut.
    writeFavourites (versionText (shortVersion));

    const auto writer = startTestInChildProcess ("Favourites.DISABLED_ChildReplacesTheFileInALoop", childEnvironment());
    ASSERT_GT (writer, 0) << "the writer could not be started";
    const auto minimum = shortVersion;
    int cutStarts = 0, cutClicks = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const auto instance = makeManager();
        cutStarts += instance->favourites.size() < minimum ? 1 : 0;
        // One start in twenty, 100 in all, also clicks, which takes the list through a read and a
        // write. Preset 20 is in neither version, as they end at index 7, so the list must hold at
        // least 3 + 1 = 4 entries after the click.
        if (i % 20 == 0)
        {
            click (*instance, 20, true);
            cutClicks += instance->favourites.size() < minimum + 1 ? 1 : 0;
            click (*instance, 20, false);
        }
    }
    // Must come before the wait, which would otherwise last until the child reaches its own time
    // limit.
    write (dataFolderForTest.getChildFile (stopName), "");
    ASSERT_EQ (waitForChildProcess (writer), 0) << "the writer failed";

    EXPECT_EQ (cutStarts, 0) << "instances that started with fewer favourites than the file held";
    EXPECT_EQ (cutClicks, 0) << "clicks that wrote fewer favourites than the file held";
    EXPECT_GE ((int) entriesInFile().size(), minimum);
}

namespace
{
// What the plug-in may never do to a favourites file: change its bytes, its
// kind or its permissions.
struct FileState
{
    // The link is compared as well as what it leads to, since a link replaced by a plain file with
    // the same bytes would otherwise look unchanged.
    bool isLink;
    juce::String linkTarget;
    mode_t mode;
    juce::MemoryBlock bytes;
    bool operator== (const FileState& other) const
    {
        return isLink == other.isLink && linkTarget == other.linkTarget && mode == other.mode && bytes == other.bytes;
    }
};

FileState stateOf (const juce::File& file)
{
    const auto info = statusOf (file);
    FileState state { file.isSymbolicLink(), file.getNativeLinkedTarget(), info.st_mode, {} };
    // Only regular files are read: opening a fifo that has no writer blocks, and /dev/zero has no
    // end. For these the bytes stay empty in both states, and the comparison rests on link, target
    // and mode.
    if (S_ISREG (info.st_mode))
        file.loadFileAsData (state.bytes);
    return state;
}

// Giving a file to another user takes root's powers, so tests that call this must run as root. The
// function returns void because ASSERT_EQ needs that; a failure leaves this function, not the
// calling test.
void giveToNobody (const juce::File& file)
{
    constexpr uid_t nobody = 65534;
    ASSERT_EQ (::chown (file.getFullPathName().toRawUTF8(), nobody, nobody), 0) << file.getFullPathName();
}

} // namespace

// A new instance whose user clicks a heart and loads a preset, in a process
// the parent sets up: without root's powers, or with a limit on file size.
TEST_F (Favourites, DISABLED_ChildStartsAndClicksAHeart)
{
    // This step must come before the manager is made, so that its first read of the file already
    // runs without root's powers.
    if (childVariable ("HALVERN_DROP_ROOT") == "1")
    {
        dataFolderForTest.deleteRecursively(); // the child's own, which it could not remove later
        ASSERT_TRUE (dropRootPowers()) << "could not give up root's powers";
    }
    if (const auto limit = childVariable ("HALVERN_FILE_SIZE_LIMIT"); ! limit.empty())
    {
        // Writing past the limit raises SIGXFSZ, which would end the process by default. With the
        // signal ignored the write fails instead, and the manager meets an ordinary write error,
        // as on a full disk.
        std::signal (SIGXFSZ, SIG_IGN);
        const rlimit size { (rlim_t) std::stoul (limit), (rlim_t) std::stoul (limit) };
        ASSERT_EQ (::setrlimit (RLIMIT_FSIZE, &size), 0);
    }
    const auto manager = makeManager (sharedFolder());
    // Preset 10 is not in the lists the parent writes, so this click really changes the list and
    // asks for a save.
    click (*manager, 10, true);
    EXPECT_TRUE (manager->isFavourite()) << "the heart follows the click, as for any save that fails";
    // Loading another preset shows that the instance still works after its save has failed.
    manager->loadFactoryPreset (3);
    EXPECT_EQ (presetPath(), factoryPath (*manager, 3));
}

namespace
{
struct GuardedFileCase
{
    const char* name;
    // Makes the favourites file (the folder holds the user preset folder).
    std::function<void (const juce::File& favourites)> make;
    // Passed to the child beside the folder variable. An empty list leaves the child with root's
    // powers and no size limit.
    EnvironmentVariables environment;
};

// Both entries are valid presets, so the start has nothing to prune and the click alone gives
// cause to write.
const juce::String twoFavourites = "[\"$FACTORY/Default.preset\", \"$FACTORY/Jedi Master.preset\"]";

// The text comes first because the file has to exist before its owner and mode can be set. The
// mode comes last, so nothing done here needs the permissions it takes away.
void writeWithMode (const juce::File& file, mode_t mode, bool ownedByChild)
{
    file.replaceWithText (twoFavourites);
    if (ownedByChild)
        giveToNobody (file);
    ::chmod (file.getFullPathName().toRawUTF8(), mode);
}

const EnvironmentVariables withoutRoot { { "HALVERN_DROP_ROOT", "1" } };
} // namespace

class GuardedFavourites : public Favourites, public testing::WithParamInterface<GuardedFileCase>
{
};

// Records the file and the names beside it, lets the child start and click, then compares both.
// The names matter because a save that fails halfway could leave a temporary file behind while the
// favourites file looks untouched.
TEST_P (GuardedFavourites, StayExactlyAsTheyAreThroughAStartAndAClick)
{
    userFolder().createDirectory();
    // With the folders its own, the child could rename a new file over one it may not write, as
    // Unix asks for rights on the folder there and not on the file. The read-only cases depend on
    // this to show that no such replacement happens.
    for (const auto& folder : { dataFolderForTest, dataFolderForTest.getChildFile ("Presets"), userFolder() })
        giveToNobody (folder);
    GetParam().make (favouritesFile());
    const auto before = stateOf (favouritesFile());
    const auto namesBefore = namesIn (dataFolderForTest);

    EXPECT_EQ (runTestInChildProcess ("Favourites.DISABLED_ChildStartsAndClicksAHeart",
                                      childEnvironment (GetParam().environment), 30),
               0)
        << "the instance failed, or did not finish";
    EXPECT_TRUE (stateOf (favouritesFile()) == before);
    EXPECT_EQ (namesIn (dataFolderForTest), namesBefore) << "a file was left beside it";
}

// Root passes over permission bits, so the three mode cases need a child without its powers. The
// fifo and the link to /dev/zero need no such setup, since a plain read of them blocks or never
// ends for root too.
INSTANTIATE_TEST_SUITE_P (
    Favourites, GuardedFavourites,
    testing::Values (
        GuardedFileCase { "UnreadableOwnFile", [] (const juce::File& f) { writeWithMode (f, 0000, true); }, withoutRoot },
        GuardedFileCase { "ReadOnlyOwnFile", [] (const juce::File& f) { writeWithMode (f, 0444, true); }, withoutRoot },
        GuardedFileCase { "ReadOnlyFileOfRoot", [] (const juce::File& f) { writeWithMode (f, 0444, false); }, withoutRoot },
        GuardedFileCase { "Fifo", [] (const juce::File& f) { ::mkfifo (f.getFullPathName().toRawUTF8(), 0644); }, {} },
        GuardedFileCase { "LinkToDevZero", [] (const juce::File& f) { juce::File ("/dev/zero").createSymbolicLink (f, false); }, {} },
        // The prune of the stale entry at the start and the click each write more than the disk takes.
        GuardedFileCase { "FullDisk",
                          [] (const juce::File& f) {
                              // The parent writes this without a limit; the 40 bytes bind the
                              // child alone. Even without the stale entry the two paths and their
                              // quotes take 25 + 29 = 54 bytes, so neither the pruned list nor the
                              // one with the new heart can be written whole.
                              f.replaceWithText ("[\"$FACTORY/Default.preset\", \"$FACTORY/Jedi Master.preset\", \""
                                                 + f.getSiblingFile ("Gone.preset").getFullPathName() + "\"]");
                          },
                          { { "HALVERN_FILE_SIZE_LIMIT", "40" } } }),
    [] (const testing::TestParamInfo<GuardedFileCase>& c) { return std::string (c.param.name); });

TEST_F (Favourites, AClickLeavesAFolderOrAFileTooLargeToReadAsItIs)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
    };
    // The large file is one string of 2 << 20 = 2,097,152 characters, 4 bytes more with its quotes
    // and brackets. The string names no preset, so a manager that did read it would prune it and
    // change the file.
    const Case cases[] = {
        { "empty folder", [&] { favouritesFile().createDirectory(); } },
        { "too large", [&] { writeFavourites ("[\"" + juce::String::repeatedString ("x", 2 << 20) + "\"]"); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.make();
        const auto before = stateOf (favouritesFile());
        const auto manager = makeManager();
        click (*manager, 6, true);
        EXPECT_TRUE (stateOf (favouritesFile()) == before);
        // The first letter tells the cases apart: "empty folder" must still be a folder, and "too
        // large" must still be a file.
        EXPECT_TRUE (favouritesFile().isDirectory() == (c.name[0] == 'e'));
        // Frees the name for the next case, which needs a file where this one may have left a
        // folder.
        favouritesFile().deleteRecursively();
    }
}

// Replacing the link by a new file would cut the tie to the shared one, so the save must reach the
// target and leave the link in place. With a dangling link the same save must not create the
// target.
TEST_F (Favourites, ALinkIsWrittenThroughAndADanglingOneWritesNothing)
{
    const auto elsewhere = dataFolderForTest.getChildFile ("Elsewhere");
    const auto target = write (elsewhere.getChildFile ("Shared.qv"), "[\"$FACTORY/Default.preset\"]");
    target.createSymbolicLink (favouritesFile(), false);
    const auto manager = makeManager();
    click (*manager, 6, true);
    EXPECT_TRUE (favouritesFile().isSymbolicLink());
    EXPECT_EQ (target.loadFileAsString(), juce::JSON::toString (juce::var (juce::StringArray { "$FACTORY/Default.preset", jedi })));

    // Deletes the link and not its target, which is why Shared.qv is still in the folder at the
    // end.
    favouritesFile().deleteFile();
    const auto absent = elsewhere.getChildFile ("Absent.qv");
    absent.createSymbolicLink (favouritesFile(), false);
    // The manager still holds its list from the first half, so it has entries it could write if it
    // treated the missing target as a new file.
    click (*manager, 3, true);
    EXPECT_TRUE (favouritesFile().isSymbolicLink());
    EXPECT_FALSE (absent.exists()) << "a stray file at the link's target";
    EXPECT_EQ (namesIn (elsewhere), juce::StringArray { "Shared.qv" });
}

// The load sorts the two entries, so B stands at index 0 and jedi at 1, whatever their order in
// the file. The next step from jedi wraps to B, and the step back from B wraps to jedi.
TEST_F (Favourites, StepsWrapAroundTheFavouritesAndIgnoreOtherPresets)
{
    const auto b = writeUserPreset ("B.preset");
    writeFavourites ("[\"" + jedi + "\", \"" + b.getFullPathName() + "\"]");
    const auto manager = makeManager();
    ASSERT_EQ (manager->favourites, (juce::StringArray { b.getFullPathName(), jedi }));

    // Preset 1 is not a favourite and so gives a step no place to start from; neither direction
    // may move.
    manager->loadFactoryPreset (1);
    manager->loadNextFavourite();
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), "$FACTORY/808 & Heartbreak.preset");

    manager->loadFactoryPreset (6);
    manager->loadNextFavourite();
    EXPECT_EQ (presetPath(), b.getFullPathName());
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), jedi);
    manager->loadPreviousFavourite();
    EXPECT_EQ (presetPath(), b.getFullPathName());

    // A favourite file deleted since is reported and the current preset stays.
    b.deleteFile();
    manager->loadFactoryPreset (6);
    // Deleting the file does not prune the list in memory, so this step still wraps to B. The load
    // fails with one message, and the path stays on jedi.
    manager->loadNextFavourite();
    EXPECT_EQ (presetPath(), jedi);
    // An ASSERT, because boxes[0] below would be out of range if no message had come.
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Unable to load preset");
}

namespace
{
struct StepCase
{
    const char* name;
    bool withUserPresets;
    juce::String start; // a factory index as "#n", a user preset as "a"/"b", "outside", or empty
    bool forwards;
    juce::String expected;
};
} // namespace

class PresetStepping : public PresetManagerTest, public testing::WithParamInterface<StepCase>
{
};

// The cycle runs through the factory presets, then the user presets by name, and back. With a and
// b present, #33 steps on to a, and b steps on to #0. A preset outside the cycle enters at the
// user presets, a going forwards and b going back. With no preset, the steps lead to the first or
// the last of the cycle.
TEST_P (PresetStepping, FollowsTheCycleOfFactoryThenUserPresets)
{
    const auto& c = GetParam();
    const auto outside = write (dataFolderForTest.getChildFile ("outside.preset"), "<Parameters/>");
    if (c.withUserPresets)
    {
        writeUserPreset ("a.preset");
        writeUserPreset ("b.preset");
    }
    const auto manager = makeManager();

    // Translates both start and expected, so the two follow one notation: "#6" gives the factory
    // path at index 6, "a" the path of a.preset in the user folder. The return type is spelled out
    // because one branch returns empty braces.
    const auto pathOf = [&] (const juce::String& name) -> juce::String {
        if (name.startsWith ("#"))
            return FactoryPresetTable::getPathFromName (manager->factoryPresets.getPresetName (name.substring (1).getIntValue()));
        if (name == "outside")
            return outside.getFullPathName();
        if (name.isEmpty())
            return {};
        return userFolder().getChildFile (name + ".preset").getFullPathName();
    };
    // Set without a load, so that a case can also start with no preset and the one load in the
    // test is the step itself.
    processor.presetPathValue = pathOf (c.start);
    if (c.forwards)
        manager->loadNextPreset();
    else
        manager->loadPreviousPreset();
    EXPECT_EQ (presetPath(), pathOf (c.expected));
    EXPECT_TRUE (boxes.empty());
}

// The cases count on 34 factory presets, 0 to 33. Adding or removing one moves the end of the
// cycle, and each "#33" here has to follow.
INSTANTIATE_TEST_SUITE_P (
    Manager, PresetStepping,
    testing::Values (StepCase { "LastFactoryWrapsToDefault", false, "#33", true, "#0" },
                     StepCase { "DefaultBackToLastFactory", false, "#0", false, "#33" },
                     StepCase { "FactoryToNextFactory", false, "#5", true, "#6" },
                     StepCase { "FactoryToPreviousFactory", true, "#5", false, "#4" },
                     StepCase { "LastFactoryToFirstUser", true, "#33", true, "a" },
                     StepCase { "UserToNextUser", true, "a", true, "b" },
                     StepCase { "LastUserToDefault", true, "b", true, "#0" },
                     StepCase { "DefaultBackToLastUser", true, "#0", false, "b" },
                     StepCase { "FirstUserBackToLastFactory", true, "a", false, "#33" },
                     StepCase { "NoPresetToDefault", true, "", true, "#0" },
                     StepCase { "NoPresetBackToLastUser", true, "", false, "b" },
                     StepCase { "NoPresetBackWithoutUsers", false, "", false, "#33" },
                     StepCase { "OutsideToFirstUser", true, "outside", true, "a" },
                     StepCase { "OutsideBackToLastUser", true, "outside", false, "b" },
                     StepCase { "OutsideWithoutUsers", false, "outside", true, "#0" }),
    [] (const testing::TestParamInfo<StepCase>& step) { return std::string (step.param.name); });

TEST_F (PresetManagerTest, UnmodifiedUntilAKnobMovesAndAgainWhenItMovesBack)
{
    const auto manager = makeManager();
    manager->loadFactoryPreset (3);
    EXPECT_TRUE (manager->isPresetUnmodified());

    // Read back from the parameter after the load, so that the second move returns to exactly the
    // value the preset gave.
    const auto slope = parameter ("SLOPE");
    setParameter (processor.parameters, "SLOPE", slope + 0.01f);
    // Left alone, the framework brings moved parameters into the tree on a timer, which this test
    // does not wait for.
    processor.parameters.copyState(); // the framework's write-back into the tree
    EXPECT_FALSE (manager->isPresetUnmodified());

    setParameter (processor.parameters, "SLOPE", slope);
    processor.parameters.copyState();
    EXPECT_TRUE (manager->isPresetUnmodified());
}

// The stored number is judged as the parameter it names would hold it once
// loaded: three units in the last place off the parameter's value snap back
// to it, the next step does not. A child that names no parameter keeps its
// number, and one unit in the last place counts as equal there.
TEST_F (PresetManagerTest, UnmodifiedToleratesOneUnitInTheLastPlaceOnly)
{
    const auto manager = makeManager();
    const float input = -30.3f, other = 0.3f;
    // Climbs from one float to the next, so the size of a unit depends on the value: about
    // 0.0000019 near 30.3 and 0.00000003 near 0.3. Three units up from -30.3 is a change of
    // roughly 0.000006.
    const auto unitsUp = [] (float value, int units) {
        while (units-- > 0)
            value = std::nextafter (value, std::numeric_limits<float>::infinity());
        return value;
    };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* id;
        float stored;
        bool unmodified;
    };
    // The two ids separate the rules: three units up passes for INPUT, which names a parameter,
    // and fails for OTHER, which names none. NaN must count as modified under both, although it
    // compares neither below nor above a number.
    const Case cases[] = { { "INPUT", input, true },          { "INPUT", unitsUp (input, 3), true },
                           { "INPUT", -30.2f, false },        { "INPUT", nan, false },
                           { "OTHER", other, true },          { "OTHER", unitsUp (other, 1), true },
                           { "OTHER", unitsUp (other, 3), false }, { "OTHER", nan, false } };
    for (const auto& c : cases)
    {
        // Nine decimal places, because one unit at 0.3 changes only the eighth.
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.stored, 9));
        const auto file = writeUserPreset ("Tolerance.preset", "INPUT", input);
        auto xml = juce::parseXML (file);
        auto* child = xml->createNewChildElement ("PARAM");
        child->setAttribute ("id", "OTHER");
        child->setAttribute ("value", (double) other);
        xml->writeTo (file);
        // Must come before the stored number is changed, so that the loaded state holds the right
        // values. Loading the changed file would bring the change into both sides of the
        // comparison.
        manager->loadPreset (file);

        xml->getChildByAttribute ("id", c.id)->setAttribute ("value", (double) c.stored);
        xml->writeTo (file);
        // The check reads the preset file anew, which is why a change on disk counts without
        // another load.
        EXPECT_EQ (manager->isPresetUnmodified(), c.unmodified);
    }
}

// Goes through the ways in which there is nothing to compare with. Each must answer modified,
// since a preset that cannot be read gives no proof that the state still matches it.
TEST_F (PresetManagerTest, AStoredPresetThatIsGoneOrNoPresetIsModified)
{
    const auto manager = makeManager();
    const auto file = writeUserPreset ("Temp.preset");
    manager->loadPreset (file);
    EXPECT_TRUE (manager->isPresetUnmodified());

    // The first text is no XML at all; the second is well formed but has another root element than
    // the Parameters of a preset.
    for (const auto* text : { "garbage", "<Other/>" })
    {
        file.replaceWithText (text);
        EXPECT_FALSE (manager->isPresetUnmodified());
    }
    file.deleteFile();
    EXPECT_FALSE (manager->isPresetUnmodified());
    // A folder exists at this path, so finding something there is not enough to call the preset
    // unmodified.
    processor.presetPathValue = userFolder().getFullPathName();
    EXPECT_FALSE (manager->isPresetUnmodified());
    processor.presetPathValue = juce::String();
    EXPECT_FALSE (manager->isPresetUnmodified());
}
