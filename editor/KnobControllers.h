// The nine knobs of the front panel, each bound to its parameter and drawn
// from its own film strips.
#pragma once

#include "FilmStripLookAndFeel.h"
#include "KnobAttachment.h"
#include "QVSliderWidget.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What every knob does with its look-and-feel, its parameter and its help text.
template <typename LookAndFeel>
class StripKnob : public QVSliderWidget
{
public:
    using SliderLookAndFeel = LookAndFeel;

    StripKnob (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener, const char* parameterId,
               const juce::String& helpText)
        : QVSliderWidget (listener, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
    {
        // The look-and-feel is a member, so it does not exist yet while the slider base class is
        // being constructed; it can only be set here. The slider does not own it.
        setLookAndFeel (&sliderLookAndFeel);
        // An ID the state does not know leaves the knob drawn but bound to nothing.
        if (auto* parameter = state.getParameter (parameterId))
            attachment = std::make_unique<KnobAttachment> (*parameter, *this, state.undoManager);
        setHelpText (helpText);
    }

    // Members die before the slider base class, so the slider has to let go of both of them here,
    // while it is still whole.
    ~StripKnob() override
    {
        // The framework requires that no component still uses a look-and-feel when that is
        // destroyed.
        setLookAndFeel (nullptr);
        // The attachment's destructor takes its listener off this slider.
        attachment.reset();
    }

    // Held by value, so each knob has its own pictures and finish flag. Public because the panel
    // writes modeFlag into it.
    LookAndFeel sliderLookAndFeel;
    // Null when the parameter ID was not found.
    std::unique_ptr<KnobAttachment> attachment;
};

// Each knob has its own type because StripKnob default-constructs its look-and-feel, so the
// pictures must be chosen inside the constructor.
struct HPFKnobLookAndFeel : RotaryStripLookAndFeel { HPFKnobLookAndFeel(); };
struct InputKnobLookAndFeel : RotaryStripLookAndFeel { InputKnobLookAndFeel(); };
// Draws one of three switch cells, as the pad's does; the other seven pick from 100 frames.
struct MeterKnobLookAndFeel : SwitchStripLookAndFeel { MeterKnobLookAndFeel(); };
struct MixKnobLookAndFeel : RotaryStripLookAndFeel { MixKnobLookAndFeel(); };
struct OutputKnobLookAndFeel : RotaryStripLookAndFeel { OutputKnobLookAndFeel(); };
struct PadKnobLookAndFeel : SwitchStripLookAndFeel { PadKnobLookAndFeel(); };
struct ReleaseKnobLookAndFeel : RotaryStripLookAndFeel { ReleaseKnobLookAndFeel(); };
struct SlopeKnobLookAndFeel : RotaryStripLookAndFeel { SlopeKnobLookAndFeel(); };
struct OutTrimKnobLookAndFeel : RotaryStripLookAndFeel { OutTrimKnobLookAndFeel(); };

// The controllers add only a constructor to StripKnob. This one's drag-end callback is set by the
// panel.
class HPFController : public StripKnob<HPFKnobLookAndFeel>
{
public:
    HPFController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class InputController : public StripKnob<InputKnobLookAndFeel>
{
public:
    InputController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class MeterController : public StripKnob<MeterKnobLookAndFeel>
{
public:
    MeterController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class MixController : public StripKnob<MixKnobLookAndFeel>
{
public:
    MixController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class OutputController : public StripKnob<OutputKnobLookAndFeel>
{
public:
    OutputController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class PadController : public StripKnob<PadKnobLookAndFeel>
{
public:
    PadController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class ReleaseController : public StripKnob<ReleaseKnobLookAndFeel>
{
public:
    ReleaseController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

class SlopeController : public StripKnob<SlopeKnobLookAndFeel>
{
public:
    SlopeController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};

// A further knob also needs an entry in the panel's parts(), a placement at the same index, and a
// line in pushModeFlag().
class OutTrimController : public StripKnob<OutTrimKnobLookAndFeel>
{
public:
    OutTrimController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener);
};
