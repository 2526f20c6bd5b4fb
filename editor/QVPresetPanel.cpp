/*
 * Arranges the heart, label and arrows and connects them to the presets. An arrow loads a
 * neighbouring preset through the label's manager; a change of the label's text then leads to
 * refreshHeart(), which reads the favourites again and sets the heart to match. A click on the
 * heart runs the other way, from toggle state to stored favourites.
 */
#include "QVPresetPanel.h"

#include "BinaryData.h"

QVPresetPanel::QVPresetPanel (QVPresetManager& processorManager)
    : backgroundImage (juce::ImageCache::getFromMemory (BinaryData::preset_panel_png, BinaryData::preset_panel_pngSize)),
      presetLabel (processorManager),
      presetManager (processorManager)
{
    // The arrows step through the label's copy, which knows whether a
    // favourite was picked last; the heart writes the processor's favourites.
    arrowUp.onClick = [this] {
        auto& manager = presetLabel.presetManager;
        presetLabel.favouritesMode ? manager.loadPreviousFavourite() : manager.loadPreviousPreset();
    };
    arrowDown.onClick = [this] {
        auto& manager = presetLabel.presetManager;
        presetLabel.favouritesMode ? manager.loadNextFavourite() : manager.loadNextPreset();
    };
    favouriteButton.onClick = [this] {
        favouriteButton.getToggleState() ? presetManager.addToFavourites() : presetManager.removeFromFavourites();
    };
    presetLabel.onTextChange = [this] { refreshHeart(); };
    // The callback above covers only later text changes, so the first state is set here.
    refreshHeart();

    addAndMakeVisible (favouriteButton);
    addAndMakeVisible (arrowUp);
    addAndMakeVisible (arrowDown);
    addAndMakeVisible (presetLabel);
}

void QVPresetPanel::refreshHeart()
{
    // Another instance may have changed the favourites since.
    presetManager.loadFavourites();
    // A notification would run onClick and write back the favourites just read.
    favouriteButton.setToggleState (presetManager.isFavourite(), juce::dontSendNotification);
}

void QVPresetPanel::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat());
}

void QVPresetPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // For a height of 64 the column is 84, the margin 14 and the gap 3, which makes the heart 56 x
    // 36.
    const int column = (int) (h * 1.09375 * 1.2);
    const int margin = (int) (h * 0.1875 * 1.2);
    const int gap = (int) (h * 0.046875 * 1.2);

    const int left = juce::jmin (w, column);
    favouriteButton.setBounds (margin, margin, juce::jmax (0, left - 2 * margin), juce::jmax (0, h - 2 * margin));

    // The heart's column takes its width first: at a width of 100 it gets 84 and the arrows the
    // remaining 16.
    const int right = juce::jmin (w - left, column);
    const int arrowsHeight = juce::jmax (0, h - (int) (h * 0.015625));
    const int lowerHeight = arrowsHeight / 2;
    // An odd pixel goes to the upper half: height 64 gives 63, split into 32 and 31. With a gap of
    // 3, the up arrow ends at 29 and the down arrow starts at 35.
    const int lowerTop = arrowsHeight - lowerHeight;
    arrowDown.setBounds (w - right, lowerTop + gap, right, juce::jmax (0, lowerHeight - gap));
    arrowUp.setBounds (w - right, 0, right, juce::jmax (0, lowerTop - gap));

    presetLabel.setBounds (left + margin, 0, juce::jmax (0, w - left - right - 2 * margin), h);
}
