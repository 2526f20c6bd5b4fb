/*
 * Draws the about picture and the product line on top of what QVModal paints, the picture in a box
 * derived from its own size and the text at a height derived from the dialog's.
 */
#include "QVAboutModal.h"
#include "EmbeddedFonts.h"
#include "EmbeddedImage.h"

#include "BinaryData.h"

QVAboutModal::QVAboutModal() : image (loadEmbeddedImage (BinaryData::about_png, BinaryData::about_pngSize)) {}

const juce::Font& QVAboutModal::productLineFont()
{
    static const auto font = embeddedFontInStyle (juce::Font (interMediumTypeface()), juce::Font::bold, interBoldTypeface());
    return font;
}

juce::String QVAboutModal::productLine()
{
    // Strips each leading Q, V or space rather than a whole word, stopping at the first other
    // character, such as H.
    return juce::String (JucePlugin_Name).trimCharactersAtStart ("QV ") + " v" + JucePlugin_VersionString;
}

void QVAboutModal::paint (juce::Graphics& g)
{
    QVModal::paint (g);
    g.setColour (textColour);

    if (image.isValid())
    {
        const int pictureWidth = image.getWidth() / 8;
        g.drawImage (image,
                     juce::Rectangle<int> ((int) (getWidth() / 2 - pictureWidth * 0.5), 225, pictureWidth,
                                           image.getHeight() / 3)
                         .toFloat(),
                     juce::RectanglePlacement::centred);
    }

    // Works out to 3.5% of the component's height: 1000 pixels give 35.
    g.setFont (productLineFont().withHeight ((float) (getDialogHeight() * 0.035 / 0.65)));
    g.drawText (productLine(), juce::Rectangle<int> (0, 450, getWidth(), 36), juce::Justification::centred, true);
}
