#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"

#include <cmath>

namespace
{
constexpr double defaultSizeRatio = 0.4;
using Window = HalvernAudioProcessorEditor;
constexpr int minimumWidth = 600, minimumHeight = 185, maximumWidth = 2000, maximumHeight = 493;
constexpr double aspectRatio = (double) Window::canvasWidth / (double) Window::canvasHeight;

// At the canvas's aspect the minimum height binds at the small end and the
// maximum width at the large end: the windows run from 750 by 185 to 2000 by 493.
constexpr int smallestWidth = minimumHeight * Window::canvasWidth / Window::canvasHeight;
constexpr int largestWidth = maximumWidth;
static_assert (smallestWidth >= minimumWidth && smallestWidth * Window::canvasHeight / Window::canvasWidth == minimumHeight);
static_assert (largestWidth * Window::canvasHeight / Window::canvasWidth == maximumHeight);

// The ratio as it is stored: the window width over the canvas's. Stored in
// double precision and rounded back, it names the width it was taken from.
double ratioOfWidth (int width) { return (double) width / Window::canvasWidth; }

// A damaged or hand-edited setting must not open a window too small to see or
// too large for the screen, nor one the float-to-int conversion cannot size.
double usableRatio (double stored)
{
    if (! std::isfinite (stored))
        return defaultSizeRatio;
    return juce::jlimit (ratioOfWidth (smallestWidth), ratioOfWidth (largestWidth), stored);
}
} // namespace

HalvernAudioProcessorEditor::HalvernAudioProcessorEditor (HalvernL470Processor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), component (processorToEdit), properties (&processorToEdit.settings)
{
    addAndMakeVisible (component);

    if (auto* limits = getConstrainer())
    {
        limits->setFixedAspectRatio (aspectRatio);
        limits->setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    }

    auto* settings = properties->getCommonSettings (true);
    const double ratio = usableRatio (settings != nullptr ? settings->getDoubleValue ("sizeRatio", defaultSizeRatio)
                                                          : defaultSizeRatio);
    setResizable (true, true);
    // The height as the constrainer gives it for that width, so that a resize
    // through the constrainer leaves the reopened window as it is.
    const int width = juce::roundToInt (ratio * canvasWidth);
    setSize (width, juce::roundToInt (width / aspectRatio));
}

HalvernAudioProcessorEditor::~HalvernAudioProcessorEditor() { properties->saveIfNeeded(); }

void HalvernAudioProcessorEditor::resized()
{
    // A host that ignores the limits still gets its window filled, but the
    // next opening stays within them.
    if (auto* settings = properties->getCommonSettings (true))
    {
        settings->setValue ("sizeRatio", ratioOfWidth (juce::jlimit (smallestWidth, largestWidth, getWidth())));
        properties->saveIfNeeded();
    }
    component.setTransform (juce::AffineTransform::scale ((float) getWidth() / (float) canvasWidth));
    component.setBounds (0, 0, canvasWidth, canvasHeight);
}
