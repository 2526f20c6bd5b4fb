#include "QVPresetManager.h"
#include "CheckedFiles.h"
#include "FavouritesFile.h"
#include "ModuleGlobals.h"
#include "ParameterState.h"
#include "PresetFiles.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace
{
const juce::String favouritesFileName { "FavouritePresets.qv" };
const juce::Identifier valueProperty { "value" }, idProperty { "id" };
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

// A child of the data folder; none when there is no data folder (no home
// folder to put it in), rather than one at the file system's root.
juce::File childOf (const juce::File& folder, const juce::String& name)
{
    return folder.getFullPathName().isEmpty() ? juce::File() : folder.getChildFile (name);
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

std::filesystem::path pathOf (const juce::File& file)
{
    return std::filesystem::u8path (file.getFullPathName().toStdString());
}

// The path with every link resolved, or empty when there is none (a dangling
// link, a loop of links).
juce::String canonicalPath (const juce::File& file)
{
    std::error_code error;
    const auto path = std::filesystem::canonical (pathOf (file), error);
    return error ? juce::String() : juce::String (path.u8string());
}

bool liesInside (const juce::String& path, const juce::String& folder)
{
    return path.startsWith (folder + juce::File::getSeparatorString());
}
} // namespace

// The scan follows folder links, so it remembers where it has been: a link
// may lead back into the scanned tree, to a folder already listed, or to a
// tree as large as the whole disk. What links lead to is counted apart from
// the scanned tree itself, so that no link can leave the user's own presets
// unlisted.
struct QVPresetManager::FolderScan
{
    // The scan stays inside an entered folder for as long as its guard lives;
    // a guard that enters nothing is false.
    class EnteredFolder
    {
    public:
        EnteredFolder() = default;
        EnteredFolder (FolderScan& folderScan, bool throughLink)
            : scan (&folderScan), wasBeyondALink (folderScan.beyondALink)
        {
            ++scan->depth;
            scan->beyondALink = wasBeyondALink || throughLink;
        }
        EnteredFolder (const EnteredFolder&) = delete;
        EnteredFolder& operator= (const EnteredFolder&) = delete;
        ~EnteredFolder()
        {
            if (scan == nullptr)
                return;
            --scan->depth;
            scan->beyondALink = wasBeyondALink;
        }

        explicit operator bool() const { return scan != nullptr; }

    private:
        FolderScan* scan = nullptr;
        bool wasBeyondALink = false;
    };

    explicit FolderScan (const juce::File& folder) : root (canonicalPath (folder))
    {
        if (root.isNotEmpty())
            visited.insert (root);
    }

    // Enters a child folder of the folder the scan is in, unless it lies too
    // deep or was entered before. A folder inside the scanned tree is entered
    // along its own path only, never through a link.
    EnteredFolder enter (const juce::File& child)
    {
        const auto path = canonicalPath (child);
        std::error_code error;
        const bool throughLink = std::filesystem::is_symlink (pathOf (child), error);
        if (path.isEmpty() || depth >= maximumFolderDepth || visited.count (path) > 0
            || (throughLink && liesInside (path, root)))
            return {};
        visited.insert (path);
        return { *this, throughLink };
    }

    // The folder's entries, as many as the scan's bound leaves.
    juce::Array<juce::File> takeEntries (const juce::File& folder)
    {
        auto& entriesLeft = beyondALink ? linkedEntriesLeft : ownEntriesLeft;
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

    // The scanned folder's path without links; empty when it has none.
    const juce::String root;

private:
    // The paths without links of the folders entered.
    std::set<juce::String> visited;
    // The folders entered on the way down, the scanned one included.
    int depth = 1;
    // Whether a link led to the folder the scan is in, or to one around it.
    bool beyondALink = false;
    int ownEntriesLeft = maximumScannedEntries;
    int linkedEntriesLeft = maximumScannedEntries;
};

PresetNameComparator::Key::Key (const juce::String& entry)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (entry);
    name = file.getFileNameWithoutExtension();
    path = file.getFullPathName();
}

int PresetNameComparator::compareKeys (const Key& a, const Key& b)
{
    if (const auto byName = a.name.compareNatural (b.name, false))
        return byName;
    return a.path.compare (b.path);
}

int PresetNameComparator::compareElements (const juce::String& a, const juce::String& b)
{
    return compareKeys (Key (a), Key (b));
}

void PresetNameComparator::sort (juce::StringArray& entries)
{
    std::vector<std::pair<Key, juce::String>> keyed;
    keyed.reserve ((size_t) entries.size());
    for (const auto& entry : entries)
        keyed.emplace_back (Key (entry), entry);
    std::stable_sort (keyed.begin(), keyed.end(),
                      [] (const auto& a, const auto& b) { return compareKeys (a.first, b.first) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries.set ((int) i, keyed[i].second);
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
      userPresetFolder (childOf (childOf (folder, "Presets"), "User")),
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
    return scanFolder (folder, menu, firstId == 0 ? 1 : firstId, scan);
}

int QVPresetManager::scanFolder (const juce::File& folder, juce::PopupMenu& menu, int counter, FolderScan& scan)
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
            if (const auto entered = scan.enter (child))
                counter = scanFolder (child, subMenu, counter, scan);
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

juce::File QVPresetManager::favouritesFile() const { return childOf (baseFolder, favouritesFileName); }

juce::String QVPresetManager::currentKey() const
{
    const auto path = presetPath.toString();
    return factoryPresets.isFactoryPath (path) ? path : fileFromText (path).getFullPathName();
}

// The file is shared with every instance on the same data folder: each
// operation starts from the file as it stands, under the folder's lock, so
// that none writes back a list that misses another instance's change.
bool QVPresetManager::readFavourites()
{
    const auto contents = favouritesfile::read (favouritesFile());
    if (contents.reading == favouritesfile::Reading::missing)
        return false;

    favourites.clear();
    bool dropped = false;
    for (const auto& path : contents.entries)
    {
        if (factoryPresets.isFactoryPath (path) || userPresetFolder.getChildFile (path).existsAsFile())
            favourites.add (path);
        else
            dropped = true;
    }
    // One stable sort gives the order that sorted insertion one by one would.
    PresetNameComparator::sort (favourites);
    return dropped;
}

void QVPresetManager::saveFavourites()
{
    const favouritesfile::FolderLock lock (baseFolder);
    favouritesfile::write (favouritesFile(), favourites);
}

void QVPresetManager::loadFavourites()
{
    const favouritesfile::FolderLock lock (baseFolder);
    if (readFavourites())
        favouritesfile::write (favouritesFile(), favourites);
}

void QVPresetManager::changeFavourites (const std::function<void (juce::StringArray&)>& change)
{
    const favouritesfile::FolderLock lock (baseFolder);
    readFavourites();
    change (favourites);
    favouritesfile::write (favouritesFile(), favourites);
}

void QVPresetManager::addToFavourites()
{
    // Another instance may have added it since this one last read the file.
    changeFavourites ([key = currentKey()] (juce::StringArray& list) {
        if (! list.contains (key))
            list.add (key);
    });
}

void QVPresetManager::removeFromFavourites()
{
    changeFavourites ([key = currentKey()] (juce::StringArray& list) { list.strings.removeFirstMatchingValue (key); });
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

namespace
{
// The number of a child as the parameter it names holds it once the child is
// loaded: snapped to the parameter's steps and range in single precision, or
// the parameter's default when the child has no finite number. A child that
// names no parameter (or no child: 0) keeps its number.
float valueAsLoaded (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& child)
{
    const auto number = (float) (double) child.getProperty (valueProperty, 0.0);
    const auto* parameter = state.getParameter (child.getProperty (idProperty).toString());
    if (parameter == nullptr)
        return number;
    if (! child.hasProperty (valueProperty) || ! std::isfinite (number))
        return parameter->convertFrom0to1 (parameter->getDefaultValue());
    return parameter->convertFrom0to1 (parameter->convertTo0to1 (number));
}
} // namespace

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

    // Compared by position and value only, as the stored document lists them;
    // both sides as the parameters hold them, since the tree keeps a loaded
    // number as written when the parameter already held its snapped value.
    bool unmodified = true;
    for (int i = 0; i < reference.getNumChildren(); ++i)
        unmodified = approximatelyEqual (valueAsLoaded (parameterState, parameterState.state.getChild (i)),
                                         valueAsLoaded (parameterState, reference.getChild (i)))
                     && unmodified;
    return unmodified;
}
