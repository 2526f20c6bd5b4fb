// The header's preset bar: the favourite heart, the preset label with its
// menu, and the arrows that step to the previous and the next preset.
#pragma once

#include "ArrowDown.h"
#include "ArrowUp.h"
#include "FavouriteButton.h"
#include "PresetLabel.h"

class QVPresetPanel : public juce::Component
{
public:
    explicit QVPresetPanel (QVPresetManager& processorManager);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Image backgroundImage;
    ArrowUp arrowUp;
    ArrowDown arrowDown;
    FavouriteButton favouriteButton;
    PresetLabel presetLabel;
    QVPresetManager& presetManager;

private:
    void refreshHeart();
};
