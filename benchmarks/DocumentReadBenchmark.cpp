// Reading the documents the plug-in takes from outside: the costliest host
// state chunk, preset and favourites file that the readers' bounds still
// admit, and, to show what the bounds cut short, the first documents beyond
// them that used to take seconds (tens of thousands of attributes or keys).
#include "HalvernL470Processor.h"
#include "PresetFiles.h"

#include <benchmark/benchmark.h>

namespace
{
juce::File scratchFolder()
{
    static const auto folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("document-benchmark-" + juce::Uuid().toString());
        f.createDirectory();
        return f;
    }();
    return folder;
}

// A parameter state whose root carries attributes named a0, a1... each
// valueBytes long, then every parameter, then empty elements up to elements.
juce::String stateDocument (int attributes, int valueBytes, int elements)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters";
    const auto value = juce::String::repeatedString ("v", valueBytes);
    for (int i = 0; i < attributes; ++i)
        text << " a" << i << "=\"" << value << "\"";
    text << ">";
    const char* ids[] = { "INPUT", "OUTPUT", "METER", "PAD", "MIX", "HPF", "SLOPE", "RELEASE", "OUTTRIM", "MODE" };
    for (const auto* id : ids)
        text << "<PARAM id=\"" << id << "\" value=\"0\"/>";
    for (int i = 1 + (int) std::size (ids); i < elements; ++i)
        text << "<x/>";
    text << "</Parameters>";
    return text.toString();
}

// The most that fits the attribute and element bounds: all attributes but the
// parameters' and the XML declaration's on the root, their values as long as
// the size bound leaves. The declaration counts as an element.
juce::String largestAdmittedState (juce::int64 sizeBound)
{
    constexpr int parameterAttributes = 20, declarationAttributes = 2;
    const int attributes = presetfiles::maximumXmlAttributes - parameterAttributes - declarationAttributes;
    const int elements = presetfiles::maximumXmlElements - 1;
    const auto skeleton = stateDocument (attributes, 0, elements);
    const int valueBytes = (int) ((sizeBound - 1 - skeleton.getNumBytesAsUTF8()) / attributes);
    return stateDocument (attributes, valueBytes, elements);
}

// The reported case: 100,000 short attributes on the root, under 1 MB.
juce::String manyAttributesState() { return stateDocument (100000, 0, 11); }

juce::MemoryBlock chunkOf (const juce::String& document)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (document), chunk);
    return chunk;
}

void reportSize (benchmark::State& state, size_t bytes)
{
    state.counters["bytes"] = (double) bytes;
}

template <typename Read>
void timeReads (benchmark::State& state, size_t bytes, Read&& read)
{
    for (auto _ : state)
        read();
    reportSize (state, bytes);
}

// A figure for a document that was not read as the case says would mislead.
void expectRead (benchmark::State& state, bool read, bool expected)
{
    if (read != expected)
        state.SkipWithError (expected ? "the document was refused" : "the document was read");
}

// The extra attribute the benchmark's states carry, in the live tree.
bool holdsTheDocument (HalvernL470Processor& processor) { return processor.parameters.state.hasProperty ("a0"); }

void restoreChunk (benchmark::State& state, const juce::MemoryBlock& chunk, bool admitted)
{
    HalvernL470Processor processor;
    timeReads (state, chunk.getSize(), [&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); });
    expectRead (state, holdsTheDocument (processor), admitted);
}

void BM_StateChunkRestore_LargestAdmitted (benchmark::State& state)
{
    restoreChunk (state, chunkOf (largestAdmittedState (presetfiles::maximumStateChunkSize - 9)), true);
}

void BM_StateChunkRestore_100000Attributes (benchmark::State& state)
{
    restoreChunk (state, chunkOf (manyAttributesState()), false);
}

// What a host pays at every save once the largest admitted state is in place.
void BM_StateChunkSave_AfterLargestAdmitted (benchmark::State& state)
{
    HalvernL470Processor processor;
    const auto chunk = chunkOf (largestAdmittedState (presetfiles::maximumStateChunkSize - 9));
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    juce::MemoryBlock saved;
    timeReads (state, chunk.getSize(), [&] { processor.getStateInformation (saved); });
    expectRead (state, holdsTheDocument (processor), true);
}

