// Feeds arbitrary bytes to the favourites load. Whatever the file, the list
// holds only presets that exist, in name order, and the file is rewritten only
// to drop stale entries.
#include "FuzzSupport.h"
#include "HalvernL470Processor.h"
#include "ModuleGlobals.h"

#include <algorithm>

namespace
{
struct Harness
{
    HalvernL470Processor processor;
    QVPresetManager manager { processor.parameters, processor.presetPathValue, dataFolder,
                              [] (const juce::String&, const juce::String&) {} };
    juce::File file = dataFolder.getChildFile ("FavouritePresets.qv");

    Harness()
    {
        // User presets, so that entries naming them are kept; one name holds
        // a character beyond U+FFFF, which the file holds as a surrogate pair.
        for (const auto* name : { "Kept.preset", "Kept \xf0\x9f\x8e\xb8.preset" })
            manager.userPresetFolder.getChildFile (juce::String::fromUTF8 (name)).replaceWithText ("<Parameters/>");
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = lastingInstance<Harness>();
    writeFile (h.file, data, size);
    h.manager.loadFavourites();

    auto& favourites = h.manager.favourites;
    for (int i = 0; i < favourites.size(); ++i)
    {
        const auto& entry = favourites[i];
        check (h.manager.factoryPresets.isFactoryPath (entry)
               || h.manager.userPresetFolder.getChildFile (entry).existsAsFile());
        if (i > 0)
            check (PresetNameComparator::compareElements (favourites[i - 1], entry) <= 0);
    }

    juce::MemoryBlock after;
    h.file.loadFileAsData (after);
    const auto* bytes = static_cast<const uint8_t*> (after.getData());
    if (after.getSize() != size || ! std::equal (data, data + size, bytes))
        check (after.toString().replace ("\r\n", "\n")
               == juce::JSON::toString (juce::var (favourites)).replace ("\r\n", "\n"));
    return 0;
}
