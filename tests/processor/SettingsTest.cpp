// The settings file: where it lives, how it is written, and what happens when
// two instances or an unwritable folder are involved. The tests run with the
// data home pointed into the build tree.
#include "ChildTest.h"
#include "HangGuard.h"
#include "ModuleGlobals.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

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

juce::String storedValue (const juce::String& key)
{
    const auto xml = juce::parseXML (settingsFile());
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
        { "another root", bytes ("<Parameters>" + storedRatio + "</Parameters>") },
        { "larger than the bound", bytes ("<PROPERTIES>" + storedRatio + "<!--" + juce::String::repeatedString ("x", 70000) + "--></PROPERTIES>") },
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
