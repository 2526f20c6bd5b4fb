// The chunk a host keeps in its project: what it holds, how it is laid out, and
// which chunks are refused without a trace.
#include "ModuleGlobals.h"
#include "AudioChecks.h"
#include "PresetFiles.h"
#include "ProcessorTestSupport.h"
#include "ProcessTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace halvern::test;

namespace
{
// Parses the text and has the framework write it out again, so the chunk carries the same header
// and terminator as a saved state. The result of parseXML is dereferenced at once, so the text
// must parse; the chunks below that must not parse are built by hand.
juce::MemoryBlock chunkWithXml (const juce::String& xml)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), chunk);
    return chunk;
}

// A processor away from its defaults, with a preset name and path.
std::unique_ptr<HalvernL470Processor> configuredProcessor()
{
    auto processor = std::make_unique<HalvernL470Processor>();
    // Each of the four differs from its default (INPUT -25, PAD 0, MODE 0, HPF 0), so a restore
    // that is refused, that falls back to the defaults or that takes the new value can be told
    // apart by the number alone.
    setParameter (processor->parameters, "INPUT", -7.5f);
    setParameter (processor->parameters, "PAD", 2.0f);
    setParameter (processor->parameters, "MODE", 1.0f);
    setParameter (processor->parameters, "HPF", 42.0f);
    // The name is a property of the state tree, while the path is held beside the tree in a value
    // of its own. Several tests below rely on that split.
    processor->parameters.state.setProperty (presetNameId, "Drum Bus", nullptr);
    processor->presetPathValue = "/presets/Drum Bus.preset";
    return processor;
}

// One document restored both ways in: as a host state chunk and as a preset
// file, each into a configured processor of its own.
template <typename Check>
void restoreBothWays (const juce::String& document, const juce::String& presetName, Check&& check)
{
    // A name not yet taken in the folder keeps this file from overwriting that of another test.
    // The file is written once, read by the second restorer and deleted after both checks have
    // run.
    const auto preset = processTemporaryFolder()
                            .getNonexistentChildFile (presetName, ".preset");
    preset.replaceWithText (document);
    // The chunk holds the document after a parse and a rewrite, while the preset file holds the
    // text exactly as given. The lambdas refer to locals of this function and so must not outlive
    // it.
    const std::pair<const char*, std::function<void (HalvernL470Processor&)>> restorers[] = {
        { "host state", [&] (HalvernL470Processor& p) { restore (p, chunkWithXml (document)); } },
        { "preset", [&] (HalvernL470Processor& p) { p.presetManager->loadPreset (preset); } },
    };
    for (const auto& [name, restoreDocument] : restorers)
    {
        // A new processor for each way in keeps the first restore from supplying what the second
        // one should have brought.
        auto processor = configuredProcessor();
        restoreDocument (*processor);
        check (*processor, name);
    }
    preset.deleteFile();
}
} // namespace

TEST (HostState, RoundTripRestoresValuesNameAndPresetPath)
{
    auto source = configuredProcessor();
    const auto chunk = savedState (*source);
    // Saving must put the path into the chunk alone. If it were left in the live tree, the tree
    // would hold a second copy that could differ from presetPathValue.
    EXPECT_FALSE (source->parameters.state.hasProperty ("presetPath"));

    HalvernL470Processor restored;
    restore (restored, chunk);
    EXPECT_EQ (normalisedValues (restored), normalisedValues (*source));
    EXPECT_EQ (restored.parameters.state[presetNameId].toString(), "Drum Bus");
    EXPECT_EQ (restored.presetPathValue.toString(), "/presets/Drum Bus.preset");
    // The path comes in as an attribute of the stored root, so a restore has to move it to
    // presetPathValue and take it out of the tree.
    EXPECT_FALSE (restored.parameters.state.hasProperty ("presetPath"));
    EXPECT_EQ (restored.parameters.state["pluginName"].toString(), "QV Halvern 470 Levelwright");
}

