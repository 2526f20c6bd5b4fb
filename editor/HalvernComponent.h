// The whole 3000 by 740 canvas: it builds, places and wires every part of the
// editor (header, footer, knob panel, menu and dialogs), shows the update
// dialog once for a newly found version, and repaints when the mode changes.
#pragma once

#include "HalvernEditor.h"
#include "QVAboutModal.h"
#include "QVFooter.h"
#include "QVHeader.h"
#include "QVMenu.h"
#include "QVUpdateModal.h"
#include "WebPages.h"

#include <juce_audio_processors/juce_audio_processors.h>

class HalvernL470Processor;
class SettingsFile;

class HalvernComponent : public juce::Component,
                         public juce::ActionListener,
                         private juce::AudioProcessorParameter::Listener,
                         public juce::Value::Listener,
                         private juce::AsyncUpdater
{
public:
    explicit HalvernComponent (HalvernL470Processor& processor, BrowserLauncher openPage = launchInDefaultBrowser);
    ~HalvernComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    // A knob's help text.
    void actionListenerCallback (const juce::String& message) override;
    // The update status arrived: shows the update dialog if it is still due.
    void valueChanged (juce::Value& value) override;

    void showMenu();

    HalvernL470Processor& processor;
    QVFooter footer;
    QVHeader header;
    HalvernEditor editor;
    std::unique_ptr<QVMenu> menu;
    std::unique_ptr<QVAboutModal> aboutDialog;
    std::unique_ptr<QVUpdateModal> updateDialog;

private:
    // MODE changed, on any thread: repaints on the message thread.
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void handleAsyncUpdate() override { repaint(); }
    SettingsFile* settingsFile();
    void wireButtons();
    void followUpdateNotification();
    void clearUpdateNotification();

    BrowserLauncher openPage;
    // Heard on the parameter itself: the framework calls a parameter's listeners
    // under the lock that removing one takes, the processor's without it.
    juce::AudioProcessorParameter& mode;

    juce::Value updateStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvernComponent)
};
