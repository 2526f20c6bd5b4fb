// The settings file: where it lives, how it is written, and what happens when
// two instances or an unwritable folder are involved. The tests run with the
// data home pointed into the build tree.
#include "ChildTest.h"
#include "HangGuard.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
SettingsFile& commonSettings (HalvernL470Processor& processor)
{
    return *processor.settings.getCommonSettings (true);
}

juce::File settingsFile() { return dataFolder.getChildFile ("QV Halvern 470 Levelwright.settings"); }

// Starts each test without a data folder and leaves none behind.
struct SettingsTest : testing::Test
{
    SettingsTest() { dataFolder.deleteRecursively(); }
    ~SettingsTest() override { dataFolder.deleteRecursively(); }
};

juce::String storedValue (const juce::String& key, const juce::File& file = settingsFile())
{
    const auto xml = juce::parseXML (file);
    if (xml == nullptr)
        return "<no file>";
    if (auto* value = xml->getChildByAttribute ("name", key))
        return value->getStringAttribute ("val");
    return "<absent>";
}
} // namespace

TEST_F (SettingsTest, OneFileInTheDataFolderInThePropertiesFormat)
{
    ASSERT_TRUE (dataFolder.getFullPathName().endsWith ("Quorvatone/Halvern 470 Levelwright"));
    HalvernL470Processor processor;
    EXPECT_FALSE (settingsFile().exists()); // nothing is opened before the first use

    auto& settings = commonSettings (processor);
    EXPECT_EQ (settings.getFile(), settingsFile());
    EXPECT_EQ (processor.settings.getUserSettings()->getFile(), settingsFile());
    EXPECT_TRUE (settingsFile().existsAsFile()); // the first use checks that it can be written

    EXPECT_EQ (settings.getDoubleValue ("sizeRatio", 0.4), 0.4);
    EXPECT_FALSE (settings.getBoolValue ("notification_menu_show", false));
    settings.setValue ("sizeRatio", 0.55);
    settings.setValue ("notification_menu_show", true);
    EXPECT_EQ (settings.getDoubleValue ("SizeRatio", 0.4), 0.4); // keys are case-sensitive
    ASSERT_TRUE (settings.saveIfNeeded());

    const auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    EXPECT_EQ (storedValue ("sizeRatio"), "0.55");
    EXPECT_EQ (storedValue ("notification_menu_show"), "1");
}

TEST_F (SettingsTest, PendingChangesAreSavedWhenTheProcessorGoes)
{
    {
        HalvernL470Processor processor;
        commonSettings (processor).setValue ("sizeRatio", 0.6);
        EXPECT_EQ (storedValue ("sizeRatio"), "<absent>"); // the save waits for its timer
    }
    EXPECT_EQ (storedValue ("sizeRatio"), "0.6");
}

TEST_F (SettingsTest, InstancesShareTheFileAndEachSavesItsOwnCopy)
{
    HalvernL470Processor first, second;
    auto& a = commonSettings (first);
    auto& b = commonSettings (second);
    a.setValue ("sizeRatio", 0.3);
    ASSERT_TRUE (a.saveIfNeeded());
    EXPECT_EQ (b.getDoubleValue ("sizeRatio", 0.4), 0.4); // read before the first instance saved

    b.setValue ("notification_menu_show", true);
    ASSERT_TRUE (b.saveIfNeeded());
    EXPECT_EQ (storedValue ("notification_menu_show"), "1");
    EXPECT_EQ (storedValue ("sizeRatio"), "<absent>");

    HalvernL470Processor third;
    EXPECT_TRUE (commonSettings (third).getBoolValue ("notification_menu_show", false));
}

TEST_F (SettingsTest, AnUnwritableDataFolderKeepsTheSettingsInMemory)
{
    ASSERT_TRUE (dataFolder.getParentDirectory().createDirectory());
    ASSERT_TRUE (dataFolder.replaceWithText ("a file where the folder should be"));

    HalvernL470Processor processor;
    auto& settings = *processor.settings.getCommonSettings (true);
    settings.setValue ("sizeRatio", 0.7);
    EXPECT_EQ (settings.getDoubleValue ("sizeRatio", 0.4), 0.7);
    EXPECT_FALSE (settings.saveIfNeeded());
    EXPECT_TRUE (dataFolder.existsAsFile());
    ASSERT_TRUE (dataFolder.deleteFile());
}