TEST (HostState, ChunkIsTheFrameworksBinaryXml)
{
    auto processor = configuredProcessor();
    const auto chunk = savedState (*processor);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());
    // Nine bytes are the frame alone: four of magic, four of length and a closing zero. The check
    // must end the test, as the reads and the subtractions of 9 below need a chunk longer than
    // that.
    ASSERT_GT (chunk.getSize(), 9u);

    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The stored length counts the text without the header of eight bytes or the closing zero: a
    // chunk of 509 bytes holds 500 here.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) chunk.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    // The order is part of the check. The first four are the properties a new tree already has,
    // and setting presetName again leaves it in its place; the path follows them because it is
    // added for saving.
    const char* attributes[] = { "presetName", "companyName", "pluginName", "version", "presetPath" };
    ASSERT_EQ (xml->getNumAttributes(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (xml->getAttributeName (i), attributes[i]);
    EXPECT_EQ (xml->getNumChildElements(), 10);
    EXPECT_EQ (xml->getChildByAttribute ("id", "INPUT")->getDoubleAttribute ("value"), -7.5);
}

TEST (HostState, AStateWithoutAPresetRestoresAnEmptyPath)
{
    HalvernL470Processor fresh, restored;
    // The old path must be replaced by the empty one. Otherwise the processor would go on pointing
    // at a preset that has nothing to do with the restored state.
    restored.presetPathValue = "/old.preset";
    restore (restored, savedState (fresh));
    EXPECT_EQ (restored.presetPathValue.toString(), "");
}

TEST (HostState, MalformedChunksChangeNothing)
{
    // The temporary processor lives to the end of this statement, long enough to be saved. The
    // cases below copy this chunk or a part of it before they damage it, so it stays intact for
    // the next one.
    auto valid = savedState (*configuredProcessor());
    // Overwrites the length field, bytes 4 to 7, lowest byte first, whatever the byte order of the
    // machine: 0x80000000 is stored as 00 00 00 80, which reads as -2147483648 in a signed int.
    const auto lengthOf = [] (juce::MemoryBlock& chunk, juce::uint32 length) {
        auto* field = static_cast<juce::uint8*> (chunk.getData()) + 4;
        for (int i = 0; i < 4; ++i)
            field[i] = (juce::uint8) (length >> (8 * i));
    };
    struct Case
    {
        const char* name;
        std::function<juce::MemoryBlock()> make;
    };
    const Case cases[] = {
        { "empty", [] { return juce::MemoryBlock(); } },
        { "eight bytes", [&] { return juce::MemoryBlock (valid.getData(), 8); } },
        { "length zero", [&] { auto c = valid; lengthOf (c, 0); return c; } },
        { "length negative as an int", [&] { auto c = valid; lengthOf (c, 0x80000000u); return c; } },
        { "wrong magic", [&] { auto c = valid; static_cast<char*> (c.getData())[0] = 'X'; return c; } },
        { "not xml", [] {
              // Written by hand with the right magic, so that the text is what gets the chunk
              // refused; chunkWithXml cannot make it, as it needs text that parses.
              juce::MemoryBlock c;
              juce::MemoryOutputStream out (c, false);
              out.writeInt (0x21324356);
              out.writeInt (12);
              out.write ("not xml at all", 13);
              return c;
          } },
        { "other root", [] { return chunkWithXml ("<Settings><PARAM id=\"INPUT\" value=\"-3\"/></Settings>"); } },
        { "cut short", [&] { return juce::MemoryBlock (valid.getData(), valid.getSize() / 2); } },
        { "processing instruction before text", [] {
              // Written byte for byte, so that the processing instruction reaches the reader as it
              // stands here and not as a parse and a rewrite would leave it.
              const juce::String xml ("<Parameters><?pi?>text<PARAM id=\"INPUT\" value=\"-3\"/></Parameters>");
              juce::MemoryBlock c;
              juce::MemoryOutputStream out (c, false);
              out.writeInt (0x21324356);
              out.writeInt ((int) xml.getNumBytesAsUTF8() + 1);
              out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8() + 1);
              return c;
          } },
        { "not utf-8", [] {
              auto c = chunkWithXml ("<Parameters presetPath=\"/x.preset\"><PARAM id=\"INPUT\" value=\"-3\"/></Parameters>");
              auto* bytes = static_cast<juce::uint8*> (c.getData());
              // Starting at 60 passes over the x in the XML declaration, which is at offset 10
              // (eight header bytes, then "<?"). The x of the path is the one that changes, and
              // the closing zero is left alone.
              for (size_t i = 60; i < c.getSize() - 1; ++i)
                  if (bytes[i] == 'x')
                      bytes[i] = 0xff; // a lead byte that no UTF-8 sequence has
              return c;
          } },
    };
    for (const auto& c : cases)
    {
        // A new processor for each case, so that a change let through by one chunk cannot become
        // the starting point of the next.
        auto processor = configuredProcessor();
        const auto before = normalisedValues (*processor);
        // The tree is compared as text besides the values, since a changed property such as the
        // preset name, or an added child, would not show in any parameter.
        const auto treeBefore = processor->parameters.copyState().toXmlString();
        const auto chunk = c.make();
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (normalisedValues (*processor), before) << c.name;
        EXPECT_EQ (processor->parameters.copyState().toXmlString(), treeBefore) << c.name;
        EXPECT_EQ (processor->presetPathValue.toString(), "/presets/Drum Bus.preset") << c.name;
    }
}

