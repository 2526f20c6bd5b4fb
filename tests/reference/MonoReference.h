// Reference model of the mono compressor-limiter, written straight from the
// design arithmetic in plain C++ (no JUCE, no Faust). The unit tests run it
// side by side with the generated mono model and compare samples and meter
// cells. Everything is double precision, evaluated in the order the design
// arithmetic is written. The building blocks and stages live in
// GainStageParts.h, shared with StereoReference.
#pragma once

#include "GainStageParts.h"

namespace reference
{

class MonoReference
{
public:
    // One cell per control of the mono model, initialised to the defaults.
    using Controls = parts::GainStageControls;

    Controls controls;

    // Output cells ("THRESHOLD", "METERBAR", "OVERLOAD"); each holds the value
    // of the last computed sample.
    double threshold = 0.0;
    double meterBar = 0.0;
    double overload = 0.0;

    // Rate constants, controls back to defaults, state cleared.
    void init(int sampleRate);
    // Recomputes the rate constants only; state, controls and cells are kept.
    void instanceConstants(int sampleRate);
    // Zeroes the signal state only; controls, cells and constants are kept.
    void instanceClear();
    // Processes count samples of in into out (separate arrays).
    void compute(int count, const double* in, double* out);

    // The int rate last given to instanceConstants, unclamped.
    int getSampleRate() const { return sampleRate; }

    // ---- building blocks (defined in GainStageParts.h) -----------------------

    using Smoother = parts::Smoother;
    template <typename T>
    using PeakHolder = parts::PeakHolder<T>;
    using SwitchingOnePole = parts::SwitchingOnePole;
    using SvfOut = parts::SvfOut;
    using Svf = parts::Svf;
    using DcChain8 = parts::DcChain8;
    using VuDcBlocker = parts::VuDcBlocker;
    using VuMeter = parts::VuMeter;

private:
    int sampleRate = 0;
    parts::Rates rates;
    parts::ControlSmoothers smoothers;
    parts::ChannelState channel;
};

} // namespace reference