void loadPresetFile (benchmark::State& state, const juce::String& document, bool admitted)
{
    HalvernL470Processor processor;
    const auto file = scratchFolder().getChildFile ("Benchmark.preset");
    file.replaceWithText (document);
    processor.presetManager->loadFactoryPreset (0);
    timeReads (state, (size_t) file.getSize(), [&] { processor.presetManager->loadPreset (file); });
    expectRead (state, holdsTheDocument (processor), admitted);
}

void BM_PresetLoad_LargestAdmitted (benchmark::State& state)
{
    loadPresetFile (state, largestAdmittedState (presetfiles::maximumPresetFileSize), true);
}

void BM_PresetLoad_95000Attributes (benchmark::State& state)
{
    loadPresetFile (state, stateDocument (95000, 0, 11), false);
}

// As many entries as the element bound admits, each a factory preset (kept,
// so all of them are sorted), spread out with spaces to the size bound.
juce::String largestAdmittedFavourites()
{
    const FactoryPresetTable factory;
    juce::StringArray entries;
    for (int i = 0; i < presetfiles::maximumJsonElements; ++i)
        entries.add (FactoryPresetTable::getPathFromName (factory.getPresetName (i % factory.getNumPresets())));
    const auto listed = "\"" + entries.joinIntoString ("\",\"") + "\"";
    const auto spaces = (int) (presetfiles::maximumFavouritesFileSize - 2 - listed.getNumBytesAsUTF8());
    return "[" + listed + juce::String::repeatedString (" ", spaces) + "]";
}

// The reported case: an object of 150,000 keys, which is no favourites list.
juce::String manyKeysObject()
{
    juce::MemoryOutputStream text;
    text << "{";
    for (int i = 0; i < 150000; ++i)
        text << (i > 0 ? "," : "") << "\"key" << i << "\":0";
    text << "}";
    return text.toString();
}

juce::File favouritesFileWith (const juce::String& text)
{
    const auto file = scratchFolder().getChildFile ("FavouritePresets.qv");
    file.replaceWithText (text);
    return file;
}

// The whole load: the file read and checked, parsed, each entry looked up and
// the list sorted.
void loadFavouritesFile (benchmark::State& state, const juce::String& text, int expectedEntries)
{
    HalvernL470Processor processor;
    QVPresetManager manager (processor.parameters, processor.presetPathValue, scratchFolder(),
                             [] (const juce::String&, const juce::String&) {});
    const auto file = favouritesFileWith (text);
    timeReads (state, (size_t) file.getSize(), [&] { manager.loadFavourites(); });
    expectRead (state, manager.favourites.size() == expectedEntries, true);
}

// The file's reading alone: read, checked and parsed.
void parseFavouritesFile (benchmark::State& state, const juce::String& text, bool admitted)
{
    const auto file = favouritesFileWith (text);
    juce::var parsed;
    timeReads (state, (size_t) file.getSize(), [&] {
        const auto read = presetfiles::readText (file, presetfiles::maximumFavouritesFileSize);
        parsed = presetfiles::parseShallowJson (read.value_or (juce::String()));
    });
    expectRead (state, ! parsed.isVoid(), admitted);
}

void BM_FavouritesLoad_LargestAdmitted (benchmark::State& state)
{
    loadFavouritesFile (state, largestAdmittedFavourites(), presetfiles::maximumJsonElements);
}

void BM_FavouritesParse_LargestAdmitted (benchmark::State& state)
{
    parseFavouritesFile (state, largestAdmittedFavourites(), true);
}

void BM_FavouritesLoad_150000Keys (benchmark::State& state) { loadFavouritesFile (state, manyKeysObject(), 0); }

void BM_FavouritesParse_150000Keys (benchmark::State& state) { parseFavouritesFile (state, manyKeysObject(), false); }
} // namespace

BENCHMARK (BM_StateChunkRestore_LargestAdmitted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StateChunkSave_AfterLargestAdmitted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_StateChunkRestore_100000Attributes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PresetLoad_LargestAdmitted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PresetLoad_95000Attributes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FavouritesParse_LargestAdmitted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FavouritesLoad_LargestAdmitted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FavouritesParse_150000Keys)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FavouritesLoad_150000Keys)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scratchFolder().deleteRecursively();
    return 0;
}
