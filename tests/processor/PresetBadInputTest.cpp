// Preset and favourites files that hold anything at all: none may crash, hang
// or leave the parameter state other than a preset load may.
#include "AudioChecks.h"
#include "PresetTestSupport.h"
#include "ProcessorTestSupport.h"

#include "PresetFiles.h"

#include <cmath>
#include <functional>
#include <string_view>

using namespace halvern::test;

namespace
{
juce::String repeated (const juce::String& text, int times) { return juce::String::repeatedString (text, times); }

// The bytes as the whole file; the framework's replaceWithData would delete
// the file for no bytes at all.
void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // The output stream opens an existing file at its end, so without the deletion the bytes would
    // be added to those of the case before. Opening the stream creates the file, which leaves an
    // empty one when there are no bytes to write.
    file.deleteFile();
    juce::FileOutputStream out (file);
    out.write (bytes.getData(), bytes.getSize());
}

// The seed is fixed, so each run and each caller gets the same bytes and a failure can be
// repeated.
juce::MemoryBlock binaryNoise (size_t size)
{
    juce::MemoryBlock data (size);
    juce::Random random (470);
    for (size_t i = 0; i < size; ++i)
        data[i] = (char) random.nextInt (256);
    return data;
}


// A literal's bytes without its closing zero.
template <size_t size>
juce::MemoryBlock literalBytes (const char (&literal)[size])
{
    // The array size counts the closing zero: "abc" has size 4 and gives 3 bytes. The bytes go in
    // raw, without passing through a juce::String, which is meant to hold valid text.
    return { literal, size - 1 };
}

// One file content that has to be refused, with the name that the trace shows on failure.
struct BadFile
{
    const char* name;
    juce::MemoryBlock bytes;
};

// For contents that are valid text. The byte count leaves out the closing zero, so "" becomes a
// file of no bytes.
BadFile text (const char* name, const juce::String& content)
{
    return { name, juce::MemoryBlock (content.toRawUTF8(), content.getNumBytesAsUTF8()) };
}

// Each of these has to bring exactly one message box when loaded and has to stay byte for byte the
// same when scanned.
std::vector<BadFile> refusedPresets()
{
    // A real preset document, cut in half below: well formed up to the cut, but with a root
    // element that is never closed.
    const auto factoryDocument = FactoryPresetTable().presetDocuments[5];
    // Some cases aim at resources rather than syntax. 200000 nested elements could use up the
    // stack of a recursive parser, the entity a contains itself twice so that its expansion has no
    // end, and the huge name has 2 << 20, that is 2097152, characters.
    return {
        text ("empty", ""),
        { "binary", binaryNoise (4096) },
        { "invalid UTF-8", literalBytes ("<Parameters presetName=\"\xc3\"/>") },
        { "overlong UTF-8 in a tag", literalBytes ("<Parameters><a\xc0\xad/></Parameters>") },
        text ("truncated", factoryDocument.substring (0, factoryDocument.length() / 2)),
        text ("another root", "<Settings><PARAM id=\"MIX\" value=\"1.0\"/></Settings>"),
        text ("deeply nested", "<Parameters>" + repeated ("<a>", 200000) + repeated ("</a>", 200000) + "</Parameters>"),
        text ("processing instruction before text", "<Parameters><?pi?>text</Parameters>"),
        text ("entity expansion", "<!DOCTYPE p [<!ENTITY a \"&a;&a;\">]><Parameters presetName=\"&a;\"/>"),
        text ("external entity", "<!DOCTYPE p SYSTEM \"/etc/passwd\"><Parameters presetName=\"&x;\"/>"),
        text ("huge", "<Parameters presetName=\"" + repeated ("x", 2 << 20) + "\"/>"),
    };
}
} // namespace

