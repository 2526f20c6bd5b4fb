/*
 * Loads the compiled-in preset documents once, in the constructor, then answers look-ups by index,
 * name or pseudo-path. The documents must come first, since the names and the menu labels are both
 * parsed out of them. presetNames and presetDocuments share one index, so a position found by name
 * also selects the document.
 */
#include "FactoryPresetTable.h"
#include "ModuleGlobals.h"

#include <PresetData.h>

namespace
{
const juce::String factoryPrefix { "$FACTORY/" };

// Documents 1 to 14 are the factory menu's, 15 to 23 the first artist's and
// 24 to 33 the second artist's; document 0 stands in none of the menus.
constexpr int firstFactoryItem = 1, lastFactoryItem = 14;
constexpr int firstArtistItem = 15, lastFirstArtistItem = 23;
constexpr int firstSecondArtistItem = 24, lastSecondArtistItem = 33;
constexpr int numDocuments = 34;
} // namespace

const juce::String FactoryPresetTable::firstArtistName { "Zoredid" };
const juce::String FactoryPresetTable::secondArtistName { "Maren Tolvik" };

FactoryPresetTable::FactoryPresetTable()
{
    for (int index = 0; index < numDocuments; ++index)
    {
        // The number is padded to two digits: index 7 asks for factory07_preset.
        const auto resource = "factory" + juce::String (index).paddedLeft ('0', 2) + "_preset";
        int size = 0;
        const auto* data = PresetData::getNamedResource (resource.toRawUTF8(), size);
        jassert (data != nullptr);
        presetDocuments.add (juce::String::fromUTF8 (data, size));
    }

    // A document that does not parse still adds an empty name, so the names after it keep the
    // index of their documents.
    for (int index = 0; index < presetDocuments.size(); ++index)
        presetNames.add (getPresetState (index)[presetNameId].toString());

    addItems (factoryMenu, firstFactoryItem, lastFactoryItem);
    addItems (firstArtistMenu, firstArtistItem, lastFirstArtistItem);
    addItems (secondArtistMenu, firstSecondArtistItem, lastSecondArtistItem);
    artistMenu.addSubMenu (firstArtistName, firstArtistMenu, true);
    artistMenu.addSubMenu (secondArtistName, secondArtistMenu, true);
}

void FactoryPresetTable::addItems (juce::PopupMenu& menu, int firstIndex, int lastIndex) const
{
    // A popup menu returns 0 when it is dismissed, so item IDs start one above the index: document
    // 1 is item 2.
    for (int index = firstIndex; index <= lastIndex; ++index)
        menu.addItem (index + 1, getPresetName (index), true, false);
}

juce::ValueTree FactoryPresetTable::getPresetState (int index) const
{
    if (! juce::isPositiveAndBelow (index, presetDocuments.size()))
        return {};
    if (const auto xml = juce::parseXML (presetDocuments[index]))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

juce::String FactoryPresetTable::getPresetName (int index) const
{
    return getPresetState (index)[presetNameId].toString();
}

juce::String FactoryPresetTable::getNameFromPath (const juce::String& path)
{
    // For "$FACTORY/Warm.preset" this skips 9 characters, drops the last 7 and leaves "Warm".
    return path.substring (factoryPrefix.length()).dropLastCharacters (presetFileExtension.length());
}

juce::String FactoryPresetTable::getPathFromName (const juce::String& name)
{
    return factoryPrefix + name + presetFileExtension;
}

bool FactoryPresetTable::containsPath (const juce::String& path) const { return indexOfPath (path) >= 0; }

int FactoryPresetTable::indexOfPath (const juce::String& path) const
{
    // The comparison is case-sensitive and gives the first match, or -1 when no name fits.
    return presetNames.indexOf (getNameFromPath (path), false);
}

bool FactoryPresetTable::isFactoryPath (const juce::String& path) const
{
    return path.startsWith ("$FACTORY") && containsPath (path);
}

int FactoryPresetTable::getNumPresets() const { return presetDocuments.size(); }
