// The compiled-in factory presets: their documents byte for byte, names,
// menus and pseudo-paths.
#include "FactoryPresetTable.h"
#include "HalvernL470Processor.h"
#include "ParameterState.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

namespace
{
struct ExpectedPreset
{
    const char* name;
    const char* version;
    float input, slope, release, hpf, output, mix, pad, mode;
};

// The factory table as the product ships it, kept apart from the writer's copy.
const ExpectedPreset expected[] = {
    { "Default", "1.0.1", -25, 2, 5, 0, -25, 100, 0, 0 },
    { "808 & Heartbreak", "0.0.13", -27.3f, 0, 0, 0, -25, 40, 0, 1 },
    { "Chimichurraizer", "0.0.10", -19, 4.88f, 6.99f, 63, -39.7f, 13, 2, 0 },
    { "Clean Pickin", "0.0.10", -17.9f, 6.06f, 3.26f, 0, -34, 100, 0, 0 },
    { "Crack the Whip", "0.0.12", -20.1f, 5.02f, 4.0499997f, 0, -40.4f, 100, 1, 0 },
    { "Drum Destroyer", "0.0.12", -34.3f, 1.78f, 1.9399999f, 100, -34.2f, 100, 2, 1 },
    { "Jedi Master", "0.0.10", -34.7f, 10, 0, 0, -21.699999f, 100, 0, 0 },
    { "Kissing the Heads", "0.0.10", -15.299999f, 8.99f, 1.9399999f, 0, -47, 100, 1, 1 },
    { "Mono Abuse", "0.0.12", -6.0999985f, 0.76f, 0.74f, 0, -31.699999f, 100, 0, 1 },
    { "Dravik & Sorvane", "0.0.10", -15.299999f, 9.86f, 0, 100, -46.6f, 100, 1, 1 },
    { "Smashin the Pipes", "0.0.12", -12.799999f, 0, 1.99f, 0, -27.4f, 100, 0, 1 },
    { "The Boot", "0.0.10", -15.299999f, 8.99f, 1.9399999f, 0, -47, 100, 1, 1 },
    { "The Gritty", "0.0.10", -31.199999f, 0.66999996f, 5.92f, 0, -28.4f, 100, 1, 1 },
    { "Thicken the Ivories", "0.0.12", -19.4f, 6.02f, 7.91f, 0, -30.5f, 100, 0, 1 },
    { "Wounded Moose", "0.0.12", -31, 1.38f, 4.06f, 0, -30, 100, 1, 1 },
    { "Zoredid Acoustic Energy_start", "0.0.3", -29, 6.66f, 6.68f, 0, -34.2f, 83, 1, 1 },
    { "Zoredid Body_start", "0.0.3", -28.6f, 2, 2.99f, 0, -31.6f, 100, 2, 0 },
    { "Zoredid Body02_start", "0.0.3", -37.9f, 7.7599998f, 3.05f, 0, -37.7f, 100, 2, 1 },
    { "Zoredid Bone_start", "0.0.3", -24.6f, 5.22f, 0.44f, 100, -44.5f, 100, 2, 1 },
    { "Zoredid Crunchy Smooth_start", "0.0.3", 0, 1.23f, 0.39f, 100, -46.6f, 100, 2, 1 },
    { "Zoredid Hash_start", "0.0.3", -36.9f, 2.8799999f, 0.85999995f, 100, -31.199999f, 100, 2, 1 },
    { "Zoredid LV Chest_start", "0.0.3", -15.099998f, 2.77f, 1.16f, 0, -34.2f, 51, 1, 1 },
    { "Zoredid Piano Jelly_start", "0.0.3", -12.799999f, 5.92f, 2.12f, 100, -42.1f, 37, 1, 1 },
    { "Zoredid Piano Mousse_start", "0.0.3", -27.8f, 0, 1.68f, 100, -34.7f, 72, 1, 1 },
    { "808 long sustain", "0.0.12", -36, 8.809999f, 0.71f, 0, -28.199999f, 65, 1, 0 },
    { "808 medium sustain", "0.0.12", -36, 8.179999f, 6.14f, 0, -28.199999f, 65, 1, 0 },
    { "Aggressive EDM synth", "0.0.12", -20.9f, 7.79f, 6.5299997f, 33, -36.4f, 100, 1, 0 },
    { "Guitar bounce", "0.0.12", -32.8f, 4.77f, 6.77f, 0, -21.699999f, 100, 0, 0 },
    { "Hip hop vox comp", "0.0.12", -21, 2, 2.78f, 0, -34.8f, 49, 0, 0 },
    { "Huge ballad snare", "0.0.12", -28.1f, 6.08f, 7, 36, -25, 100, 0, 0 },
    { "Mix Bus Punchy", "0.0.12", -29.4f, 8.059999f, 6.7999997f, 62, -26.3f, 70, 0, 0 },
    { "Old School Drum Loop", "0.0.12", -15.799999f, 7.43f, 9.3f, 0, -35.6f, 100, 0, 1 },
    { "Pumping synth Tron", "0.0.12", -21.6f, 5.39f, 6.8799996f, 90, -30.1f, 100, 0, 0 },
    { "Rim Clap Limited & wide", "0.0.12", -11.099999f, 7.56f, 8.99f, 88, -28.699999f, 100, 1, 0 },
};
constexpr int numPresets = (int) std::size (expected);

float expectedValue (const ExpectedPreset& preset, const juce::String& id)
{
    if (id == "INPUT") return preset.input;
    if (id == "SLOPE") return preset.slope;
    if (id == "RELEASE") return preset.release;
    if (id == "HPF") return preset.hpf;
    if (id == "OUTPUT") return preset.output;
    if (id == "MIX") return preset.mix;
    if (id == "PAD") return preset.pad;
    if (id == "MODE") return preset.mode;
    return 0.0f;
}

juce::StringArray expectedChildIds (int index)
{
    if (index == 0)
        return { "HPF", "INPUT", "METER", "MIX", "MODE", "OUTPUT", "OUTTRIM", "PAD", "RELEASE", "SLOPE" };
    if (index >= 15 && index <= 23)
        return { "BYPASS", "HPF", "INPUT", "METER", "MIX", "OUTPUT", "PAD", "RELEASE", "SLOPE", "MODE" };
    return { "HPF", "INPUT", "METER", "MIX", "MODE", "OUTPUT", "PAD", "RELEASE", "SLOPE" };
}

struct MenuItem
{
    int id;
    juce::String text;
    bool operator== (const MenuItem& other) const { return id == other.id && text == other.text; }
};

std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        items.push_back ({ item.itemID, item.text });
    }
    return items;
}

