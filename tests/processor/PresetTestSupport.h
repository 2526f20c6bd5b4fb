// Preset manager fixtures: a processor for the parameter state, and managers
// on temporary data folders whose message boxes are recorded, not shown.
#pragma once

#include "HalvernL470Processor.h"
#include "QVPresetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvern::test
{
struct MessageBoxRecord
{
    juce::String title, message;
};

class PresetManagerTest : public testing::Test
{
protected:
    PresetManagerTest();
    ~PresetManagerTest() override;

    // A manager on folder (the fixture's data folder unless given).
    std::unique_ptr<QVPresetManager> makeManager (const juce::File& folder);
    std::unique_ptr<QVPresetManager> makeManager() { return makeManager (dataFolderForTest); }

    juce::File userFolder() const;
    // Writes text into the file (folders created); returns the file.
    static juce::File write (const juce::File& file, const juce::String& text);
    // A preset as the plug-in saves it, with one parameter changed.
    juce::File writeUserPreset (const juce::String& relativePath, const char* id = "INPUT", float value = -10.0f);

    float parameter (const char* id) const;
    juce::String presetPath() const { return processor.presetPathValue.toString(); }

    juce::File dataFolderForTest;
    HalvernL470Processor processor;
    std::vector<MessageBoxRecord> boxes;
};

// The whole content of a file as bytes, for before-and-after comparisons.
juce::MemoryBlock bytesOf (const juce::File& file);
} // namespace halvern::test
