#include "QVPresetManager.h"
#include "CheckedFiles.h"
#include "ModuleGlobals.h"
#include "ParameterState.h"
#include "PresetFiles.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

namespace
{
const juce::String favouritesFileName { "FavouritePresets.qv" };
const juce::Identifier valueProperty { "value" };
// No user folder nests deeper.
constexpr int maximumFolderDepth = 32;

// The file a path text names. A relative text (a factory pseudo-path) lies in
// the current folder; the empty text names no file at all.
juce::File fileFromText (const juce::String& text)
{
    if (text.isEmpty())
        return {};
    return juce::File::getCurrentWorkingDirectory().getChildFile (text);
}

bool namesNothing (const juce::File& file)
{
    return file.getFullPathName().isEmpty() || ! file.exists();
}

juce::String quoted (const juce::File& file) { return "\"" + file.getFullPathName() + "\""; }

bool approximatelyEqual (float a, float b)
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;
    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * juce::jmax (std::abs (a), std::abs (b));
}

float childValue (const juce::ValueTree& tree, int index)
{
    return (float) (double) tree.getChild (index).getProperty (valueProperty, 0.0);
}

// The path with every link resolved, or empty when there is none (a dangling
// link, a loop of links).
juce::String canonicalPath (const juce::File& file)
{
    std::error_code error;
    const auto path = std::filesystem::canonical (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
    return error ? juce::String() : juce::String (path.u8string());
}

bool liesInside (const juce::String& path, const juce::String& folder)
{
    return path.startsWith (folder + juce::File::getSeparatorString());
}
} // namespace

// The scan follows folder links, so it remembers where it has been: a link
// may lead back into the scanned tree, to a folder already listed, or to a
// tree as large as the whole disk.
struct QVPresetManager::FolderScan
{
    explicit FolderScan (const juce::File& folder) : root (canonicalPath (folder)) {}

    // Whether to enter the child of a folder already entered (whose path
    // without links is parentPath). A folder inside the scanned tree is
    // entered along its own path only, never through a link.
    bool mayEnter (const juce::String& folderPath, const juce::String& parentPath, const juce::String& name) const
    {
        const bool reachedThroughLink = folderPath != parentPath + juce::File::getSeparatorString() + name;
        return folderPath.isNotEmpty() && depth < maximumFolderDepth && visited.count (folderPath) == 0
               && ! (reachedThroughLink && liesInside (folderPath, root));
    }

    // The folder's entries, as many as the bound on the whole scan leaves.
    juce::Array<juce::File> takeEntries (const juce::File& folder)
    {
        juce::Array<juce::File> entries;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            if (entriesLeft == 0)
                break;
            --entriesLeft;
            entries.add (entry.getFile());
        }
        return entries;
    }

    const juce::String root;
    // The paths without links of the folders entered.
    std::set<juce::String> visited;
    // The folders entered on the way down, the scanned one included.
    int depth = 1;
    int entriesLeft = maximumScannedEntries;
};

int PresetNameComparator::compareElements (const juce::String& a, const juce::String& b)
{
    const auto folder = juce::File::getCurrentWorkingDirectory();
    const auto fa = folder.getChildFile (a), fb = folder.getChildFile (b);
    if (const auto byName = fa.getFileNameWithoutExtension().compareNatural (fb.getFileNameWithoutExtension(), false))
        return byName;
    return fa.getFullPathName().compare (fb.getFullPathName());
}

void QVPresetManager::showAsyncMessageBox (const juce::String& title, const juce::String& message)
{
    // Opened from the message loop, so that the failing operation has finished
    // first, even inside the processor's constructor while the host loads it.
    juce::MessageManager::callAsync ([title, message] {
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::InfoIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton ("OK"),
                                      nullptr);
    });
}

