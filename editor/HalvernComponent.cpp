#include "HalvernComponent.h"
#include "HalvernL470Processor.h"

namespace
{
constexpr int modeParameterIndex = 9;
constexpr int headerHeight = 80, footerHeight = 60;
} // namespace

HalvernComponent::HalvernComponent (HalvernL470Processor& processorToUse)
    : processor (processorToUse),
      footer (processor),
      header (processor),
      genericEditor (processor),
      editor (processor, *this)
{
    addAndMakeVisible (genericEditor);
    addAndMakeVisible (editor);
    addAndMakeVisible (footer);
    addAndMakeVisible (header);
    header.toFront (false);
    header.setAlwaysOnTop (true);

    updateStatus.referTo (processor.updateStatusValue);
    updateStatus.addListener (this);
    valueChanged (processor.updateStatusValue);

    processor.addListener (this);
    setSize (1, 1);
}

HalvernComponent::~HalvernComponent()
{
    processor.removeListener (this);
    updateStatus.removeListener (this);
    cancelPendingUpdate();
}

juce::PropertiesFile* HalvernComponent::settingsFile() { return processor.settings.getCommonSettings (true); }

void HalvernComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int headerSize = juce::jmin (h, headerHeight);
    header.setBounds (0, 0, w, headerSize);
    const int rest = h - headerSize;
    const int footerSize = juce::jmin (rest, footerHeight);
    footer.setBounds (0, h - footerSize, w, footerSize);
    editor.setBounds (0, headerSize, w, rest - footerSize);
}

void HalvernComponent::actionListenerCallback (const juce::String& message)
{
    footer.helpLabel->setText (message, juce::dontSendNotification);
}

void HalvernComponent::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    if (parameterIndex != modeParameterIndex)
        return;

    // Host automation arrives on the audio thread: hand the repaint over. The
    // updater's message dies with this component, so a late one is skipped.
    if (juce::MessageManager::existsAndIsCurrentThread())
        repaint();
    else
        triggerAsyncUpdate();
}

void HalvernComponent::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (updateStatus) || ! (bool) value.getValue())
        return;

    if (auto* settings = settingsFile())
    {
        settings->setValue ("notification_menu_show", false);
        settings->setNeedsToBeSaved (true);
    }
}
