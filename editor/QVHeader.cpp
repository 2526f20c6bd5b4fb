/*
 * Lays out the top bar and paints the mode switch, while an invisible button above the drawing
 * takes the clicks. The MODE parameter decides what is drawn, and a click sends its opposite
 * through the processor. The update status shares the processor's value: a change runs resized,
 * which shows or hides the update button and gives it its place. Painting reads the mode button's
 * bounds, so layout has to come first.
 */
#include "QVHeader.h"
#include "EmbeddedFonts.h"
#include "HalvernL470Processor.h"
#include "HostKeys.h"

#include "BinaryData.h"

namespace
{
const juce::Colour barColour { 0xff222222 };
const juce::Colour switchColour { 0xffbcbcbc };
constexpr int updateAvailable = 2;

// Width over height; a picture that failed to decode takes no room.
double aspectRatioOf (const juce::Image& image)
{
    return image.isValid() ? (double) image.getWidth() / image.getHeight() : 0.0;
}

// The framework's default look-and-feel serves every component without one of
// its own: the editor's text and popup menus follow these.
void setModuleDefaults (juce::LookAndFeel& lookAndFeel)
{
    lookAndFeel.setDefaultSansSerifTypeface (interLightTypeface());
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff222222));
    lookAndFeel.setColour (juce::PopupMenu::textColourId, switchColour);
    lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, switchColour);
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff111111));
    lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
}
} // namespace

QVHeader::QVHeader (HalvernL470Processor& processorToUse)
    : updateBadge (juce::ImageCache::getFromMemory (BinaryData::update_badge_png, BinaryData::update_badge_pngSize)),
      font (juce::Font (interMediumTypeface()).withExtraKerningFactor (0.15f)),
      processor (&processorToUse)
{
    // The header has no parent yet and no look-and-feel of its own, so getLookAndFeel returns the
    // framework's shared default.
    setModuleDefaults (getLookAndFeel());

    logo = std::make_unique<QVLogo> ("");
    addAndMakeVisible (*logo);

    modeButton = std::make_unique<QVAdvancedButton>();
    modeButton->setToggleState (vintage(), juce::dontSendNotification);
    // The click follows the mode as it is now, so automation or a preset load
    // in between never makes a click send the value MODE already has.
    modeButton->onClick = [this] {
        const bool toVintage = ! vintage();
        // The button has already flipped itself before onClick runs, so this puts it in line with
        // the mode being sent. Sending a notification here would trigger onClick again.
        modeButton->setToggleState (toVintage, juce::dontSendNotification);
        processor->setMode (toVintage);
        if (auto* parent = getParentComponent())
            parent->repaint();
    };
    addAndMakeVisible (*modeButton);

    updateButton = std::make_unique<juce::ImageButton> ("");
    updateButton->setImages (false, true, true, updateBadge, 0.8f, {}, updateBadge, 0.8f, {}, updateBadge, 0.8f, {},
                             0.0f);
    leaveKeysToHost (*updateButton);
    // Added hidden; resized makes it visible once the status calls for it.
    addChildComponent (*updateButton);

    presetPanel = std::make_unique<QVPresetPanel> (*processor->presetManager);
    addAndMakeVisible (*presetPanel);

    updateStatus.referTo (processor->updateStatusValue);
    updateStatus.addListener (this);
}

QVHeader::~QVHeader() { updateStatus.removeListener (this); }

bool QVHeader::vintage() const { return processor->parameters.getRawParameterValue ("MODE")->load() != 0.0f; }

// The preset bar is centred on the full width, then the logo takes its share from the left and the
// mode button from the right, and the update button follows the logo in what remains. A height of
// 66 gives a side margin of 22 and parts 44 high.
void QVHeader::resized()
{
    const int e = getHeight() / 3;
    int left = e;
    int width = juce::jmax (0, getWidth() - 2 * e);
    const int height = juce::jmax (0, getHeight() - 2 * (e / 2));

    const auto& panelImage = presetPanel->backgroundImage;
    const int panelWidth = (int) (height * (double) panelImage.getWidth() / panelImage.getHeight());
    // Uses width before the logo and the mode button reduce it; placed after them, the bar would
    // drift off centre.
    presetPanel->setBounds (e + width / 2 - panelWidth / 2, e / 2, panelWidth, height);

    const int logoWidth = juce::jmin (width, (int) (height * aspectRatioOf (logo->logoImage) + 4));
    logo->setBounds (left, e / 2 + 2, logoWidth, height + 4);
    left += logoWidth;
    width -= logoWidth;

    const int buttonWidth = juce::jmin (width, (int) (height * 10.711225364181663));
    modeButton->setBounds (left + width - buttonWidth, e / 2, buttonWidth, height);
    width -= buttonWidth;

    const bool showUpdate = (int) updateStatus.getValue() == updateAvailable;
    updateButton->setVisible (showUpdate);
    if (showUpdate)
    {
        const int gap = juce::jmin (width, (int) (e * 0.6666666666666666));
        left += gap;
        width -= gap;
        // The box has 0.6 of the width the badge needs at full height, and the button keeps the
        // picture's proportions, so the badge is drawn smaller.
        const int badgeWidth = juce::jmin (width, (int) (height * aspectRatioOf (updateBadge) * 0.6));
        updateButton->setBounds (left, e / 2 - 2, badgeWidth, height);
    }
}

void QVHeader::paint (juce::Graphics& g)
{
    g.fillAll (barColour);

    const auto button = modeButton->getBounds();
    const int x = button.getX(), y = button.getY(), w = button.getWidth(), h = button.getHeight();
    // Room for the frame between the two names. For a button 471 by 44, c is 92, the left name
    // gets 189, the right one 190, and the middle keeps 92, or 76 after its border.
    const int c = 2 * h + 4;
    const int d = juce::jmin (w, (int) ((w - c) * 0.5));
    const juce::Rectangle<int> leftText (x - 1, y, d, h);
    const int r = w - d;
    const int e2 = juce::jmin (r, r - c);
    const juce::Rectangle<int> rightText (x + w - e2 + 5, y, e2, h);
    const auto middle = juce::Rectangle<int> (x + d, y, r - e2, h).reduced (8);
    const juce::Rectangle<int> frame (middle.getX() + (middle.getWidth() - 55) / 2,
                                      middle.getY() + (middle.getHeight() - 33) / 2, 55, 33);

    g.setFont (font.withHeight (38.0f));
    g.setColour (switchColour);
    g.drawRoundedRectangle (frame.toFloat(), 2.0f, 2.0f);

    const bool isVintage = vintage();
    // The thumb covers 2 to 27 of the 55-pixel frame for vintage and 28 to 53 for modern, so both
    // ends keep a gap of 2.
    g.fillRoundedRectangle (juce::Rectangle<float> ((float) frame.getX() + (isVintage ? 2.0f : 28.0f),
                                                    (float) frame.getY() + 2.0f, 25.0f, 29.0f),
                            2.0f);

    // The active mode's name at full strength first, then the other at half.
    const auto drawName = [&] (bool vintageName) {
        if (vintageName)
            g.drawFittedText ("VINTAGE", leftText, juce::Justification::centredRight, 1, 0.0f);
        else
            g.drawFittedText ("MODERN", rightText, juce::Justification::centredLeft, 1, 0.0f);
    };
    drawName (isVintage);
    // The opacity stays in force for later drawing, so it has to follow the active name.
    g.setOpacity (0.5f);
    drawName (! isVintage);
}