namespace
{
using namespace halvern::test;

std::string path (const juce::File& file) { return file.getFullPathName().toStdString(); }

juce::MemoryBlock bytes (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
// Bytes as they are, valid UTF-8 or not.
juce::MemoryBlock bytes (const char* raw) { return { raw, std::strlen (raw) }; }

// The framework's binary properties form, compressed ("CPRP"), holding a
// sizeRatio the XML reader never sees.
juce::MemoryBlock compressedProperties()
{
    juce::MemoryOutputStream plain;
    plain.writeInt (1);
    plain.writeString ("sizeRatio");
    plain.writeString ("0.9");
    juce::MemoryOutputStream file;
    file.write ("CPRP", 4);
    {
        juce::GZIPCompressorOutputStream zipped (file);
        zipped.write (plain.getData(), plain.getDataSize());
    }
    return file.getMemoryBlock();
}

const juce::String storedRatio { "<VALUE name=\"sizeRatio\" val=\"0.9\"/>" };

juce::String nestedDocument (int levels)
{
    return "<PROPERTIES>" + storedRatio + juce::String::repeatedString ("<a>", levels)
           + juce::String::repeatedString ("</a>", levels) + "</PROPERTIES>";
}

void writeBytes (const juce::File& file, const juce::MemoryBlock& content)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
}

// Expects the file to hold a settings document with the value.
void expectSoundFileWith (const juce::String& key, const juce::String& value)
{
    const auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    EXPECT_EQ (storedValue (key), value);
}
} // namespace