QVPresetManager::QVPresetManager (juce::AudioProcessorValueTreeState& state, juce::Value& presetPathValue,
                                  juce::File folder, MessageBox showMessageBox)
    : parameterState (state),
      userPresetFolder (folder.getChildFile ("Presets").getChildFile ("User")),
      baseFolder (folder),
      showMessage (std::move (showMessageBox))
{
    createUserPresetFolder();
    scanPresetFolder (userPresetFolder, userPresetMenu, 0);
    loadFavourites();
    parameterState.state.addListener (this);
    bindCurrentPresetName (parameterState.state);
    presetPath.referTo (presetPathValue);
}

QVPresetManager::QVPresetManager (const QVPresetManager& other)
    : juce::ValueTree::Listener(),
      factoryPresets (other.factoryPresets),
      userPresetFiles (other.userPresetFiles),
      userPresetMenu (other.userPresetMenu),
      parameterState (other.parameterState),
      userPresetFolder (other.userPresetFolder),
      baseFolder (other.baseFolder),
      favourites (other.favourites),
      showMessage (other.showMessage)
{
    presetPath.referTo (other.presetPath);
    currentPresetName.referTo (other.currentPresetName);
    parameterState.state.addListener (this);
}

QVPresetManager::~QVPresetManager() { parameterState.state.removeListener (this); }

void QVPresetManager::createUserPresetFolder()
{
    if (userPresetFolder.getFullPathName().isNotEmpty() && userPresetFolder.exists())
        return;
    if (! userPresetFolder.createDirectory())
        showMessage ("Unable to create preset directory",
                     "Unable to create preset directory in the following location: " + quoted (userPresetFolder)
                         + " - please make sure the specified location is valid.");
}

void QVPresetManager::bindCurrentPresetName (juce::ValueTree& tree)
{
    currentPresetName.referTo (tree.getPropertyAsValue (presetNameId, nullptr, false));
}

void QVPresetManager::valueTreeRedirected (juce::ValueTree& tree) { bindCurrentPresetName (tree); }

void QVPresetManager::putInPlace (juce::ValueTree tree) { replaceParameterState (parameterState, tree); }

// ---------------------------------------------------------------- folder scan

int QVPresetManager::scanPresetFolder (const juce::File& folder, juce::PopupMenu& menu, int firstId)
{
    if (firstId == 0)
    {
        userPresetMenu.clear();
        userPresetFiles.clear();
        menu.clear();
    }
    FolderScan scan (folder);
    if (scan.root.isEmpty())
        return firstId == 0 ? 1 : firstId;
    scan.visited.insert (scan.root);
    return scanFolder (folder, scan.root, menu, firstId == 0 ? 1 : firstId, scan);
}

int QVPresetManager::scanFolder (const juce::File& folder, const juce::String& folderPath, juce::PopupMenu& menu,
                                 int counter, FolderScan& scan)
{
    auto children = scan.takeEntries (folder);
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    for (const auto& child : children)
    {
        const auto name = child.getFileName();
        if (name.isEmpty())
            continue;

        if (child.isDirectory())
        {
            juce::PopupMenu subMenu;
            const auto childPath = canonicalPath (child);
            if (scan.mayEnter (childPath, folderPath, name))
            {
                scan.visited.insert (childPath);
                ++scan.depth;
                counter = scanFolder (child, childPath, subMenu, counter, scan);
                --scan.depth;
            }
            menu.addSubMenu (name, subMenu, true);
        }
        else if (checkedfiles::isRegularFile (child) && child.getFileExtension() == presetFileExtension)
        {
            syncPresetName (child);
            userPresetFiles.add (child);
            menu.addItem (factoryPresets.getNumPresets() + counter, child.getFileNameWithoutExtension(), true, false);
            ++counter;
        }
    }
    return counter;
}

void QVPresetManager::syncPresetName (const juce::File& file)
{
    // A file that loadPreset would refuse is no preset of ours: left untouched.
    const auto xml = presetfiles::readPresetDocument (file);
    if (xml == nullptr)
        return;

    const auto first = xml->getNumAttributes() > 0 ? xml->getAttributeValue (0) : juce::String();
    const auto name = file.getFileNameWithoutExtension();
    // A document whose name is right but not its first attribute would
    // otherwise be written again at every scan, to the same effect.
    if (first != name && xml->getStringAttribute (presetNameId) != name)
    {
        xml->setAttribute (presetNameId, name);
        checkedfiles::replaceContent (file, xml->toString());
    }
}