std::vector<MenuItem> expectedItems (int first, int last)
{
    std::vector<MenuItem> items;
    for (int index = first; index <= last; ++index)
        items.push_back ({ index + 1, juce::String::fromUTF8 (expected[index].name) });
    return items;
}
} // namespace

TEST (FactoryPresetTable, DocumentZeroIsExactlyTheShippedText)
{
    const FactoryPresetTable table;
    EXPECT_EQ (table.presetDocuments[0],
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Parameters presetName=\"Default\" companyName=\"Quorvatone\" pluginName=\"QV Halvern 470 Levelwright\"\r\n"
               "            version=\"1.0.1\">\r\n"
               "  <PARAM id=\"HPF\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"INPUT\" value=\"-25.0\"/>\r\n"
               "  <PARAM id=\"METER\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"MIX\" value=\"100.0\"/>\r\n"
               "  <PARAM id=\"MODE\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"OUTPUT\" value=\"-25.0\"/>\r\n"
               "  <PARAM id=\"OUTTRIM\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"PAD\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"RELEASE\" value=\"5.0\"/>\r\n"
               "  <PARAM id=\"SLOPE\" value=\"2.0\"/>\r\n"
               "</Parameters>\r\n");
}

TEST (FactoryPresetTable, EveryDocumentHasTheFormatAndValuesOfTheTable)
{
    const FactoryPresetTable table;
    ASSERT_EQ (table.getNumPresets(), numPresets);
    ASSERT_EQ (table.presetDocuments.size(), numPresets);

    for (int index = 0; index < numPresets; ++index)
    {
        SCOPED_TRACE (index);
        const auto& preset = expected[index];
        const auto& text = table.presetDocuments[index];
        const auto utf8 = text.toStdString();

        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters presetName="));
        EXPECT_TRUE (text.endsWith ("</Parameters>\r\n"));
        EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "bare line end";
        EXPECT_NE ((unsigned char) utf8[0], 0xef) << "byte-order mark";

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        const char* attributes[] = { "presetName", "companyName", "pluginName", "version" };
        ASSERT_EQ (xml->getNumAttributes(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (xml->getAttributeName (i), attributes[i]);
        EXPECT_EQ (xml->getStringAttribute ("presetName"), juce::String::fromUTF8 (preset.name));
        EXPECT_EQ (xml->getStringAttribute ("companyName"), "Quorvatone");
        EXPECT_EQ (xml->getStringAttribute ("pluginName"), "QV Halvern 470 Levelwright");
        EXPECT_EQ (xml->getStringAttribute ("version"), preset.version);

        juce::StringArray ids;
        for (auto* child : xml->getChildIterator())
        {
            ids.add (child->getStringAttribute ("id"));
            // The framework's text of the single-precision value widened to double.
            const auto value = expectedValue (preset, ids.strings.getLast());
            EXPECT_EQ (child->getStringAttribute ("value"), juce::var ((double) value).toString()) << ids.joinIntoString (",");
        }
        EXPECT_EQ (ids, expectedChildIds (index));
    }
    EXPECT_TRUE (table.presetDocuments[7].contains ("<PARAM id=\"INPUT\" value=\"-15.29999923706055\"/>"));
    EXPECT_TRUE (table.presetDocuments[1].contains ("presetName=\"808 &amp; Heartbreak\""));
}

TEST (FactoryPresetTable, NamesAndMenusFollowTheTable)
{
    const FactoryPresetTable table;
    ASSERT_EQ (table.presetNames.size(), numPresets);
    for (int index = 0; index < numPresets; ++index)
    {
        EXPECT_EQ (table.presetNames[index], juce::String::fromUTF8 (expected[index].name));
        EXPECT_EQ (table.getPresetName (index), table.presetNames[index]);
    }
    EXPECT_EQ (table.getPresetName (9), "Dravik & Sorvane");
    EXPECT_EQ (table.getPresetName (-1), "");
    EXPECT_EQ (table.getPresetName (numPresets), "");
    EXPECT_FALSE (table.getPresetState (numPresets).isValid());

    EXPECT_EQ (itemsOf (table.factoryMenu), expectedItems (1, 14));
    EXPECT_EQ (itemsOf (table.firstArtistMenu), expectedItems (15, 23));
    EXPECT_EQ (itemsOf (table.secondArtistMenu), expectedItems (24, 33));

    std::vector<juce::String> captions;
    std::vector<std::vector<MenuItem>> artistItems;
    for (juce::PopupMenu::MenuItemIterator it (table.artistMenu); it.next();)
    {
        ASSERT_NE (it.getItem().subMenu, nullptr);
        EXPECT_TRUE (it.getItem().isEnabled);
        captions.push_back (it.getItem().text);
        artistItems.push_back (itemsOf (*it.getItem().subMenu));
    }
    EXPECT_EQ (captions, (std::vector<juce::String> { "Zoredid", FactoryPresetTable::secondArtistName }));
    EXPECT_NE (FactoryPresetTable::secondArtistName, "");
    EXPECT_EQ (artistItems, (std::vector<std::vector<MenuItem>> { expectedItems (15, 23), expectedItems (24, 33) }));
}

TEST (FactoryPresetTable, PseudoPaths)
{
    const FactoryPresetTable table;
    struct Case
    {
        juce::String path, name;
        int index;
    };
    const Case cases[] = {
        { "$FACTORY/Default.preset", "Default", 0 },
        { "$FACTORY/default.preset", "default", -1 },
        { "$FACTORY/Dravik & Sorvane.preset", "Dravik & Sorvane", 9 },
        { "$FACTORY/Rim Clap Limited & wide.preset", "Rim Clap Limited & wide", 33 },
        { "$FACTORY/No Such Preset.preset", "No Such Preset", -1 },
        { juce::String::fromUTF8 ("$FACTORY/Caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x8e\xb8.preset"),
          juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x8e\xb8"), -1 },
        { "", "", -1 },
        { "$FACTORY/", "", -1 },
        { "$FACTORY/.preset", "", -1 },
        { "$FACTORY/abcdefg", "", -1 },
        // Neither end is tested, so only the factory-path test tells these apart.
        { "/home/me/Default.preset", "Default", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (FactoryPresetTable::getNameFromPath (c.path), c.name);
        EXPECT_EQ (table.indexOfPath (c.path), c.index);
        EXPECT_EQ (table.containsPath (c.path), c.index >= 0);
        EXPECT_EQ (table.isFactoryPath (c.path), c.index >= 0 && c.path.startsWith ("$FACTORY"));
    }
    EXPECT_EQ (FactoryPresetTable::getPathFromName (table.getPresetName (9)), "$FACTORY/Dravik & Sorvane.preset");
}

TEST (FactoryPresetTable, ArtistDocumentKeepsBypassFirstAndAppendsOutputTrim)
{
    HalvernL470Processor processor;
    setParameter (processor.parameters, "OUTTRIM", 3.0f);
    const FactoryPresetTable table;
    replaceParameterState (processor.parameters, table.getPresetState (15));

    const auto state = processor.parameters.copyState();
    EXPECT_EQ (state.getChild (0)["id"].toString(), "BYPASS");
    EXPECT_EQ (state.getChild (state.getNumChildren() - 1)["id"].toString(), "OUTTRIM");
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("OUTTRIM")->load(), 3.0f);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("MIX")->load(), 83.0f);
}
