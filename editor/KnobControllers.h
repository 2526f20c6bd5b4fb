// The nine knobs of the front panel, each bound to its parameter and drawn
// from its own film strips.
#pragma once

#include "FilmStripLookAndFeel.h"
#include "QVSliderWidget.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What every knob does with its look-and-feel, its parameter and its help text.
template <typename LookAndFeel>
class StripKnob : public QVSliderWidget
{
public:
    StripKnob (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener, const char* parameterId,
               const juce::String& helpText)
        : QVSliderWidget (listener, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
    {
        setLookAndFeel (&sliderLookAndFeel);
        if (auto* parameter = state.getParameter (parameterId))
            attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, *this, state.undoManager);
        setHelpText (helpText);
    }

    ~StripKnob() override
    {
        setLookAndFeel (nullptr);
        attachment.reset();
    }

    LookAndFeel sliderLookAndFeel;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
};

struct HPFKnobLookAndFeel : RotaryStripLookAndFeel { HPFKnobLookAndFeel(); };
struct InputKnobLookAndFeel : RotaryStripLookAndFeel { InputKnobLookAndFeel(); };
struct MeterKnobLookAndFeel : SwitchStripLookAndFeel { MeterKnobLookAndFeel(); };
struct MixKnobLookAndFeel : RotaryStripLookAndFeel { MixKnobLookAndFeel(); };
struct OutputKnobLookAndFeel : RotaryStripLookAndFeel { OutputKnobLookAndFeel(); };
struct PadKnobLookAndFeel : SwitchStripLookAndFeel { PadKnobLookAndFeel(); };
struct ReleaseKnobLookAndFeel : RotaryStripLookAndFeel { ReleaseKnobLookAndFeel(); };
struct SlopeKnobLookAndFeel : RotaryStripLookAndFeel { SlopeKnobLookAndFeel(); };
struct OutTrimKnobLookAndFeel : RotaryStripLookAndFeel { OutTrimKnobLookAndFeel(); };

#define HALVERN_KNOB_CONTROLLER(Name, LookAndFeelType)                                   \
    class Name : public StripKnob<LookAndFeelType>                                         \
    {                                                                                      \
    public:                                                                                \
        using SliderLookAndFeel = LookAndFeelType;                                         \
        Name (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener); \
    };

HALVERN_KNOB_CONTROLLER (HPFController, HPFKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (InputController, InputKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (MeterController, MeterKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (MixController, MixKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (OutputController, OutputKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (PadController, PadKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (ReleaseController, ReleaseKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (SlopeController, SlopeKnobLookAndFeel)
HALVERN_KNOB_CONTROLLER (OutTrimController, OutTrimKnobLookAndFeel)

#undef HALVERN_KNOB_CONTROLLER
