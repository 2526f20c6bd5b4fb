/*
 * Paints the label's text itself, moved left as scrollProgress runs from 0 to 1. paint() also
 * records whether the text overflows, and the mouse handlers rely on that result from the last
 * paint. Entering starts the timer after a delay; leaving puts the text back at its start.
 */
#include "QVScrollableLabel.h"

#include <cmath>

QVScrollableLabel::QVScrollableLabel() : juce::Label ({}, {}) {}

void QVScrollableLabel::mouseEnter (const juce::MouseEvent&)
{
    if (! textOverflows)
        return;

    // The label may be gone (editor closed) before the delay runs out.
    juce::Component::SafePointer<QVScrollableLabel> label (this);
    juce::Timer::callAfterDelay (scrollDelayMs, [label] {
        if (label != nullptr)
            label->startTimer (scrollIntervalMs);
    });
}

void QVScrollableLabel::mouseExit (const juce::MouseEvent&)
{
    if (! textOverflows)
        return;

    scrollProgress = 0.0f;
    repaint();
}

void QVScrollableLabel::timerCallback()
{
    // Also ends a timer whose delay ran out after the mouse had left. A full scroll takes about 50
    // ticks, roughly two seconds, and then rests at the text's end.
    if (! isMouseOver (false) || scrollProgress >= 1.0f)
    {
        stopTimer();
        return;
    }

    scrollProgress += scrollStep;
    repaint();
}

void QVScrollableLabel::paint (juce::Graphics& g)
{
    const auto textArea = getBorderSize().subtractedFrom (getLocalBounds());
    const auto labelFont = getFont();
    // Rounded up so that the scrolling area is never a fraction too narrow for the text.
    const int textWidth = (int) std::ceil (labelFont.getStringWidthFloat (getText()));
    textOverflows = textWidth > textArea.getWidth();

    auto drawArea = textArea;
    if (textOverflows && scrollProgress > 0.0f)
    {
        // Text 300 wide in a 200 wide area is shifted by 50 at progress 0.5 and by 100 at 1, where
        // its end meets the right edge.
        const int shift = (int) ((float) (textWidth - textArea.getWidth()) * scrollProgress);
        drawArea = { textArea.getX() - shift, textArea.getY(), textWidth, textArea.getHeight() };
    }

    g.setColour (findColour (backgroundColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);

    g.setColour (findColour (textColourId));
    g.setFont (labelFont);
    g.drawFittedText (getText(), drawArea, getJustificationType(), 1, 1.0f);
}
