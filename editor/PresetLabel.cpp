/*
 * Keeps the header text in step with the loaded preset and turns a click into a load or a save.
 * Name changes and property changes in the parameter tree both end in updatePresetName, which also
 * stores the mark that canSaveInPlace reads. A click builds the menu afresh, and handleMenuResult
 * sorts the returned id by range: positive ids are presets, -1 to -3 commands, lower ones
 * favourites. Menu and choosers run asynchronously, so their results arrive in callbacks.
 */
#include "PresetLabel.h"
#include "EmbeddedFonts.h"
#include "ModuleGlobals.h"

const juce::String PresetLabel::noPresetText { "No Preset Loaded" };
const juce::String PresetLabel::outsideUserFolderWarning {
    "Custom presets will not be available unless saved in the \"User\" directory: \""
};
const juce::String PresetLabel::notSavedTitle { "Preset not saved" };
const juce::String PresetLabel::existingFileMessage { "The preset was not saved, because this file already exists: \"" };

namespace
{
constexpr float kerning = 0.15f;
// A preset path that starts with this keeps Save Preset disabled, whatever else has changed.
const juce::String factoryPrefix { "$FACTORY" };

juce::File userPresetFolderOf (const juce::File& folder) { return folder.getChildFile ("Presets").getChildFile ("User"); }

// The favourite at result in a list of count: ids run from -(count + 3) up to -4.
int favouritePosition (int result, int count) { return result + count + 3; }
// The inverse of favouritePosition, valid only with the same count: of 3 favourites, position 0
// gets -6 and position 2 gets -4, and -6 + 3 + 3 leads back to 0.
int favouriteId (int position, int count) { return position - count - 3; }

// The framework's own chooser, which stands in where the platform has none,
// offers no file to pick without canSelectFiles.
constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
constexpr int loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
} // namespace

// Adding a listener reports nothing about the present value, so the closing updatePresetName call
// supplies the first text. It needs both fonts ready.
PresetLabel::PresetLabel (QVPresetManager& processorManager)
    : presetManager (processorManager), labelListener (*this)
{
    setJustificationType (juce::Justification::centredLeft);
    // The default font names no typeface, so it takes the look-and-feel's
    // default sans-serif one each time it is drawn.
    regularFont = getFont().withHeight (40.0f).withExtraKerningFactor (kerning);
    italicFont = embeddedFontInStyle (juce::Font (interLightTypeface()).withExtraKerningFactor (kerning),
                                      juce::Font::italic, interLightItalicTypeface());
    setColour (textColourId, juce::Colour (0xffbcbcbc));
    setMinimumHorizontalScale (1.0f);

    presetManager.currentPresetName.addListener (&labelListener);
    presetManager.parameterState.state.addListener (this);
    updatePresetName();
}

// The listeners and the choosers' callbacks all point back into this object, so they are detached
// before its members go. Destroying a FileChooser drops its pending callback.
PresetLabel::~PresetLabel()
{
    presetManager.currentPresetName.removeListener (&labelListener);
    presetManager.parameterState.state.removeListener (this);
    loadChooser.reset();
    saveChooser.reset();
}

// Italic marks both an empty name and a modified preset; the regular font means the name and its
// stored version agree. The mark kept here also decides whether the menu offers Save Preset.
void PresetLabel::updatePresetName()
{
    const auto name = presetManager.currentPresetName.toString();

    if (name.isEmpty())
    {
        setFont (italicFont);
        setText (noPresetText, juce::sendNotification);
        return;
    }

    const bool unmodified = presetManager.isPresetUnmodified();
    modifiedMark = unmodified ? juce::String() : juce::String ("*");
    setFont (unmodified ? regularFont : italicFont);
    setText (modifiedMark + name, juce::sendNotification);
}

// The label holds its own copy of the font, so new heights show once updatePresetName sets one
// again. A height of 64 gives 40, the regular font's starting size.
void PresetLabel::resized()
{
    const float height = (float) getHeight() * 0.625f;
    regularFont.setHeight (height);
    italicFont.setHeight (height);
    updatePresetName();
}

// ----------------------------------------------------------------------- menu

bool PresetLabel::canSaveInPlace() const
{
    return ! presetManager.presetPath.toString().startsWith (factoryPrefix) && modifiedMark.isNotEmpty()
           && presetManager.canSavePresetInPlace();
}