// What the framework's reader would hang on, overflow its stack on, expand
// without bound or take for settings counts as no file: the defaults apply,
// and the first use writes a sound file in its place.
TEST_F (SettingsTest, AFileThatIsNoSettingsDocumentCountsAsNoFileAndIsReplaced)
{
    const struct
    {
        const char* name;
        juce::MemoryBlock content;
    } cases[] = {
        { "instruction inside text", bytes ("<PROPERTIES>" + storedRatio + "text<?pi x?>more</PROPERTIES>") },
        { "300,000 nested elements", bytes (nestedDocument (300000)) },
        { "nesting within the size bound", bytes (nestedDocument (4000)) },
        { "compressed binary form", compressedProperties() },
        { "document type declaration",
          bytes ("<!DOCTYPE PROPERTIES [<!ENTITY r \"0.9\">]><PROPERTIES><VALUE name=\"sizeRatio\" val=\"&r;\"/></PROPERTIES>") },
        { "overlong UTF-8",
          bytes ("<PROPERTIES><VALUE name=\"sizeRatio\" val=\"0.9\"/><VALUE name=\"x\" val=\"\xc0\xaf\"/></PROPERTIES>") },
        { "a stored element after text, with elements of its own",
          bytes ("<PROPERTIES>" + storedRatio + "<VALUE name=\"nested\"><a>x<b><c/></b></a></VALUE></PROPERTIES>") },
        { "a stored element after text, with long attributes",
          bytes ("<PROPERTIES>" + storedRatio + "<VALUE name=\"nested\"><a>x<b one=\"" + juce::String::repeatedString ("1", 70)
                 + "\" two=\"2\"/></a></VALUE></PROPERTIES>") },
        { "another root", bytes ("<Parameters>" + storedRatio + "</Parameters>") },
        { "larger than the bound", bytes ("<PROPERTIES>" + storedRatio + "<!--" + juce::String::repeatedString ("x", 70000) + "--></PROPERTIES>") },
        { "within the bound until written back, escaped",
          bytes ("<PROPERTIES>" + storedRatio + "<VALUE name=\"" + juce::String::repeatedString ("</a>", 15000)
                 + "\" val=\"x\"/></PROPERTIES>") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dataFolder.deleteRecursively();
        writeBytes (settingsFile(), c.content);
        {
            const HangGuard guard (c.name, 10000);
            HalvernL470Processor processor;
            EXPECT_EQ (commonSettings (processor).getDoubleValue ("sizeRatio", 0.4), 0.4);
            expectSoundFileWith ("sizeRatio", "<absent>");
            commonSettings (processor).setValue ("sizeRatio", 0.5);
        }
        expectSoundFileWith ("sizeRatio", "0.5");
    }
}

// What the framework writes, byte for byte, for the same keys.
TEST_F (SettingsTest, TheFileIsWrittenAsTheFrameworkWritesIt)
{
    const auto elsewhere = juce::File::createTempFile (".settings");
    {
        HalvernL470Processor processor;
        juce::PropertiesFile framework (elsewhere, HalvernL470Processor::settingsOptions());
        for (auto* settings : std::initializer_list<juce::PropertySet*> { &commonSettings (processor), &framework })
        {
            settings->setValue ("sizeRatio", 0.55);
            settings->setValue ("notification_menu_show", true);
            settings->setValue ("nested", "<a b=\"1\"><c/></a>");
        }
        ASSERT_TRUE (framework.save());
        ASSERT_TRUE (commonSettings (processor).save());
    }
    juce::MemoryBlock ours, theirs;
    ASSERT_TRUE (settingsFile().loadFileAsData (ours));
    ASSERT_TRUE (elsewhere.loadFileAsData (theirs));
    EXPECT_EQ (ours, theirs);
    elsewhere.deleteFile();

    HalvernL470Processor reader;
    EXPECT_EQ (commonSettings (reader).getValue ("nested"), "<a b=\"1\"><c/></a>");
}

// A file so near its bound that one more key would pass it: what it holds
// reads, and a save that would pass the bound fails, leaving the file whole.
TEST_F (SettingsTest, ASaveBeyondTheBoundFailsAndLeavesTheFileWhole)
{
    const auto big = juce::String::repeatedString ("x", 65360);
    writeBytes (settingsFile(), bytes ("<PROPERTIES>" + storedRatio + "<VALUE name=\"big\" val=\"" + big + "\"/></PROPERTIES>"));
    {
        HalvernL470Processor processor;
        EXPECT_EQ (commonSettings (processor).getDoubleValue ("sizeRatio", 0.4), 0.9);
        commonSettings (processor).setValue ("notification_menu_show", "0");
        EXPECT_FALSE (commonSettings (processor).save());
    }
    HalvernL470Processor reader;
    EXPECT_EQ (commonSettings (reader).getDoubleValue ("sizeRatio", 0.4), 0.9);
    EXPECT_EQ (commonSettings (reader).getValue ("big"), big);
    EXPECT_FALSE (commonSettings (reader).containsKey ("notification_menu_show"));
}

// A value that parses as XML but is not that element's own one-line text is
// stored as text, so that it reads back as itself.
TEST_F (SettingsTest, EveryValueReadsBackAsItWasSet)
{
    const juce::StringArray values { "  <c/>", "<c></c>", "<a b='1'/>", "<a>\n<c/></a>", "<a b=\"1\"><c/></a>", "0.55" };
    {
        HalvernL470Processor processor;
        for (int i = 0; i < values.size(); ++i)
            commonSettings (processor).setValue ("value" + juce::String (i), values[i]);
        ASSERT_TRUE (commonSettings (processor).save());
    }
    HalvernL470Processor reader;
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ (commonSettings (reader).getValue ("value" + juce::String (i)), values[i]);
}

// A FIFO or a link to a device where the file should be: the first use ends
// at once with the defaults, and no save replaces what is there.
TEST_F (SettingsTest, APathThatNamesNoRegularFileReadsAsNoneAndIsLeftAlone)
{
    const struct
    {
        const char* name;
        bool (*make) (const juce::File&);
        bool (*stillThere) (const juce::File&);
    } cases[] = {
        { "FIFO", [] (const juce::File& f) { return ::mkfifo (path (f).c_str(), 0644) == 0; },
          [] (const juce::File& f) { struct stat s {}; return ::lstat (path (f).c_str(), &s) == 0 && S_ISFIFO (s.st_mode); } },
        { "link to /dev/zero", [] (const juce::File& f) { return ::symlink ("/dev/zero", path (f).c_str()) == 0; },
          [] (const juce::File& f) { return f.isSymbolicLink() && f.getLinkedTarget() == juce::File ("/dev/zero"); } },
        { "empty folder", [] (const juce::File& f) { return f.createDirectory().wasOk(); },
          [] (const juce::File& f) { return f.isDirectory() && ! f.isSymbolicLink(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dataFolder.deleteRecursively();
        ASSERT_TRUE (dataFolder.createDirectory());
        ASSERT_TRUE (c.make (settingsFile()));
        {
            const HangGuard guard (c.name, 10000);
            HalvernL470Processor processor;
            auto& settings = commonSettings (processor);
            EXPECT_EQ (settings.getDoubleValue ("sizeRatio", 0.4), 0.4);
            settings.setValue ("sizeRatio", 0.5);
            EXPECT_FALSE (settings.saveIfNeeded());
            EXPECT_EQ (settings.getDoubleValue ("sizeRatio", 0.4), 0.5);
        }
        EXPECT_TRUE (c.stillThere (settingsFile()));
    }
}

// A link is written through to its target, which keeps following it; a
// dangling one is a failed save that creates nothing at its target.
TEST_F (SettingsTest, ALinkIsWrittenThroughAndADanglingOneFails)
{
    const auto shared = dataFolder.getParentDirectory().getChildFile ("shared");
    ASSERT_TRUE (shared.createDirectory());
    const auto target = shared.getChildFile ("linked.settings"), missing = shared.getChildFile ("missing.settings");
    ASSERT_TRUE (target.replaceWithText ("<PROPERTIES><VALUE name=\"notification_menu_show\" val=\"1\"/></PROPERTIES>"));
    ASSERT_TRUE (dataFolder.createDirectory());

    for (const auto& linkTarget : { target, missing })
    {
        settingsFile().deleteFile();
        ASSERT_EQ (::symlink (path (linkTarget).c_str(), path (settingsFile()).c_str()), 0);
        HalvernL470Processor processor;
        auto& settings = commonSettings (processor);
        settings.setValue ("sizeRatio", 0.5);
        EXPECT_EQ (settings.saveIfNeeded(), linkTarget == target);
        EXPECT_TRUE (settingsFile().isSymbolicLink());
    }
    EXPECT_EQ (storedValue ("sizeRatio", target), "0.5");
    EXPECT_EQ (storedValue ("notification_menu_show", target), "1");
    EXPECT_FALSE (missing.exists());
    EXPECT_EQ (shared.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    shared.deleteRecursively();
}

namespace
{
constexpr uid_t nobody = 65534;
const juce::String notificationShown { "<PROPERTIES><VALUE name=\"notification_menu_show\" val=\"1\"/></PROPERTIES>" };

// A data home in a folder of its own that the unprivileged child may use.
struct ScratchDataHome
{
    ScratchDataHome()
    {
        char name[] = "/tmp/halvern-settings-XXXXXX";
        root = juce::File (::mkdtemp (name));
        home = root.getChildFile ("data-home");
        folder = home.getChildFile ("Quorvatone/Halvern 470 Levelwright");
        folder.createDirectory();
        for (auto f = folder; f != root.getParentDirectory(); f = f.getParentDirectory())
            handOver (f, 0755);
    }
    ~ScratchDataHome() { root.deleteRecursively(); }

    // The child's user owns the file or folder when this program may say so.
    static void handOver (const juce::File& file, mode_t mode)
    {
        if (::geteuid() == 0)
        {
            EXPECT_EQ (::chown (path (file).c_str(), nobody, nobody), 0);
        }
        EXPECT_EQ (::chmod (path (file).c_str(), mode), 0);
    }

    juce::File root, home, folder;
};
} // namespace

// A settings file the user may not read, or may not write: the plug-in's use
// of it, the editor's first save included, leaves its bytes and mode as they are.
TEST (SettingsPermissions, AFileTheUserMayNotReadOrWriteIsLeftAsItIs)
{
    const struct
    {
        const char* name;
        mode_t mode;
        bool ownedByTheUser, readable;
    } cases[] = {
        { "no access", 0000, true, false },
        { "write only", 0200, true, false },
        { "read only", 0444, true, true },
        { "read only, another owner", 0444, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchDataHome scratch;
        const auto file = scratch.folder.getChildFile (settingsFile().getFileName());
        ASSERT_TRUE (file.replaceWithText (notificationShown));
        if (c.ownedByTheUser)
            ScratchDataHome::handOver (file, c.mode);
        ASSERT_EQ (::chmod (path (file).c_str(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ (::stat (path (file).c_str(), &before), 0);

        EXPECT_EQ (runTestInChildProcess ("SettingsPermissionsChild.DISABLED_UsesTheSettingsWithoutRootsPowers",
                                          { { "XDG_DATA_HOME", path (scratch.home) },
                                            { "HALVERN_READABLE", c.readable ? "1" : "0" } }),
                   0);

        struct stat after {};
        ASSERT_EQ (::stat (path (file).c_str(), &after), 0);
        EXPECT_EQ (after.st_mode, before.st_mode);
        EXPECT_EQ (after.st_uid, before.st_uid);
        EXPECT_EQ (after.st_ino, before.st_ino);
        ::chmod (path (file).c_str(), 0644);
        EXPECT_EQ (file.loadFileAsString(), notificationShown);
        for (const auto& entry : scratch.folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            EXPECT_FALSE (entry.getFileName().startsWith (".")) << entry.getFileName(); // no temporary file left
    }
}

TEST (SettingsPermissionsChild, DISABLED_UsesTheSettingsWithoutRootsPowers)
{
    ASSERT_TRUE (dropRootPowers());
    HalvernL470Processor processor;
    auto& settings = commonSettings (processor);
    EXPECT_EQ (settings.getBoolValue ("notification_menu_show", false), childVariable ("HALVERN_READABLE") == "1");
    settings.setValue ("sizeRatio", 0.5);
    EXPECT_FALSE (settings.saveIfNeeded());
}