// The accepted cases include the last code points that three and four bytes can give, U+FFFF and
// U+10FFFF, and the refused ones start right behind the latter with U+110000.
TEST (StrictUtf8, TakesOnlyTheShortestFormsOfRealCodePoints)
{
    using namespace std::literals;
    struct Case
    {
        // A view keeps its length, so the case with a zero byte in it is passed on as all 4 bytes.
        // A plain character pointer would lose that length.
        std::string_view bytes;
        bool valid;
    };
    // Two examples worked out: c3 a9 gives (0x03 << 6) | 0x29 = 0xe9, which needs two bytes, so it
    // is valid. c0 ad gives (0x00 << 6) | 0x2d = 0x2d, the "-" that fits into one byte, so it is
    // overlong and refused.
    const Case cases[] = {
        { "plain"sv, true },
        { "\xc3\xa9"sv, true },                 // U+00E9
        { "\xe2\x82\xac"sv, true },             // U+20AC
        { "\xef\xbf\xbf"sv, true },             // U+FFFF
        { "\xf4\x8f\xbf\xbf"sv, true },         // U+10FFFF
        { "ok\0\xff"sv, true },                // the text ends at its zero byte
        { "\xc0\xad"sv, false },                // overlong "-"
        { "\xc1\xbf"sv, false },                // overlong
        { "\xe0\x80\xaf"sv, false },            // overlong "/"
        { "\xf0\x80\x80\xaf"sv, false },        // overlong "/"
        { "\xed\xa0\x80"sv, false },            // a surrogate
        { "\xf4\x90\x80\x80"sv, false },        // above U+10FFFF
        { "\xf5\x80\x80\x80"sv, false },
        { "\xe2\x82"sv, false },                // cut short
        { "\x80"sv, false },                    // a lone continuation
        { "\xc3\x28"sv, false },                // a lead without its continuation
    };
    for (const auto& c : cases)
    {
        const int size = (int) c.bytes.size();
        // A failure prints the bytes in hexadecimal, since many of them are no printable text.
        EXPECT_EQ (presetfiles::isStrictUtf8 (c.bytes.data(), size), c.valid)
            << juce::String::toHexString (c.bytes.data(), size);
    }
}

namespace
{
// count values made by make (i), joined by commas into one document by wrap.
juce::String jsonOf (int count, const std::function<juce::String (int)>& make, const char* open, const char* close)
{
    juce::StringArray values;
    for (int i = 0; i < count; ++i)
        values.add (make (i));
    // With a count of 0 this would give just the opening and the closing bracket, an empty object
    // or array.
    return open + values.joinIntoString (",") + close;
}

// Gives "m3":0 for 3. The names differ because an object keeps one value for each name, so
// repeated names would make the parsed size smaller than the count.
juce::String member (int i) { return "\"m" + juce::String (i) + "\":0"; }
// Takes an index it does not use, so that it fits the same function type as the other makers.
juce::String zero (int) { return "0"; }
// Gives {"m3":0} for 3. As no object holds more than one member, only a count over the whole
// document can reach the bound.
juce::String oneMemberObject (int i) { return "{" + member (i) + "}"; }

// The number of members of an object or elements of an array, or -1 for a void value.
int sizeOf (const juce::var& value)
{
    // The object has to be asked first, because a var's own size() counts the elements of an array
    // and is 0 for an object.
    if (auto* object = value.getDynamicObject())
        return object->getProperties().size();
    // A refused document comes back as a void value. The -1 keeps it apart from an empty array,
    // whose size is 0.
    return value.isVoid() ? -1 : value.size();
}
} // namespace