juce::PopupMenu PresetLabel::buildMenu()
{
    // The scan has to come before addSubMenu below, which takes a copy of the user menu as it
    // stands then.
    presetManager.scanPresetFolder (presetManager.userPresetFolder, presetManager.userPresetMenu, 0);
    const auto& factory = presetManager.factoryPresets;

    juce::PopupMenu menu;
    // Factory ids are the preset's index plus one, because a popup menu returns 0 when it is
    // dismissed.
    menu.addItem (1, factory.getPresetName (0));
    menu.addSubMenu ("Factory", factory.factoryMenu);
    menu.addSubMenu ("Talents", factory.artistMenu);
    menu.addSubMenu ("User", presetManager.userPresetMenu);

    presetManager.loadFavourites();
    const auto favourites = presetManager.favourites;
    const int count = favourites.size();
    if (count > 0)
    {
        juce::PopupMenu favouritesMenu;
        for (int i = 0; i < count; ++i)
        {
            const auto& path = favourites[i];
            // createFileWithoutCheckingPath avoids the debug assertion that File's constructor
            // raises for text that is not an absolute path.
            const auto text = factory.isFactoryPath (path)
                                  ? FactoryPresetTable::getNameFromPath (path)
                                  : juce::File::createFileWithoutCheckingPath (path).getFileNameWithoutExtension();
            favouritesMenu.addItem (favouriteId (i, count), text);
        }
        menu.addSeparator();
        menu.addSubMenu ("Favourites", favouritesMenu);
    }

    menu.addSeparator();
    menu.addItem (loadFromId, "Load Preset From...");
    menu.addItem (saveId, "Save Preset", canSaveInPlace());
    menu.addItem (saveAsId, "Save Preset As...");
    return menu;
}

// This returns while the menu is still open, so the callback checks the SafePointer in case the
// label has been deleted by then.
void PresetLabel::mouseDown (const juce::MouseEvent&)
{
    const auto* panel = getParentComponent();
    // Aiming at the parent's bounds makes the menu at least as wide as the whole bar; a label
    // without a parent uses its own.
    const auto area = panel != nullptr ? panel->getScreenBounds() : getScreenBounds();
    juce::Component::SafePointer<PresetLabel> label (this);

    buildMenu().showMenuAsync (juce::PopupMenu::Options()
                                   .withTargetScreenArea (area)
                                   .withMinimumWidth (area.getWidth())
                                   .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards)
                                   .withDeletionCheck (*this),
                               [label] (int result) {
                                   if (label != nullptr)
                                       label->handleMenuResult (result);
                               });
}

// With 40 factory presets, ids 1 to 40 load factory entries 0 to 39 and id 41 loads
// userPresetFiles[0]. A dismissed menu gives 0, which matches no branch and changes nothing.
void PresetLabel::handleMenuResult (int result)
{
    const int factoryCount = presetManager.factoryPresets.getNumPresets();

    if (result >= 1 && result <= factoryCount)
    {
        presetManager.loadFactoryPreset (result - 1);
        favouritesMode = false;
    }
    else if (result > factoryCount)
    {
        presetManager.loadPreset (presetManager.userPresetFiles[result - factoryCount - 1]);
        favouritesMode = false;
    }
    else if (result == loadFromId)
    {
        favouritesMode = false;
        getLoadFile();
    }
    else if (result == saveId)
    {
        presetManager.savePreset();
        updatePresetName();
    }
    else if (result == saveAsId)
    {
        getSaveFile();
    }
    else if (result < saveAsId)
    {
        loadFavourite (result);
        favouritesMode = true;
    }
}

void PresetLabel::loadFavourite (int result)
{
    presetManager.loadFavourites();
    const auto& favourites = presetManager.favourites;
    presetManager.loadEntry (favourites[favouritePosition (result, favourites.size())]);
}

// ------------------------------------------------------------------- choosers

std::unique_ptr<juce::FileChooser> PresetLabel::makeChooser (const juce::String& title) const
{
    return std::make_unique<juce::FileChooser> (title, userPresetFolderOf (dataFolder), "*" + presetFileExtension,
                                                true);
}

void PresetLabel::getSaveFile()
{
    // Held in a member because launchAsync returns at once and the chooser must live until its
    // callback has run.
    saveChooser = makeChooser ("Please enter the name of the preset to save");
    saveChooser->launchAsync (saveFlags, [this] (const juce::FileChooser& chooser) { saveToChosenFile (chooser.getResult()); });
}

void PresetLabel::saveToChosenFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    // A cancelled chooser yields a File with an empty path.
    if (path.isEmpty())
        return;

    switch (presetManager.savePresetAs (file))
    {
        case QVPresetManager::SaveAsResult::saved:
            // The preset is already written here, so the box merely warns. isAChildOf accepts
            // nested subfolders too, which therefore raise no warning.
            if (! file.isAChildOf (userPresetFolderOf (dataFolder)))
                showMessageBox ("Warning", outsideUserFolderWarning + path + "\"");
            break;
        case QVPresetManager::SaveAsResult::alreadyExists:
            showMessageBox (notSavedTitle, existingFileMessage + path + "\"");
            break;
        case QVPresetManager::SaveAsResult::writeFailed:
            break;
    }
}

void PresetLabel::getLoadFile()
{
    loadChooser = makeChooser ("Please enter the name of the preset to load");
    loadChooser->launchAsync (loadFlags, [this] (const juce::FileChooser& chooser) {
        const auto file = chooser.getResult();
        if (file.getFullPathName().isNotEmpty())
            presetManager.loadPreset (file);
    });
}