TEST (HostState, AcceptedVariantsOfAChunk)
{
    // Each row gives a document that must be taken despite an oddity, with the INPUT value and the
    // path that prove it was. A refused chunk would leave INPUT at -7.5 and the Drum Bus path in
    // place.
    struct Case
    {
        const char* name;
        juce::String xml;
        bool lengthTooLarge;
        float expectedInput;
        const char* expectedPath;
    };
    const Case cases[] = {
        { "root tag in other case", "<parameters presetPath=\"/a.preset\"><PARAM id=\"INPUT\" value=\"-3\"/></parameters>",
          false, -3.0f, "/a.preset" },
        { "length field beyond the data", "<Parameters presetPath=\"/b.preset\"><PARAM id=\"INPUT\" value=\"-4\"/></Parameters>",
          true, -4.0f, "/b.preset" },
        { "no preset path", "<Parameters><PARAM id=\"INPUT\" value=\"-5\"/></Parameters>", false, -5.0f, "" },
    };
    for (const auto& c : cases)
    {
        auto processor = configuredProcessor();
        auto chunk = chunkWithXml (c.xml);
        // Byte 5 is the second lowest of the length field, so 0x7f there claims at least 0x7f00,
        // or 32512, bytes of text. That is far more than these short documents hold, and the
        // reader must make do with what is there.
        if (c.lengthTooLarge)
            static_cast<juce::uint8*> (chunk.getData())[5] = 0x7f;
        restore (*processor, chunk);
        EXPECT_EQ (processor->parameters.getRawParameterValue ("INPUT")->load(), c.expectedInput) << c.name;
        EXPECT_EQ (processor->presetPathValue.toString(), c.expectedPath) << c.name;
        // Parameters the stored tree does not mention keep their values.
        EXPECT_EQ (processor->parameters.getRawParameterValue ("HPF")->load(), 42.0f) << c.name;
    }
}

