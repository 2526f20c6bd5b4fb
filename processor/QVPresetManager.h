// The preset store: factory presets, the user preset folder with its menu,
// loading and saving, favourites, stepping and the modified-preset test.
// Message thread only.
#pragma once

#include "FactoryPresetTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Orders favourites by preset name (natural order, ignoring case), factory and
// user presets mixed; equal names fall back to the full path.
struct PresetNameComparator
{
    static int compareElements (const juce::String& a, const juce::String& b);
};

class QVPresetManager : public juce::ValueTree::Listener
{
public:
    // Tells the user of a failure; the default is the framework's asynchronous
    // message box with one "OK" button.
    using MessageBox = std::function<void (const juce::String& title, const juce::String& message)>;
    static void showAsyncMessageBox (const juce::String& title, const juce::String& message);

    // state and presetPathValue must outlive the manager; folder, the data folder, is copied.
    QVPresetManager (juce::AudioProcessorValueTreeState& state, juce::Value& presetPathValue, juce::File folder,
                     MessageBox showMessage = showAsyncMessageBox);
    // Shares the parameter state, the preset path and the current name with
    // other; the lists and menus are copied and then kept apart.
    QVPresetManager (const QVPresetManager& other);
    QVPresetManager& operator= (const QVPresetManager&) = delete;
    ~QVPresetManager() override;

    void loadPreset (const juce::File& file);
    void loadFactoryPreset (int index);
    // Whether the current preset path names a preset document that savePreset
    // may replace: a regular file that reads as one, wherever it lies.
    bool canSavePresetInPlace() const;
    void savePreset();
    // Never overwrites: something already at file leaves everything as it was.
    enum class SaveAsResult
    {
        saved,
        alreadyExists,
        writeFailed // the manager has told the user
    };
    SaveAsResult savePresetAs (const juce::File& file);
    // A scan lists at most this many entries, files and folders together, so
    // that a huge folder (or a link to one) cannot stall the host.
    static constexpr int maximumScannedEntries = 20000;
    int scanPresetFolder (const juce::File& folder, juce::PopupMenu& menu, int firstId);
    static void syncPresetName (const juce::File& file);
    juce::File getCurrentPresetFile() const;

    void saveFavourites();
    void loadFavourites();
    void addToFavourites();
    void removeFromFavourites();
    bool isFavourite() const;
    // A favourites entry: a factory pseudo-path or a preset file's path.
    void loadEntry (const juce::String& entry);
    void loadNextFavourite();
    void loadPreviousFavourite();
    void loadNextPreset();
    void loadPreviousPreset();
    bool isPresetUnmodified() const;

    void valueTreeRedirected (juce::ValueTree& tree) override;

    FactoryPresetTable factoryPresets;
    juce::Array<juce::File> userPresetFiles;
    juce::PopupMenu userPresetMenu;
    juce::AudioProcessorValueTreeState& parameterState;
    juce::Value presetPath;
    juce::Value currentPresetName;
    juce::File userPresetFolder;
    juce::File baseFolder;
    juce::StringArray favourites;

private:
    struct FolderScan;
    int scanFolder (const juce::File& folder, const juce::String& folderPath, juce::PopupMenu& menu, int counter,
                    FolderScan& scan);
    void createUserPresetFolder();
    void bindCurrentPresetName (juce::ValueTree& tree);
    void putInPlace (juce::ValueTree tree);
    bool writeState (const juce::File& file);
    juce::File favouritesFile() const;
    juce::String currentKey() const;
    void stepFavourite (int step);
    juce::ValueTree storedPreset() const;

    MessageBox showMessage;

    JUCE_LEAK_DETECTOR (QVPresetManager)
};
