/*
 * Lays out a bar with help text on the left and the emblem on the right, both inside fixed insets.
 * The constructor creates the two children, and resized sizes the emblem first so that the text
 * gets the width left over.
 */
#include "QVFooter.h"
#include "EmbeddedFonts.h"

#include "BinaryData.h"

namespace
{
const juce::Colour barColour { 0xff222222 };
const juce::Colour textColour { 0xfffaf3e3 };
constexpr float kerning = 0.15f;
constexpr int sideInset = 24, topInset = 2;
} // namespace

QVFooter::QVFooter (HalvernL470Processor& processorToUse) : processor (&processorToUse)
{
    font = juce::Font (interMediumTypeface()).withHeight (38.0f);

    emblemView = std::make_unique<juce::ImageComponent> ("");
    emblem = juce::ImageCache::getFromMemory (BinaryData::emblem_png, BinaryData::emblem_pngSize);
    emblemView->setImage (emblem, juce::RectanglePlacement::centred);
    emblemView->setAlpha (0.8f);
    addAndMakeVisible (*emblemView);

    helpLabel = std::make_unique<juce::Label> ("", "");
    helpLabel->setColour (juce::Label::textColourId, textColour);
    helpLabel->setJustificationType (juce::Justification::centredLeft);
    helpLabel->setFont (font.withExtraKerningFactor (kerning));
    // A scale of 1 keeps the label from squeezing long help text horizontally.
    helpLabel->setMinimumHorizontalScale (1.0f);
    helpLabel->setText ("", juce::dontSendNotification);
    addAndMakeVisible (*helpLabel);
}

void QVFooter::paint (juce::Graphics& g) { g.fillAll (barColour); }

void QVFooter::resized()
{
    const int width = juce::jmax (0, getWidth() - 2 * sideInset);
    const int height = juce::jmax (0, getHeight() - 2 * topInset);
    // The emblem's box is twice the picture's width at full height, so the
    // emblem sits centred with room on both sides.
    const int emblemWidth = juce::jmin (width, (int) (2 * height * emblem.getWidth() / juce::jmax (1, emblem.getHeight())));
    // In a bar 1000 by 40 a square emblem gets a box 72 wide at x = 24 + 952 - 72 = 904, ending at
    // the right inset.
    emblemView->setBounds (sideInset + width - emblemWidth, topInset, emblemWidth, height);

    // A bar 66 pixels high gives 38, the font's starting height.
    helpLabel->setFont (font.withExtraKerningFactor (kerning).withHeight ((float) getHeight() * 0.57575756f));
    helpLabel->setBounds (sideInset, topInset, width - emblemWidth, height);
}
