// The 34 factory presets compiled into the module: their documents, names and
// menus, and the "$FACTORY/" + name + ".preset" pseudo-paths that name them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FactoryPresetTable
{
public:
    FactoryPresetTable();

    // The document at index as a fresh tree; an invalid tree outside the table.
    juce::ValueTree getPresetState (int index) const;
    // The "presetName" of the document at index; empty outside the table.
    juce::String getPresetName (int index) const;

    // The name inside a pseudo-path, counted in characters; neither the prefix
    // nor the suffix is tested.
    static juce::String getNameFromPath (const juce::String& path);
    static juce::String getPathFromName (const juce::String& name);
    bool containsPath (const juce::String& path) const;
    int indexOfPath (const juce::String& path) const;
    // containsPath alone would take any path whose middle part is a preset name.
    bool isFactoryPath (const juce::String& path) const;
    int getNumPresets() const;

    static const juce::String firstArtistName, secondArtistName;

    juce::StringArray presetNames;
    juce::PopupMenu factoryMenu;
    juce::PopupMenu firstArtistMenu;
    juce::PopupMenu secondArtistMenu;
    juce::PopupMenu artistMenu;
    juce::StringArray presetDocuments;

private:
    void addItems (juce::PopupMenu& menu, int firstIndex, int lastIndex) const;
};
