/*
 * Draws the frame that the dialogs share and styles the controls inside them. A derived class
 * supplies width, height and scale through virtual getters; box() turns them into a centred
 * rectangle and a scale length, and both paint() and resized() start from it, which keeps the
 * close button aligned with the drawn box. Colours set on a button by createTextButton() come back
 * in drawButtonBackground(), since the dialog is the look-and-feel of its own buttons.
 */
#include "QVModal.h"
#include "EmbeddedFonts.h"
#include "EmbeddedImage.h"
#include "HostKeys.h"

#include "BinaryData.h"

namespace
{
const juce::Colour backdropColour { 0x66000000 };
constexpr float buttonFontHeight = 27.692308f;
} // namespace

QVModal::QVModal() : logo (loadEmbeddedImage (BinaryData::dialog_logo_png, BinaryData::dialog_logo_pngSize))
{
    // Component and LookAndFeel both have a setColour, so the call must be qualified; these
    // colours belong in the look-and-feel's table.
    juce::LookAndFeel::setColour (juce::PopupMenu::backgroundColourId, popupColour);
    juce::LookAndFeel::setColour (juce::PopupMenu::textColourId, textColour);
    juce::LookAndFeel::setColour (juce::PopupMenu::highlightedBackgroundColourId, popupColour.brighter (0.1f));
    juce::LookAndFeel::setColour (juce::PopupMenu::highlightedTextColourId, textColour);

    // Without a parent this is still the framework's default look-and-feel, so
    // from now on every text of the editor that names no typeface is drawn in
    // Inter Medium; the header set Inter Light before the dialogs were built.
    getLookAndFeel().setDefaultSansSerifTypeface (interMediumTypeface());
    setLookAndFeel (this);

    shadow = std::make_unique<juce::DropShadowEffect>();
    shadow->setShadowProperties (juce::DropShadow (juce::Colour (0x90000000), 4, {}));
    // The component keeps only a raw pointer to the effect, so the shadow member has to own it for
    // as long as the dialog can be painted.
    setComponentEffect (shadow.get());
    repaint();

    const auto closeIcon = loadEmbeddedImage (BinaryData::close_png, BinaryData::close_pngSize);
    closeButton = std::make_unique<juce::ImageButton> ("");
    // The icon is scaled to the bounds set in resized(), proportions kept, and looks the same in
    // all three mouse states. The alpha threshold of 0 makes its transparent pixels clickable too.
    closeButton->setImages (false, true, true, closeIcon, 1.0f, {}, closeIcon, 1.0f, {}, closeIcon, 1.0f, {}, 0.0f);
    closeButton->onClick = [this] { setVisible (false); };
    leaveKeysToHost (*closeButton);
    addAndMakeVisible (*closeButton);
}

// Component refers to the look-and-feel that is part of this same object, so the link must be cut
// before the base classes are destroyed.
QVModal::~QVModal() { setLookAndFeel (nullptr); }

QVModal::Box QVModal::box() const
{
    const int w = getWidth(), h = getHeight();
    // Sizes are cut to whole pixels before centring. A 1000 x 800 canvas with a 250 x 520 dialog
    // and scale 0.5 gives a box at (375, 140) and a scale length of 0.5 * 1000 * 0.03 = 15.
    const int boxWidth = (int) getDialogWidth(), boxHeight = (int) getDialogHeight();
    return { getDialogScale() * juce::jmax (w, h) * 0.03,
             { (w - boxWidth) / 2, (h - boxHeight) / 2, boxWidth, boxHeight } };
}

void QVModal::paint (juce::Graphics& g)
{
    g.fillAll (backdropColour);
    const auto [s, area] = box();
    g.setColour (boxColour.withAlpha ((juce::uint8) 0xcc));
    g.fillRoundedRectangle (area.toFloat(), (float) s);
    // Drawn through the box colour's opacity, as the framework draws images.
    g.drawImage (logo, juce::Rectangle<int> (0, (int) (area.getY() + s), getWidth(), (int) (s * 1.5)).toFloat(),
                 juce::RectanglePlacement::centred);
}

void QVModal::resized()
{
    const auto [s, area] = box();
    // Leaves one scale length free above and to the right: for length 15, right edge 625 and top
    // 140, the button is 15 square at (595, 155).
    closeButton->setBounds ((int) (area.getRight() - s - s), (int) (area.getY() + s), (int) s, (int) s);
}

// The button's height is ignored here, so captions keep their size when the dialog is resized.
juce::Font QVModal::getTextButtonFont (juce::TextButton&, int) { return juce::Font (buttonFontHeight); }
juce::Font QVModal::getPopupMenuFont() { return juce::Font (buttonFontHeight); }
juce::Font QVModal::getComboBoxFont (juce::ComboBox&) { return juce::Font (buttonFontHeight); }

void QVModal::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                    bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto cornerSize = (float) (getDialogWidth() * 0.0125);
    const juce::Rectangle<float> bounds (0.5f, 0.5f, (float) juce::jmax (button.getWidth() - 1, 0),
                                         (float) juce::jmax (button.getHeight() - 1, 0));

    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    // A pressed button is usually highlighted as well; the pressed contrast wins.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        base = base.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    g.setColour (base);
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    // The 4 pixel stroke is centred on its path, so pulling the path in by 1.1 leaves 0.9 instead
    // of 2 pixels outside the bounds.
    g.drawRoundedRectangle (bounds.reduced (1.1f), cornerSize, 4.0f);
}

QVModal::ButtonScheme QVModal::schemeOf (int style) const
{
    const auto accent = accentColour.darker (0.5f);
    switch (style)
    {
        case lightButton: return { textColour, textColour.darker (0.5f), boxColour, boxColour };
        case accentButton: return { accent, accent, boxColour, boxColour };
        // Also catches style numbers outside the enum. The fill is transparent until the button is
        // toggled on.
        default: return { clearColour, textColour, textColour, textColour.withAlpha ((juce::uint8) 0xb2) };
    }
}

// Assigning the new button deletes the old one along with its callbacks and bounds, so callers set
// onClick after this call.
void QVModal::createTextButton (std::unique_ptr<juce::TextButton>& button, const juce::String& text, int style)
{
    button = std::make_unique<juce::TextButton> ("");
    button->setButtonText (text);

    const auto scheme = schemeOf (style);
    button->setColour (juce::TextButton::buttonColourId, scheme.off);
    button->setColour (juce::TextButton::buttonOnColourId, scheme.on);
    button->setColour (juce::TextButton::textColourOffId, scheme.text);
    button->setColour (juce::TextButton::textColourOnId, scheme.text);
    // TextButton has no outline colour of its own; drawButtonBackground() looks it up under the
    // combo box's id.
    button->setColour (juce::ComboBox::outlineColourId, scheme.outline);

    button->setLookAndFeel (this);
    leaveKeysToHost (*button);
    button->setAlwaysOnTop (true);
    addAndMakeVisible (*button);
    button->toFront (false);
}