// Members are costly to parse and elements costly to look up, so a document
// may hold only so many of each, counted over the whole document, and one
// that holds more is refused before it is parsed.
TEST (ShallowJson, ParsesDocumentsUpToTheirBoundsOnly)
{
    using presetfiles::maximumJsonElements, presetfiles::maximumJsonMembers;
    struct Case
    {
        const char* name;
        juce::String text;
        // The size the parsed value must have, or -1 where the document has to be refused.
        int size;
    };
    // Each bound is tried at its exact value and at one more, so a comparison that is off by one
    // fails in one case or the other.
    const Case cases[] = {
        { "members up to the bound", jsonOf (maximumJsonMembers, member, "{", "}"), maximumJsonMembers },
        { "one member more", jsonOf (maximumJsonMembers + 1, member, "{", "}"), -1 },
        { "members beyond the bound in many objects", jsonOf (maximumJsonMembers + 1, oneMemberObject, "[", "]"), -1 },
        { "elements up to the bound", jsonOf (maximumJsonElements, zero, "[", "]"), maximumJsonElements },
        { "one element more", jsonOf (maximumJsonElements + 1, zero, "[", "]"), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sizeOf (presetfiles::parseShallowJson (c.text)), c.size) << c.name;
}

// A surrogate pair is two escapes for one character: d83c and dfb8 give 0x10000 + (0x3c << 10) +
// 0x3b8 = 0x1f3b8, whose UTF-8 form is the four bytes f0 9f 8e b8.
TEST (ShallowJson, EscapedSurrogatePairsGiveTheirCharacterInNamesAndValues)
{
    const auto guitar = juce::String::fromUTF8 ("\xf0\x9f\x8e\xb8");
    // The name has its hexadecimal digits in lower case and the value in upper case, so both ways
    // of writing them are covered. The letters around the pair in the value show that the text
    // next to it survives.
    const auto parsed = presetfiles::parseShallowJson (R"({"\ud83c\udfb8": ["a\uD83C\uDFB8b"]})");
    auto* object = parsed.getDynamicObject();
    ASSERT_NE (object, nullptr);
    ASSERT_EQ (object->getProperties().size(), 1);
    EXPECT_EQ (object->getProperties().getName (0).toString(), guitar);
    EXPECT_EQ (object->getProperties().getValueAt (0)[0].toString(), "a" + guitar + "b");
}

TEST_F (PresetManagerTest, PresetFilesThatAreNoPresetsAreRefusedWithTheStateIntact)
{
    const auto manager = makeManager();
    // Starting from a loaded factory preset gives the state, the path and the name something to
    // lose. With nothing loaded, a load that cleared the path would go unnoticed.
    manager->loadFactoryPreset (12);
    const auto before = processor.parameters.copyState().toXmlString();

    for (const auto& bad : refusedPresets())
    {
        SCOPED_TRACE (bad.name);
        const auto file = dataFolderForTest.getChildFile ("bad.preset");
        writeBytes (file, bad.bytes);
        // Emptied for each case, so that the single box counted below belongs to this load.
        boxes.clear();
        manager->loadPreset (file);
        EXPECT_EQ (boxes.size(), 1u);
        EXPECT_EQ (processor.parameters.copyState().toXmlString(), before);
        EXPECT_EQ (presetPath(), "$FACTORY/The Gritty.preset");

        // The scan lists it as usual but leaves it untouched.
        const auto listed = userFolder().getChildFile ("Listed.preset");
        // The same file is overwritten in each round, which is why the list holds exactly one
        // preset every time.
        writeBytes (listed, bad.bytes);
        manager->scanPresetFolder (manager->userPresetFolder, manager->userPresetMenu, 0);
        EXPECT_EQ (manager->userPresetFiles, juce::Array<juce::File> { listed });
        // A scan rewrites a preset whose stored name differs from its file name. Unchanged bytes
        // show that it does not do so with a document it cannot accept.
        EXPECT_EQ (bytesOf (listed), bad.bytes);
    }
}

TEST_F (PresetManagerTest, HostileValuesLoadAsFiniteParametersInRange)
{
    const auto manager = makeManager();
    // The document mixes values that are no finite number or lie far out of range, such as 1e309,
    // which is beyond a double, with elements lacking an ID or a value, a repeated ID, a nested
    // PARAM, and a PARAM inside CDATA, which is only text.
    const auto file = write (dataFolderForTest.getChildFile ("Hostile.preset"),
                             "<Parameters presetName=\"" + repeated ("../", 1000) + "\" version=\"\">"
                             "<OTHER id=\"OUTTRIM\" value=\"-inf\"/>"
                             "<PARAM id=\"INPUT\" value=\"nan\"/><PARAM id=\"OUTPUT\" value=\"inf\"/>"
                             "<PARAM id=\"MIX\" value=\"1e309\"/><PARAM id=\"SLOPE\" value=\"-1e30\"/>"
                             "<PARAM id=\"PAD\" value=\"two\"/><PARAM id=\"MODE\" value=\"7\"/>"
                             "<PARAM id=\"HPF\"/><PARAM value=\"3\"/><PARAM id=\"HPF\" value=\"50\"/>"
                             "<PARAM id=\"RELEASE\" value=\"3\"><PARAM id=\"INPUT\" value=\"1\"/></PARAM>"
                             "text<![CDATA[<PARAM id=\"MIX\"/>]]><!-- c --></Parameters>");
    manager->loadPreset (file);
    EXPECT_TRUE (boxes.empty());
    // The name comes from the file, not from the thousand "../" stored in the document.
    EXPECT_EQ (manager->currentPresetName.toString(), "Hostile");
    for (auto* p : processor.getParameters())
    {
        SCOPED_TRACE (p->getName (32));
        EXPECT_TRUE (std::isfinite (p->getValue()));
        EXPECT_GE (p->getValue(), 0.0f);
        EXPECT_LE (p->getValue(), 1.0f);
    }
    // The -1e30 ends up at the lower end of the parameter's range, which is 0.
    EXPECT_FLOAT_EQ (parameter ("SLOPE"), 0.0f);
    // The PARAM nested in this one does not disturb its value.
    EXPECT_FLOAT_EQ (parameter ("RELEASE"), 3.0f);
    // The result does not matter here, only that the comparison copes with such a document and
    // returns.
    manager->isPresetUnmodified();

    // The state still saves and restores as a host would keep it.
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // A second processor takes the chunk, so the value checked below can only have come from the
    // saved state.
    HalvernL470Processor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue ("RELEASE")->load(), 3.0f);
}