TEST (HostState, ValuesThatAreNotNumbersFallBackToTheDefaults)
{
    auto processor = configuredProcessor();
    // Prepared before the restore, so that the values arrive in a processor that is ready to play,
    // as when a host loads a state during a session.
    processor->prepareToPlay (kRate, kBlock);
    // 1e999 is spelt as a number but is too large for a double and reads as infinity. PAD carries
    // a plain 1 to show that bad neighbours do not cost a good value its restore.
    restore (*processor, chunkWithXml ("<Parameters><PARAM id=\"INPUT\" value=\"nan\"/><PARAM id=\"OUTPUT\" "
                                       "value=\"inf\"/><PARAM id=\"MIX\" value=\"-inf\"/><PARAM id=\"SLOPE\" "
                                       "value=\"1e999\"/><PARAM id=\"PAD\" value=\"1\"/></Parameters>"));
    // A value that is present but not finite gives the default, not the value held before: INPUT
    // goes from -7.5 to -25. A parameter the document leaves out is treated differently and keeps
    // its value.
    for (const auto& [id, expected] : { std::pair { "INPUT", -25.0f }, std::pair { "OUTPUT", -25.0f },
                                        std::pair { "MIX", 100.0f }, std::pair { "SLOPE", 2.0f },
                                        std::pair { "PAD", 1.0f } })
        EXPECT_EQ (processor->parameters.getRawParameterValue (id)->load(), expected) << id;

    // Filters and envelopes can hold on to a value that is not finite, so the output is looked at
    // over four blocks. The assertion stops at the first bad sample instead of reporting
    // thousands.
    const auto out = processAll (*processor, makeSignal<float> (2, 4 * kBlock, 0.5));
    for (int channel = 0; channel < 2; ++channel)
        for (float sample : samplesOf (out, channel))
            ASSERT_TRUE (std::isfinite (sample));
}

// A parameter already at its default has nothing to change, so the framework
// never writes its value back: the restored tree itself must carry it.
TEST (HostState, AValueThatIsNoNumberAtTheDefaultIsSavedAsTheDefault)
{
    const auto preset = processTemporaryFolder()
                            .getNonexistentChildFile ("Not A Number", ".preset");
    preset.replaceWithText ("<Parameters><PARAM id=\"INPUT\" value=\"nan\"/><PARAM id=\"MODE\" value=\"inf\"/>"
                            "</Parameters>");
    const std::pair<const char*, std::function<void (HalvernL470Processor&)>> restorers[] = {
        { "host state", [&] (HalvernL470Processor& p) { restore (p, chunkWithXml (preset.loadFileAsString())); } },
        { "preset", [&] (HalvernL470Processor& p) { p.presetManager->loadPreset (preset); } },
    };
    for (const auto& [name, restoreDocument] : restorers)
    {
        SCOPED_TRACE (name);
        // Deliberately not a configured processor: INPUT has to stand at -25 and MODE at 0
        // already, so that falling back to the default changes neither parameter.
        HalvernL470Processor processor;
        restoreDocument (processor);
        const auto chunk = savedState (processor);
        // The saved XML is read instead of the parameters, which would show the defaults even if
        // the tree still carried the text "nan".
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        ASSERT_NE (xml, nullptr);
        for (const auto& [id, expected] : { std::pair { "INPUT", -25.0 }, std::pair { "MODE", 0.0 } })
        {
            const auto* element = xml->getChildByAttribute ("id", id);
            ASSERT_NE (element, nullptr) << id;
            // A missing attribute reads as 0.0, which is also what MODE expects, so its presence
            // has to be established first.
            ASSERT_TRUE (element->hasAttribute ("value")) << id;
            EXPECT_EQ (element->getDoubleAttribute ("value"), expected) << id;
        }
        expectSavedStateFiniteAndRestorable (processor);
    }
    preset.deleteFile();
}

namespace
{
// A state that sets INPUT to -3, holding attributes attributes in all (the
// XML declaration's two and INPUT's two included), the first of them the
// preset name, padded with padding characters.
juce::String documentWithAttributes (int attributes, int padding = 0)
{
    juce::String root (" presetName=\"" + juce::String::repeatedString ("p", padding) + "\"");
    // Five attributes are there without this loop: version, encoding, presetName, id and value.
    // Asking for 7 adds a5 and a6; asking for fewer than five still gives five.
    for (int i = 5; i < attributes; ++i)
        root << " a" << i << "=\"\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters" + root
           + "><PARAM id=\"INPUT\" value=\"-3\"/></Parameters>";
}

// A chunk of exactly size bytes that sets INPUT to -3.
juce::MemoryBlock chunkOfSize (juce::int64 size)
{
    // Each padding character is one byte in UTF-8 and needs no escaping, so the chunk grows by
    // exactly one byte for each. If the unpadded chunk took 200 bytes, a size of 1000 would need
    // 800 characters. The size must not be below that of the unpadded chunk.
    const auto padding = size - (juce::int64) chunkWithXml (documentWithAttributes (5)).getSize();
    auto chunk = chunkWithXml (documentWithAttributes (5, (int) padding));
    EXPECT_EQ ((juce::int64) chunk.getSize(), size);
    return chunk;
}
} // namespace

