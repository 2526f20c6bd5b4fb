/*
 * Gives each knob what sets it apart: the look-and-feel constructors load its pictures, and the
 * controller constructors name its parameter and help text. Drawing is left to the two strip base
 * classes, binding and clean-up to StripKnob.
 */
#include "KnobControllers.h"
#include "EmbeddedImage.h"

#include "BinaryData.h"

// Pastes the resource name together: HALVERN_PICTURE (knob_mix_modern) passes
// BinaryData::knob_mix_modern_png and BinaryData::knob_mix_modern_pngSize to the loader.
#define HALVERN_PICTURE(name) loadEmbeddedImage (BinaryData::name##_png, BinaryData::name##_pngSize)

namespace
{
// The parameter's name as the knob shows it in the footer.
juce::String nameOf (juce::AudioProcessorValueTreeState& state, const char* parameterId)
{
    // An unknown ID gives an empty text instead of a crash. The 20 is the greatest length asked of
    // the name.
    auto* parameter = state.getParameter (parameterId);
    return parameter != nullptr ? parameter->getName (20) : juce::String();
}
} // namespace

// The pictures go in the order vintage strip, modern strip, vintage mask, modern mask. An empty
// pair of braces is a null image, meaning that the finish has no mask.
HPFKnobLookAndFeel::HPFKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_hpf_vintage), HALVERN_PICTURE (knob_hpf_modern), {}, {} })
{
}

InputKnobLookAndFeel::InputKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_input_vintage), HALVERN_PICTURE (knob_input_modern),
                                HALVERN_PICTURE (mask_input_vintage), HALVERN_PICTURE (mask_input_modern) })
{
}

// Entry n of a row table is the strip row for switch position n. In the modern strip the last two
// rows are swapped: position 1 shows row 2 and position 2 shows row 1.
MeterKnobLookAndFeel::MeterKnobLookAndFeel()
    : SwitchStripLookAndFeel (HALVERN_PICTURE (switch_meter_vintage), { 0, 1, 2 },
                              HALVERN_PICTURE (switch_meter_modern), { 0, 2, 1 })
{
}

MixKnobLookAndFeel::MixKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_mix_vintage), HALVERN_PICTURE (knob_mix_modern), {}, {} })
{
}

// Only the modern finish has a mask; the empty third entry keeps it in the fourth place, where the
// modern mask belongs.
OutputKnobLookAndFeel::OutputKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_output_vintage), HALVERN_PICTURE (knob_output_modern), {},
                                HALVERN_PICTURE (mask_output_modern) })
{
}

// The vintage strip runs the other way up: position 0 shows row 2 and position 2 shows row 0. The
// modern rows follow the positions directly.
PadKnobLookAndFeel::PadKnobLookAndFeel()
    : SwitchStripLookAndFeel (HALVERN_PICTURE (switch_pad_vintage), { 2, 1, 0 },
                              HALVERN_PICTURE (switch_pad_modern), { 0, 1, 2 })
{
}

ReleaseKnobLookAndFeel::ReleaseKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_release_vintage), HALVERN_PICTURE (knob_release_modern),
                                HALVERN_PICTURE (mask_release_vintage), HALVERN_PICTURE (mask_release_modern) })
{
}

SlopeKnobLookAndFeel::SlopeKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_slope_vintage), HALVERN_PICTURE (knob_slope_modern),
                                HALVERN_PICTURE (mask_slope_vintage), HALVERN_PICTURE (mask_slope_modern) })
{
}

OutTrimKnobLookAndFeel::OutTrimKnobLookAndFeel()
    : RotaryStripLookAndFeel ({ HALVERN_PICTURE (knob_outtrim_vintage), HALVERN_PICTURE (knob_outtrim_modern), {}, {} })
{
}

// The ID alone selects the parameter; the help text describes stereo mismatch although the ID
// reads HPF.
HPFController::HPFController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "HPF", "Stereo Mismatching: Progressively unlinks and unpairs the units.")
{
}

// The help text is the parameter's own name, so renaming the parameter changes the footer too.
InputController::InputController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "INPUT", nameOf (state, "INPUT"))
{
}

MeterController::MeterController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "METER", "Meter: VU metering control.")
{
}

MixController::MixController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "MIX", "Mix: Blend between the original and processed signal.")
{
}

OutputController::OutputController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "OUTPUT", nameOf (state, "OUTPUT"))
{
}

PadController::PadController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "PAD", "In-Pad: Input attenuation pad.")
{
}

ReleaseController::ReleaseController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "RELEASE", "Release: Release time of the compressor.")
{
}

SlopeController::SlopeController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "SLOPE", "Slope: Ratio control from 100:1 to 1.1:1.")
{
}

// A fixed text, unlike those of INPUT and OUTPUT: renaming the parameter does not change it.
OutTrimController::OutTrimController (juce::AudioProcessorValueTreeState& state, juce::ActionListener& listener)
    : StripKnob (state, listener, "OUTTRIM", "Output Trim")
{
}
