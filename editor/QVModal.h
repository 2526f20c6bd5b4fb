// The base of the editor's dialogs: a child covering the whole canvas that dims
// it and draws a rounded box in the middle, with the product's word mark at its
// top and a close button in its top-right corner. It is its own look-and-feel,
// so that buttons inside a dialog are drawn in the dialog's style.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVModal : public juce::Component, public juce::LookAndFeel_V4
{
public:
    QVModal();
    ~QVModal() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    // The box's size and the factor of its scale length, from the dialog's own size.
    virtual double getDialogWidth() const = 0;
    virtual double getDialogHeight() const = 0;
    virtual double getDialogScale() const = 0;

    enum ButtonStyle
    {
        lightButton = 1,
        accentButton = 2,
        outlineButton
    };
    // Replaces `button` by a new button in the style, in front of the dialog.
    void createTextButton (std::unique_ptr<juce::TextButton>& button, const juce::String& text, int style);

    const juce::Colour textColour { 0xfffaf3e3 };
    const juce::Colour boxColour { 0xff222222 };
    const juce::Colour popupColour { 0xff222222 };
    const juce::Colour accentColour { 0xffff8677 };
    const juce::Colour clearColour { juce::Colours::transparentBlack };

    std::unique_ptr<juce::ImageButton> closeButton;
    std::unique_ptr<juce::DropShadowEffect> shadow;
    juce::Image logo;

protected:
    // Where the box lies, and its scale length: the corner radius, the close
    // button's side and inset, and the word mark's strip follow it.
    struct Box
    {
        double scale;
        juce::Rectangle<int> area;
    };
    Box box() const;

private:
    struct ButtonScheme
    {
        juce::Colour off, on, text, outline;
    };
    ButtonScheme schemeOf (int style) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVModal)
};