// ------------------------------------------------------------- load and save

void QVPresetManager::loadPreset (const juce::File& file)
{
    // A document that is not a parameter state would cut the parameters off
    // from the live tree, so it is refused like a missing file.
    auto xml = file.isDirectory() || namesNothing (file) ? nullptr : presetfiles::readPresetDocument (file);
    if (xml == nullptr)
    {
        showMessage ("Unable to load preset", "Unable to load the following preset: " + quoted (file)
                                                  + " - please make sure the preset file exists on your disk.");
        return;
    }

    // The path goes first: whoever hears of the new state (the preset label
    // tells a changed preset from its stored one) must find its stored preset.
    presetPath = file.getFullPathName();
    putInPlace (juce::ValueTree::fromXml (*xml));
    currentPresetName = file.getFileNameWithoutExtension();
}

void QVPresetManager::loadFactoryPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, factoryPresets.getNumPresets()))
        return;

    auto tree = factoryPresets.getPresetState (index);
    const auto name = tree[presetNameId];
    presetPath = FactoryPresetTable::getPathFromName (name.toString());
    putInPlace (tree);
    currentPresetName = name;
}

bool QVPresetManager::writeState (const juce::File& file)
{
    const auto xml = parameterState.copyState().createXml();
    if (xml != nullptr && checkedfiles::replaceContent (file, xml->toString()))
        return true;

    showMessage ("Unable to save preset", "Unable to save the following preset: " + quoted (file)
                                              + " - please make sure the specified location is valid.");
    return false;
}

bool QVPresetManager::canSavePresetInPlace() const
{
    return presetfiles::readPresetDocument (getCurrentPresetFile()) != nullptr;
}

void QVPresetManager::savePreset()
{
    // A host state may name any file as its preset: only a preset is replaced.
    if (! canSavePresetInPlace())
        return;

    writeState (getCurrentPresetFile());
    scanPresetFolder (userPresetFolder, userPresetMenu, 0);
}

QVPresetManager::SaveAsResult QVPresetManager::savePresetAs (const juce::File& file)
{
    // Never overwrites: savePreset is the way to replace the current preset.
    if (! namesNothing (file))
        return SaveAsResult::alreadyExists;

    currentPresetName = file.getFileNameWithoutExtension();
    const bool written = writeState (file);
    presetPath = file.getFullPathName();
    scanPresetFolder (userPresetFolder, userPresetMenu, 0);
    return written ? SaveAsResult::saved : SaveAsResult::writeFailed;
}

juce::File QVPresetManager::getCurrentPresetFile() const { return fileFromText (presetPath.toString()); }

// ----------------------------------------------------------------- favourites

juce::File QVPresetManager::favouritesFile() const { return baseFolder.getChildFile (favouritesFileName); }

juce::String QVPresetManager::currentKey() const
{
    const auto path = presetPath.toString();
    return factoryPresets.isFactoryPath (path) ? path : fileFromText (path).getFullPathName();
}

void QVPresetManager::saveFavourites()
{
    const auto file = favouritesFile();
    if (! file.existsAsFile())
        file.create();

    juce::Array<juce::var> entries;
    for (const auto& entry : favourites)
        entries.add (entry);
    file.replaceWithText (juce::JSON::toString (juce::var (entries)));
}