TEST_F (PresetManagerTest, RepeatedValueAttributesLoadTheValueTheParameterTakes)
{
    const auto manager = makeManager();
    processor.prepareToPlay (kRate, kBlock);
    // Inside this loop the name repeated means the case and hides the function of the same name
    // above.
    for (const auto& repeated : repeatedValueCases)
    {
        SCOPED_TRACE (repeated.name);
        // Puts each case on the same starting state, so that a value left over from the case
        // before cannot pass for a loaded one.
        manager->loadFactoryPreset (12);
        manager->loadPreset (write (userFolder().getChildFile ("Repeated.preset"), documentWithRepeatedValues (repeated)));
        EXPECT_EQ (parameter ("INPUT"), repeated.expectedInput);
        EXPECT_EQ (parameter ("MIX"), 50.0f);
        EXPECT_TRUE (allFinite (processAll (processor, makeSignal<float> (2, 4 * kBlock, 0.5))));
        expectSavedStateFiniteAndRestorable (processor);

        // A preset saved now reads back as what is loaded.
        manager->savePreset();
        const auto saved = presetfiles::readPresetDocument (userFolder().getChildFile ("Repeated.preset"));
        ASSERT_NE (saved, nullptr);
        // The file holds a decimal number that is read as a double, while the parameter holds a
        // float. Narrowing first compares the two as the parameter would hold them.
        EXPECT_EQ ((float) saved->getChildByAttribute ("id", "INPUT")->getDoubleAttribute ("value"), repeated.expectedInput);
    }
}

TEST_F (PresetManagerTest, FavouritesFilesThatHoldAnythingLeaveAnEmptyListAndTheFileAlone)
{
    const auto file = dataFolderForTest.getChildFile ("FavouritePresets.qv");
    // Favourites load as a whole or not at all: the last two cases contain a well-formed entry,
    // and still the list must stay empty. The invalid text is 6 bytes long, with a four-byte
    // sequence that stops after its second byte, and the huge one has 3 << 20, that is 3145728,
    // letters.
    const std::vector<BadFile> cases = {
        text ("empty", ""),
        { "binary", binaryNoise (4096) },
        { "invalid UTF-8", juce::MemoryBlock ("[\"\xf0\x9f\"]", 6) },
        text ("deeply nested arrays", repeated ("[", 1000000)),
        text ("deeply nested objects", repeated ("{\"a\":", 300000)),
        text ("nesting hidden behind quotes", "['\"', " + repeated ("[", 300000) + "]"),
        text ("huge", "[\"" + repeated ("y", 3 << 20) + "\"]"),
        text ("truncated", "[\"$FACTORY/Default.preset\", \"$FACT"),
        text ("numbers beyond their types", "[88888888888888888888888, 2e2022222222, \"$FACTORY/Default.preset\"]"),
    };
    for (const auto& bad : cases)
    {
        SCOPED_TRACE (bad.name);
        writeBytes (file, bad.bytes);
        // The favourites are checked right after construction, so the file has to be written first
        // and each case needs a manager of its own.
        const auto manager = makeManager();
        EXPECT_TRUE (manager->favourites.isEmpty());
        EXPECT_EQ (bytesOf (file), bad.bytes);
    }
}

TEST_F (PresetManagerTest, ManyFavouritesLoadSortedWithoutStalling)
{
    juce::StringArray entries;
    // The two names alternate, so the file is far from sorted. Once sorted, the 10000 entries of
    // one name come before the 10000 of the other, and the first and last entry tell whether that
    // happened. Repeated entries are kept.
    for (int i = 0; i < 20000; ++i)
        entries.add ("$FACTORY/" + juce::String (i % 2 == 0 ? "Default" : "Jedi Master") + ".preset");
    write (dataFolderForTest.getChildFile ("FavouritePresets.qv"), juce::JSON::toString (juce::var (entries)));
    const auto manager = makeManager();
    ASSERT_EQ (manager->favourites.size(), 20000);
    EXPECT_EQ (manager->favourites[0], "$FACTORY/Default.preset");
    EXPECT_EQ (manager->favourites[19999], "$FACTORY/Jedi Master.preset");
}
