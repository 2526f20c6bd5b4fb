/*
 * Carries values both ways between a parameter and its slider without letting them circle. A
 * parameter change reaches showStoredValue(), which moves the slider under a flag;
 * sliderValueChanged() sees the flag and sends nothing back. A move by the user finds the flag
 * clear and goes to the parameter, inside the gesture that the drag callbacks open and close.
 */
#include "KnobAttachment.h"

namespace
{
// The parameter's range for the slider, converted in the parameter's single
// precision, so that the knob's proportion is the parameter's normalised value.
juce::NormalisableRange<double> sliderRangeOf (const juce::RangedAudioParameter& parameter)
{
    const auto range = parameter.getNormalisableRange();
    juce::NormalisableRange<double> sliderRange {
        (double) range.start, (double) range.end,
        [range] (double, double, double proportion) { return (double) range.convertFrom0to1 ((float) proportion); },
        [range] (double, double, double value) { return (double) range.convertTo0to1 ((float) value); },
        [range] (double, double, double value) { return (double) range.snapToLegalValue ((float) value); }
    };
    // The conversion functions above do the arithmetic; these fields are copied for code that
    // reads them directly, as the slider does with the interval.
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    return sliderRange;
}
} // namespace

KnobAttachment::KnobAttachment (juce::RangedAudioParameter& parameterToShow, juce::Slider& knob,
                                juce::UndoManager* undoManager)
    : parameter (parameterToShow),
      slider (knob),
      // The value the parameter was sent is not what it holds when it refused it.
      attachment (parameter, [this] (float) { showStoredValue(); }, undoManager)
{
    slider.valueFromTextFunction = [this] (const juce::String& text)
    { return (double) parameter.convertFrom0to1 (parameter.getValueForText (text)); };
    slider.textFromValueFunction = [this] (double value)
    { return parameter.getText (parameter.convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeOf (parameter));

    // The range must be set by now, or the slider would clip the value to its default range.
    attachment.sendInitialUpdate();
    // Setting a value equal to the slider's present one triggers no callback, so the hook is
    // called once by hand.
    slider.valueChanged();
    // Added last, so that nothing in the set-up is sent back to the parameter as a user's move.
    slider.addListener (this);
}

KnobAttachment::~KnobAttachment() { slider.removeListener (this); }

void KnobAttachment::showStoredValue()
{
    // The notification below must be synchronous: an asynchronous one would arrive after the flag
    // is restored and be taken for a user's move.
    const juce::ScopedValueSetter<bool> showing (showingStoredValue, true);
    slider.setValue (parameter.convertFrom0to1 (parameter.getValue()), juce::sendNotificationSync);
}

void KnobAttachment::sliderValueChanged (juce::Slider*)
{
    if (! showingStoredValue)
        attachment.setValueAsPartOfGesture ((float) slider.getValue());
}
