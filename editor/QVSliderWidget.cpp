/*
 * Reports the pointer's entering and leaving to one listener, as the help text and then an empty
 * message, and adjusts how dragging feels.
 */
#include "QVSliderWidget.h"

QVSliderWidget::QVSliderWidget (juce::ActionListener& listener, juce::Slider::SliderStyle style,
                                juce::Slider::TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition), actionListener (listener)
{
    // A slower drag than the framework's 250 units for a full sweep.
    setMouseDragSensitivity (625);
    // A drag changes the value from where it stands instead of jumping to the clicked position.
    setSliderSnapsToMousePosition (false);
    onDragStart = [this] { setMouseCursor (juce::MouseCursor::NoCursor); };
    onDragEnd = [this] { setMouseCursor (juce::MouseCursor::NormalCursor); };
    // Held by reference, the listener must outlive the slider.
    addActionListener (&actionListener);
}

QVSliderWidget::~QVSliderWidget() { removeActionListener (&actionListener); }

void QVSliderWidget::mouseEnter (const juce::MouseEvent&) { sendActionMessage (getHelpText()); }

void QVSliderWidget::mouseExit (const juce::MouseEvent&) { sendActionMessage (""); }