void QVPresetManager::loadFavourites()
{
    const auto file = favouritesFile();
    if (! file.existsAsFile())
        return;

    favourites.clear();
    // An unreadable file counts as one that is not an array: it stays as it is.
    const auto text = presetfiles::readText (file, presetfiles::maximumFavouritesFileSize);
    const auto parsed = text ? presetfiles::parseShallowJson (*text) : juce::var();
    const auto* entries = parsed.getArray();
    if (entries == nullptr)
        return;

    bool dropped = false;
    for (const auto& entry : *entries)
    {
        if (! entry.isString())
            continue;
        const auto path = entry.toString();
        if (factoryPresets.isFactoryPath (path) || userPresetFolder.getChildFile (path).existsAsFile())
            favourites.add (path);
        else
            dropped = true;
    }
    // One stable sort gives the order that sorted insertion one by one would.
    PresetNameComparator comparator;
    favourites.strings.sort (comparator, true);

    if (dropped)
        saveFavourites();
}

void QVPresetManager::addToFavourites()
{
    favourites.add (currentKey());
    saveFavourites();
}

void QVPresetManager::removeFromFavourites()
{
    favourites.strings.removeFirstMatchingValue (currentKey());
    saveFavourites();
}

bool QVPresetManager::isFavourite() const { return favourites.contains (currentKey()); }

void QVPresetManager::loadEntry (const juce::String& entry)
{
    if (factoryPresets.isFactoryPath (entry))
        loadFactoryPreset (factoryPresets.indexOfPath (entry));
    else
        loadPreset (fileFromText (entry));
}

void QVPresetManager::stepFavourite (int step)
{
    const int current = favourites.indexOf (currentKey());
    if (current < 0)
        return;
    const int count = favourites.size();
    loadEntry (favourites[(current + step + count) % count]);
}

void QVPresetManager::loadNextFavourite() { stepFavourite (1); }

void QVPresetManager::loadPreviousFavourite() { stepFavourite (-1); }

// ------------------------------------------------------------------- stepping

void QVPresetManager::loadNextPreset()
{
    const auto path = presetPath.toString();
    const int count = factoryPresets.getNumPresets();

    if (path.isEmpty() || factoryPresets.isFactoryPath (path))
    {
        const int next = factoryPresets.indexOfPath (path) + 1;
        if (next < count)
            loadFactoryPreset (next);
        else if (! userPresetFiles.isEmpty())
            loadPreset (userPresetFiles.getFirst());
        else
            loadFactoryPreset (0);
        return;
    }

    const int next = userPresetFiles.indexOf (fileFromText (path)) + 1;
    if (next < userPresetFiles.size())
        loadPreset (userPresetFiles[next]);
    else
        loadFactoryPreset (0);
}

void QVPresetManager::loadPreviousPreset()
{
    const auto path = presetPath.toString();
    const int count = factoryPresets.getNumPresets();

    if (path.isNotEmpty() && factoryPresets.isFactoryPath (path))
    {
        const int index = factoryPresets.indexOfPath (path);
        if (index >= 1)
            loadFactoryPreset (index - 1);
        else if (! userPresetFiles.isEmpty())
            loadPreset (userPresetFiles.getLast());
        else
            loadFactoryPreset (count - 1);
        return;
    }

    const int position = userPresetFiles.indexOf (fileFromText (path));
    if (userPresetFiles.isEmpty() || position == 0)
        loadFactoryPreset (count - 1);
    else if (position > 0)
        loadPreset (userPresetFiles[position - 1]);
    else
        loadPreset (userPresetFiles.getLast());
}

// -------------------------------------------------------- modified-preset test

juce::ValueTree QVPresetManager::storedPreset() const
{
    const auto path = presetPath.toString();
    if (factoryPresets.isFactoryPath (path))
        return factoryPresets.getPresetState (factoryPresets.indexOfPath (path));

    const auto file = fileFromText (path);
    if (namesNothing (file) || file.isDirectory())
        return {};
    if (const auto xml = presetfiles::readPresetDocument (file))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

bool QVPresetManager::isPresetUnmodified() const
{
    const auto reference = storedPreset();
    if (! reference.isValid())
        return false;

    // Compared by position and value only, as the stored document lists them.
    bool unmodified = true;
    for (int i = 0; i < reference.getNumChildren(); ++i)
        unmodified = approximatelyEqual (childValue (parameterState.state, i), childValue (reference, i))
                     && unmodified;
    return unmodified;
}
