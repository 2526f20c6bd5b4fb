// The header's preset bar on a processor whose data folder starts empty for
// every test: no user presets, no favourites, no files saved elsewhere.
#pragma once

#include "HalvernL470Processor.h"
#include "QVPresetPanel.h"

#include <gtest/gtest.h>

namespace halvern::test
{
class PresetBarTest : public testing::Test
{
public:
    static juce::File userFolder();
    static juce::File favouritesFile();

protected:
    PresetBarTest();
    ~PresetBarTest() override;

    // A preset file as the plug-in saves it, with INPUT at `input`.
    juce::File writeUserPreset (const juce::String& relativePath, float input = -10.0f);

    // Marks "Jedi Master" and a user preset "Mine" as favourites, in that
    // order, leaving "Mine" loaded; returns its file.
    juce::File favourJediMasterAndMine();

    PresetLabel& label() { return panel->presetLabel; }
    juce::String shownText() { return label().getText(); }
    void setParameter (const char* id, float value);

    std::unique_ptr<HalvernL470Processor> processor;
    std::unique_ptr<QVPresetPanel> panel;
    std::vector<juce::String> messageBoxes; // the label's own, as "title: message"
};
} // namespace halvern::test
