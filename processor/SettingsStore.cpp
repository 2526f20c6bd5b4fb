#include "SettingsStore.h"
#include "CheckedFiles.h"
#include "PresetFiles.h"

#include <algorithm>

namespace
{
// The framework's properties format.
const juce::String fileTag { "PROPERTIES" }, valueTag { "VALUE" }, nameAttribute { "name" }, valueAttribute { "val" };

// Whether the framework's single-line writer, which reads a stored element
// back into its value, can write the element: it follows a null line end for
// an element that comes after text and holds elements of its own, or whose
// attributes pass its line length (at most one attribute never does).
bool isWritableOnOneLine (const juce::XmlElement& element)
{
    bool afterText = false;
    for (auto* child : element.getChildIterator())
    {
        if (child->isTextElement())
        {
            afterText = true;
            continue;
        }
        const auto grandchildren = child->getChildIterator();
        const auto holdsElements = std::any_of (grandchildren.begin(), grandchildren.end(),
                                                [] (auto* grandchild) { return ! grandchild->isTextElement(); });
        if ((afterText && (holdsElements || child->getNumAttributes() > 1)) || ! isWritableOnOneLine (*child))
            return false;
    }
    return true;
}

// A stored element read back as its value.
juce::String valueOfElement (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// The element a value that reads as XML is stored as, as the framework stores
// it; a value the framework's parser cannot take safely, or that would not
// read back as itself (spaces around it, another spelling of the same
// element), stays text.
std::unique_ptr<juce::XmlElement> valueAsElement (const juce::String& value)
{
    auto element = presetfiles::isSafeXmlText (value) ? juce::parseXML (value) : nullptr;
    if (element == nullptr || ! isWritableOnOneLine (*element) || valueOfElement (*element) != value)
        return nullptr;
    return element;
}

bool valuesAreReadable (const juce::XmlElement& document)
{
    for (auto* value : document.getChildIterator())
        if (auto* element = value->getFirstChildElement(); element != nullptr && ! isWritableOnOneLine (*element))
            return false;
    return true;
}

// The settings document in the file's bytes, or null when they are not one.
std::unique_ptr<juce::XmlElement> parseDocument (const juce::MemoryBlock& bytes)
{
    const auto text = presetfiles::utf8Text (bytes.getData(), bytes.getSize());
    if (! text || ! presetfiles::isSafeXmlText (*text))
        return nullptr;
    auto document = juce::parseXML (*text);
    if (document == nullptr || ! document->hasTagName (fileTag) || ! valuesAreReadable (*document))
        return nullptr;
    return document;
}
} // namespace

SettingsFile::SettingsFile (const juce::File& settingsFile, const juce::PropertiesFile::Options& storeOptions)
    : juce::PropertySet (storeOptions.ignoreCaseOfKeyNames), file (settingsFile), options (storeOptions)
{
    read();
}

SettingsFile::~SettingsFile() { saveIfNeeded(); }

void SettingsFile::read()
{
    if (file == juce::File())
        return;

    const auto content = checkedfiles::readBounded (file, maximumFileSize);
    using checkedfiles::ReadStatus;
    mayReplaceFile = content.status != ReadStatus::unreadable && content.status != ReadStatus::notAFile;
    if (content.status != ReadStatus::read)
        return;

    const auto document = parseDocument (content.bytes);
    if (document == nullptr)
        return;

    for (auto* value : document->getChildWithTagNameIterator (valueTag))
    {
        const auto name = value->getStringAttribute (nameAttribute);
        if (name.isEmpty())
            continue;
        auto* element = value->getFirstChildElement();
        getAllProperties().set (name, element != nullptr ? valueOfElement (*element)
                                                         : value->getStringAttribute (valueAttribute));
    }

    // Escaping can make the written form of what was read longer than any
    // settings file may be; such keys could never be read back once saved.
    if (! fitsInFile (createDocument()->toString()))
        getAllProperties().clear();
}

bool SettingsFile::fitsInFile (const juce::String& text)
{
    return (juce::int64) text.getNumBytesAsUTF8() <= maximumFileSize;
}

std::unique_ptr<juce::XmlElement> SettingsFile::createDocument()
{
    auto document = std::make_unique<juce::XmlElement> (fileTag);
    const juce::ScopedLock held (getLock());
    const auto& entries = getAllProperties();
    for (int i = 0; i < entries.size(); ++i)
    {
        auto* element = document->createNewChildElement (valueTag);
        const auto& value = entries.getAllValues()[i];
        element->setAttribute (nameAttribute, entries.getAllKeys()[i]);
        if (auto child = valueAsElement (value))
            element->addChildElement (child.release());
        else
            element->setAttribute (valueAttribute, value);
    }
    return document;
}

bool SettingsFile::save()
{
    const juce::ScopedLock held (getLock());
    stopTimer();

    if (options.doNotSave || ! mayReplaceFile || file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;

    const auto text = createDocument()->toString();
    if (! fitsInFile (text) || ! checkedfiles::replaceContent (file, text))
        return false;
    needsWriting = false;
    return true;
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock held (getLock());
    return ! needsWriting || save();
}

bool SettingsFile::needsToBeSaved() const
{
    const juce::ScopedLock held (getLock());
    return needsWriting;
}

void SettingsFile::setNeedsToBeSaved (bool needsToBeSaved)
{
    const juce::ScopedLock held (getLock());
    needsWriting = needsToBeSaved;
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;
    if (options.millisecondsBeforeSaving > 0)
        startTimer (options.millisecondsBeforeSaving);
    else if (options.millisecondsBeforeSaving == 0)
        saveIfNeeded();
}

void SettingsFile::timerCallback() { saveIfNeeded(); }

SettingsStore::SettingsStore (const juce::PropertiesFile::Options& storeOptions) : options (storeOptions) {}

SettingsFile* SettingsStore::getUserSettings()
{
    if (settings == nullptr)
    {
        // Without a folder there is no place for the file.
        const auto file = options.folderName.isNotEmpty() ? options.getDefaultFile() : juce::File();
        settings = std::make_unique<SettingsFile> (file, options);
    }
    return settings.get();
}

SettingsFile* SettingsStore::getCommonSettings (bool returnUserSettingsIfReadOnly)
{
    auto* file = getUserSettings();
    if (returnUserSettingsIfReadOnly && ! savedOnFirstUse)
    {
        savedOnFirstUse = true;
        file->save();
    }
    return file;
}

bool SettingsStore::saveIfNeeded() { return settings == nullptr || settings->saveIfNeeded(); }

void SettingsStore::closeFiles()
{
    settings.reset();
    savedOnFirstUse = false;
}
