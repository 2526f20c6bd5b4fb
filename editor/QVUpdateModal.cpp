/*
 * Adds the version message and the download button to the base dialog. The latest version is asked
 * for again at each paint, not stored. Hiding the dialog, by its close button or otherwise, runs
 * the dismissal callback through visibilityChanged().
 */
#include "QVUpdateModal.h"
#include "EmbeddedFonts.h"

QVUpdateModal::QVUpdateModal (std::function<juce::String()> latestVersionToShow,
                              std::function<void()> dismissNotificationWhenHidden, BrowserLauncher openPage)
    : latestVersion (std::move (latestVersionToShow)),
      dismissNotification (std::move (dismissNotificationWhenHidden)),
      font (juce::Font (interMediumTypeface()).withHeight (36.0f))
{
    createTextButton (updateButton, "Update Now", lightButton);
    // The dialog stays open: the user may come back after the download.
    updateButton->onClick = [openPage = std::move (openPage)] { openPage (webaddresses::downloadPage()); };
}

void QVUpdateModal::visibilityChanged()
{
    // Showing the dialog lands here too and must not count as a dismissal.
    if (! isVisible())
        dismissNotification();
}

juce::String QVUpdateModal::message() const
{
    return "An update is available!\n\nLatest version: " + latestVersion() + "\nYour version: "
           + JucePlugin_VersionString;
}

void QVUpdateModal::paint (juce::Graphics& g)
{
    // The base goes first, since its backdrop and box would cover the text.
    QVModal::paint (g);
    g.setColour (textColour);
    g.setFont (font);
    g.drawMultiLineText (message(), 0, (int) (getHeight() * 0.45), getWidth(), juce::Justification::centred, 0.0f);
}

void QVUpdateModal::resized()
{
    QVModal::resized();
    const int gap = (int) (getDialogWidth() * 0.02);
    const int buttonWidth = (int) (getDialogWidth() * 0.65 * 0.75);
    const int buttonHeight = (int) (getDialogHeight() * 0.1);
    // With a 1000 x 800 canvas the dialog is 250 x 520, so the button is 121 x 52 at x = 500 - 60
    // = 440 and y = 78 + 393.75 + 5, cut to 476.
    updateButton->setBounds (getWidth() / 2 - buttonWidth / 2, (int) (buttonHeight * 1.5 + 393.75 + gap), buttonWidth,
                             buttonHeight);
}
