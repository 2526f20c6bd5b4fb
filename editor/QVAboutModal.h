// The about dialog: the front panel's picture and the product's name with its version.
#pragma once

#include "QVModal.h"

class QVAboutModal : public QVModal
{
public:
    QVAboutModal();

    void paint (juce::Graphics&) override;
    void resized() override { QVModal::resized(); }

    double getDialogWidth() const override { return getWidth() * 0.25; }
    double getDialogHeight() const override { return getHeight() * 0.65; }
    double getDialogScale() const override { return 0.5; }

    // "Halvern 470 Levelwright v1.0.3": the name without the maker's prefix.
    static juce::String productLine();
    // Bold Inter at the height the font was made with; made once per process.
    static const juce::Font& productLineFont();

    juce::Image image;
};