// Attributes cost every later read and save of the state more than linearly
// in their number, so a document may hold only so many, and a chunk only so
// many bytes; what is beyond them is refused like a document that does not
// parse.
TEST (HostState, DocumentsAreReadUpToTheirBoundsAndRefusedBeyond)
{
    // Tests the bound itself and one past it, so that a limit off by one fails on one side. The
    // lambda copies the two names under the same name because C++17 does not let a lambda capture
    // structured bindings directly.
    for (const auto& [attributes, admitted] :
         { std::pair { presetfiles::maximumXmlAttributes, true }, std::pair { presetfiles::maximumXmlAttributes + 1, false } })
        restoreBothWays (documentWithAttributes (attributes), "Attributes",
                         [&, attributes = attributes, admitted = admitted] (HalvernL470Processor& processor, const char* name) {
                             EXPECT_EQ (processor.parameters.getRawParameterValue ("INPUT")->load(), admitted ? -3.0f : -7.5f)
                                 << name << ", " << attributes << " attributes";
                         });

    // This bound is on the bytes of a host chunk, so it is tried through the host state alone. A
    // refused chunk leaves INPUT at the configured -7.5.
    for (const auto& [size, admitted] : { std::pair { presetfiles::maximumStateChunkSize, true },
                                          std::pair { presetfiles::maximumStateChunkSize + 1, false } })
    {
        auto processor = configuredProcessor();
        restore (*processor, chunkOfSize (size));
        EXPECT_EQ (processor->parameters.getRawParameterValue ("INPUT")->load(), admitted ? -3.0f : -7.5f)
            << "a chunk of " << size << " bytes";
    }
}

TEST (HostState, RepeatedValueAttributesRestoreTheValueTheParameterTakes)
{
    for (const auto& repeated : repeatedValueCases)
    {
        SCOPED_TRACE (repeated.name);
        auto processor = configuredProcessor();
        processor->prepareToPlay (kRate, kBlock);
        restore (*processor, chunkWithXml (documentWithRepeatedValues (repeated)));
        EXPECT_EQ (processor->parameters.getRawParameterValue ("INPUT")->load(), repeated.expectedInput);
        // MIX starts at its default of 100, so 50 shows that the document's other values are taken
        // along with the repeated one.
        EXPECT_EQ (processor->parameters.getRawParameterValue ("MIX")->load(), 50.0f);
        EXPECT_TRUE (allFinite (processAll (*processor, makeSignal<float> (2, 4 * kBlock, 0.5))));
        expectSavedStateFiniteAndRestorable (*processor);
    }
}

TEST (HostState, ARepeatedPresetPathNeverReachesTheLiveTree)
{
    const juce::String repeatedPath ("<Parameters presetPath=\"/a.preset\" presetPath=\"/b.preset\">"
                                     "<PARAM id=\"INPUT\" value=\"-3\"/></Parameters>");
    // Both ways in must leave the tree without the property. Taking out just one of two equal
    // attributes would let the other one through.
    restoreBothWays (repeatedPath, "Repeated Path", [] (HalvernL470Processor& processor, const char* name) {
        EXPECT_EQ (processor.parameters.getRawParameterValue ("INPUT")->load(), -3.0f) << name;
        EXPECT_FALSE (processor.parameters.state.hasProperty ("presetPath")) << name;
    });
    // The path is the first one, as the framework reads a repeated attribute.
    auto restored = configuredProcessor();
    restore (*restored, chunkWithXml (repeatedPath));
    EXPECT_EQ (restored->presetPathValue.toString(), "/a.preset");
}

