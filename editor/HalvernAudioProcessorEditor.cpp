#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"

namespace
{
constexpr double defaultSizeRatio = 0.4;
} // namespace

HalvernAudioProcessorEditor::HalvernAudioProcessorEditor (HalvernL470Processor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), component (processorToEdit), properties (&processorToEdit.settings)
{
    addAndMakeVisible (component);

    if (auto* limits = getConstrainer())
    {
        limits->setFixedAspectRatio ((double) canvasWidth / (double) canvasHeight);
        limits->setSizeLimits (600, 185, 2000, 493);
    }

    auto* settings = properties->getCommonSettings (true);
    const double ratio = settings != nullptr ? settings->getDoubleValue ("sizeRatio", defaultSizeRatio)
                                             : defaultSizeRatio;
    setResizable (true, true);
    setSize ((int) (ratio * canvasWidth), (int) (ratio * canvasHeight));
}

HalvernAudioProcessorEditor::~HalvernAudioProcessorEditor() { properties->saveIfNeeded(); }

void HalvernAudioProcessorEditor::resized()
{
    const float ratio = (float) getWidth() / (float) canvasWidth;
    if (auto* settings = properties->getCommonSettings (true))
    {
        settings->setValue ("sizeRatio", (double) ratio);
        properties->saveIfNeeded();
    }
    component.setTransform (juce::AffineTransform::scale (ratio));
    component.setBounds (0, 0, canvasWidth, canvasHeight);
}
