// Reference model of the stereo compressor-limiter, written straight from the
// design arithmetic in plain C++ (no JUCE, no Faust): the mono model's stages
// run once per channel, with the block-start values and the control smoothers
// shared, tied together by the stereo link and the release mismatch that the
// "HPF" control scales. The building blocks and stages are those of
// GainStageParts.h, shared with MonoReference.
#pragma once

#include "GainStageParts.h"
#include "MonoReference.h"

namespace reference
{

class StereoReference
{
public:
    // Every control of the mono model plus the two stereo ones, initialised
    // to the defaults.
    struct Controls : MonoReference::Controls
    {
        double hpf = 0.0;       // HPF, link and mismatch amount, percent
        double mismatch = 0.05; // Mismatch, release mismatch factor
    };

    Controls controls;

    // Output cells per channel (index 0 = channel 1, 1 = channel 2); each
    // holds the value of the channel's last computed sample.
    double threshold[2] = {0.0, 0.0};
    double meterBar[2] = {0.0, 0.0};
    double overload[2] = {0.0, 0.0};

    // Rate constants, controls back to defaults, state cleared.
    void init(int sampleRate);
    // Recomputes the rate constants only; state, controls and cells are kept.
    void instanceConstants(int sampleRate);
    // Zeroes the signal state of both channels and the shared smoothers only;
    // controls, cells and constants are kept.
    void instanceClear();
    // Processes count samples of in1 and in2 into out1 and out2 (channel 1
    // and channel 2). Each sample reads both inputs before writing either
    // output, so an output array may be the same array as an input.
    void compute(int count, const double* in1, const double* in2, double* out1, double* out2);

    // The int rate last given to instanceConstants, unclamped.
    int getSampleRate() const { return sampleRate; }

private:
    int sampleRate = 0;
    parts::Rates rates;
    double hpfWeight = 0.0; // wH = 0.441 / fs

    // shared by both channels
    parts::ControlSmoothers smoothers;
    parts::Smoother hpfSmoother;

    // one set per channel
    parts::ChannelState channel[2];
};

} // namespace reference
