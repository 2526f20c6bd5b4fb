// The update dialog: tells that an update is available, shows the latest and
// the running version, and opens the maker's download page.
#pragma once

#include "QVModal.h"
#include "WebPages.h"

class QVUpdateModal : public QVModal
{
public:
    // latestVersion reads the update check's answer (empty before one arrives);
    // dismissNotification is called each time the dialog is hidden, so that it
    // is not shown again for the same version.
    QVUpdateModal (std::function<juce::String()> latestVersion, std::function<void()> dismissNotification,
                   BrowserLauncher openPage = launchInDefaultBrowser);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    double getDialogWidth() const override { return getWidth() * 0.25; }
    double getDialogHeight() const override { return getHeight() * 0.65; }
    double getDialogScale() const override { return 0.5; }

    juce::String message() const;

    std::unique_ptr<juce::TextButton> updateButton;

private:
    std::function<juce::String()> latestVersion;
    std::function<void()> dismissNotification;
    juce::Font font;
};