TEST (HostState, ARootTagInOtherCaseIsWrittenBackAsParameters)
{
    auto processor = configuredProcessor();
    restore (*processor, chunkWithXml ("<PARAMETERS presetPath=\"\"><PARAM id=\"INPUT\" value=\"-3\"/></PARAMETERS>"));
    // Must hold before the tag is looked at: after a refused restore the processor would still
    // have its own tree, whose type is "Parameters" anyway, and the checks below would prove
    // nothing.
    ASSERT_EQ (processor->parameters.getRawParameterValue ("INPUT")->load(), -3.0f);
    EXPECT_EQ (processor->parameters.state.getType().toString(), "Parameters");

    const auto chunk = savedState (*processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");

    const auto preset = processTemporaryFolder()
                            .getNonexistentChildFile ("Upper Case", ".preset");
    processor->presetManager->savePresetAs (preset);
    const auto document = juce::parseXML (preset);
    // Deleted before the assertions, which leave the test when they fail and would otherwise leave
    // the file behind.
    preset.deleteFile();
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "Parameters");
}

TEST (HostState, ParametersMissingFromARestoredTreeAreAppendedInOrderOfId)
{
    const juce::String onlyInput ("<Parameters><PARAM id=\"INPUT\" value=\"-3\"/></Parameters>");
    restoreBothWays (onlyInput, "Only Input", [] (HalvernL470Processor& processor, const char* name) {
        juce::StringArray ids;
        // Walks the live tree itself, as the order of its children is the order in which a later
        // save writes them.
        for (const auto& child : processor.parameters.state)
            ids.add (child["id"].toString());
        // INPUT keeps the place it had in the document, and the nine missing ones follow it sorted
        // by id, not in the order of the layout. A fixed order makes equal states save as equal
        // text.
        EXPECT_EQ (ids.joinIntoString (" "), "INPUT HPF METER MIX MODE OUTPUT OUTTRIM PAD RELEASE SLOPE") << name;
        EXPECT_EQ (processor.parameters.getRawParameterValue ("HPF")->load(), 42.0f) << name;
    });
}

// A host may leave a switch or a stepped parameter between its steps; after a
// restore each one reports exactly the value it was restored to, also when
// that is the step it already read as.
TEST (HostState, RestoredSwitchesAndStepsReportExactlyTheirValues)
{
    // The restored value is in the parameter's own units, while the host's value and the expected
    // one are normalised to 0 to 1. For METER, with steps 0 to 2, a restored 1 is expected as 0.5.
    struct Case
    {
        const char* id;
        float restored, hostValue, expected;
    };
    // METER at 0.3 lies at 0.6 of its range of 2 and already reads as step 1, yet after restoring
    // 1 it must report 0.5 and not 0.3. The third row, MODE at 0.9, is the one where the step
    // itself changes.
    const Case cases[] = {
        { "MODE", 0.0f, 0.363f, 0.0f }, { "MODE", 1.0f, 0.637f, 1.0f }, { "MODE", 0.0f, 0.9f, 0.0f },
        { "METER", 0.0f, 0.2f, 0.0f },  { "METER", 1.0f, 0.3f, 0.5f },  { "PAD", 2.0f, 0.9f, 1.0f },
        { "PAD", 1.0f, 0.6f, 0.5f },
    };
    const auto preset = processTemporaryFolder()
                            .getNonexistentChildFile ("Steps", ".preset");
    for (const auto& c : cases)
        for (const bool throughPreset : { false, true })
        {
            SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.hostValue) + (throughPreset ? " preset" : " chunk"));
            HalvernL470Processor processor;
            auto* parameter = processor.parameters.getParameter (c.id);
            setParameter (processor.parameters, c.id, c.restored);
            // Both the chunk and the preset are made before the host moves the parameter. Made
            // afterwards, they would be taken from a processor that already stands between its
            // steps.
            const auto chunk = savedState (processor);
            writePresetFile (processor.parameters, preset, c.id, c.restored);

            parameter->setValueNotifyingHost (c.hostValue);
            if (throughPreset)
                processor.presetManager->loadPreset (preset);
            else
                restore (processor, chunk);
            // The normalised value is compared because it is what a host sees; the value rounded
            // to a step would hide a remainder such as 0.3 in place of 0.5.
            EXPECT_EQ (parameter->getValue(), c.expected);
        }
    preset.deleteFile();
}
