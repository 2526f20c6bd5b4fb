// The current preset's name in the header, with "*" while it differs from its
// stored version. A click opens the preset menu: factory, artist, user and
// favourite presets, and the load, save and save-as commands.
#pragma once

#include "QVPresetManager.h"
#include "QVScrollableLabel.h"

class PresetLabel : public QVScrollableLabel, public juce::ValueTree::Listener
{
public:
    // The label works on its own copy of the processor's manager.
    explicit PresetLabel (QVPresetManager& processorManager);
    ~PresetLabel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { updatePresetName(); }

    void updatePresetName();
    // The preset menu as a click opens it; rescans the user folder and re-reads the favourites.
    juce::PopupMenu buildMenu();
    void handleMenuResult (int result);
    void getSaveFile();
    void getLoadFile();

    // The ids of the menu's commands; favourites count down from firstFavouriteId.
    enum MenuCommand
    {
        loadFromId = -1,
        saveId = -2,
        saveAsId = -3
    };

    static const juce::String noPresetText;
    static const juce::String outsideUserFolderWarning;
    // A save-as onto something that exists writes nothing and says so.
    static const juce::String notSavedTitle, existingFileMessage;

    struct LabelListener : juce::Value::Listener
    {
        explicit LabelListener (PresetLabel& labelToUpdate) : label (&labelToUpdate) {}
        void valueChanged (juce::Value&) override { label->updatePresetName(); }
        PresetLabel* label;
    };

    juce::Font regularFont;
    juce::Font italicFont;
    QVPresetManager presetManager;
    LabelListener labelListener;
    juce::String modifiedMark;
    bool favouritesMode = false;
    std::unique_ptr<juce::FileChooser> saveChooser;
    std::unique_ptr<juce::FileChooser> loadChooser;
    // Shows the label's own boxes: a save outside the user folder, a save onto an existing file.
    QVPresetManager::MessageBox showMessageBox = QVPresetManager::showAsyncMessageBox;

private:
    bool canSaveInPlace() const;
    void loadFavourite (int result);
    void saveToChosenFile (const juce::File& chosen);
    std::unique_ptr<juce::FileChooser> makeChooser (const juce::String& title) const;
};
