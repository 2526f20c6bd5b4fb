// The settings file in the data folder. The framework's PropertiesFile reads
// any file it is given (its XML parser hangs or overflows its stack on some
// text, and it expands a compressed form without bound) and writes it back
// over links and read-only files; this store keeps its file format and its
// property-set interface, and does both through the checked file layer.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// One settings file's keys in memory. They are read once, when the file is
// opened, and only from the properties XML the framework writes; a file that
// is not that counts as no file. Changes are saved after the options' delay,
// or at once by save().
class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    // The file holds two keys in some hundred bytes; what is larger is not a
    // settings file.
    static constexpr juce::int64 maximumFileSize = 64 * 1024;

    // An empty file keeps the settings in memory only.
    SettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options);
    ~SettingsFile() override;

    const juce::File& getFile() const noexcept { return file; }

    // Writes every key now. Fails, leaving the file as it was, when the file
    // may not be written, and always when it was there but could not be read
    // (its permissions) or is no regular file: such a file is never replaced.
    bool save();
    bool saveIfNeeded();
    bool needsToBeSaved() const;
    void setNeedsToBeSaved (bool needsToBeSaved);

private:
    // The document save() writes, as the framework's PropertiesFile writes it.
    std::unique_ptr<juce::XmlElement> createDocument();
    // Whether a document's text is short enough to be read back; a save of
    // one that is not fails, leaving the file as it was.
    static bool fitsInFile (const juce::String& text);
    void propertyChanged() override;
    void timerCallback() override;
    void read();

    const juce::File file;
    const juce::PropertiesFile::Options options;
    bool needsWriting = false;
    bool mayReplaceFile = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
};

// The plug-in's settings store. The user and the common settings are one and
// the same file (the options name an absolute folder), so one SettingsFile
// serves both.
class SettingsStore
{
public:
    explicit SettingsStore (const juce::PropertiesFile::Options& options);

    // The settings, opened on first use. With returnUserSettingsIfReadOnly the
    // first use also saves once, as the framework's store does to learn
    // whether the file can be written; that creates the folder and the file.
    SettingsFile* getCommonSettings (bool returnUserSettingsIfReadOnly);
    SettingsFile* getUserSettings();

    bool saveIfNeeded();
    // Saves what needs saving and closes the file; the next use reads it again.
    void closeFiles();

private:
    const juce::PropertiesFile::Options options;
    std::unique_ptr<SettingsFile> settings;
    bool savedOnFirstUse = false;
};
