// Reference model of the stereo compressor-limiter. The arithmetic and the
// readings chosen where the design leaves room are in GainStageParts.h; this
// file strings the stages together for two channels.
//
// Developer notes on the stereo arithmetic:
//
//  1. The HPF smoother steps as H_s = k1 * H_prev + wH * HPF with the rate
//     constant wH = 0.441 / fs, computed as written (not as k0 / 100); its
//     target term wH * HPF is formed at block start.
//  2. "Mismatch" is read at block start and used raw, unsmoothed.
//  3. Channel 1's program-detector fall pole is pole(relTime); channel 2's is
//     pole(relTime * (H_s * Mismatch + 1)), through the same guarded pole().
//     The rise pole of both is the block's attack pole.
//  4. Link: m = std::min(gr1, gr2) (gr2 only when gr2 < gr1); the applied
//     reduction is (m - gr_c) * H_s + gr_c for each channel c. The gain
//     smoothers keep gr1 and gr2 unlinked.
//  5. Per sample: shared smoothing and shared values; channel 1 stages 1-6;
//     channel 2 stages 1-6; the link; channel 1 stages 7-16 and its output;
//     channel 2 stages 7-16 and its output. Both inputs are read first.
//  6. With HPF at 0 since the last clear H_s is exactly zero, so (for a
//     finite Mismatch and finite reductions) the mismatch factor is exactly
//     1 and the applied reduction is exactly gr_c: each channel then
//     reproduces the mono model bit for bit.

#include "StereoReference.h"

#include <algorithm>

namespace reference
{

// ---- lifecycle --------------------------------------------------------------

void StereoReference::init(int rate)
{
    instanceConstants(rate);
    controls = Controls{};
    instanceClear();
}

void StereoReference::instanceConstants(int rate)
{
    sampleRate = rate;
    rates.compute(rate);
    hpfWeight = 0.441 / rates.fs;
}

void StereoReference::instanceClear()
{
    smoothers = parts::ControlSmoothers{};
    hpfSmoother = parts::Smoother{};
    channel[0] = parts::ChannelState{};
    channel[1] = parts::ChannelState{};
}

// ---- block computation ------------------------------------------------------------

void StereoReference::compute(int count, const double* in1, const double* in2, double* out1,
                              double* out2)
{
    // block-start items 1-9, then 10 (HPF smoother term) and 11 (Mismatch)
    const parts::Block b = parts::startBlock(controls, rates);
    const double hpfTerm = hpfWeight * controls.hpf;
    const double mismatch = controls.mismatch;
    if (count <= 0)
        return;

    const parts::ChannelCells cells1{threshold[0], meterBar[0], overload[0]};
    const parts::ChannelCells cells2{threshold[1], meterBar[1], overload[1]};
    for (int i = 0; i < count; ++i)
    {
        const double x1 = in1[i];
        const double x2 = in2[i];

        // 1. shared smoothing and the values both channels use
        const parts::Smoothed sm = smoothers.step(b, rates);
        const double H = hpfSmoother.step(rates.k1, hpfTerm);
        const parts::SampleValues v = parts::sampleValues(sm, b, rates);

        // 2. channel 1, stages 1-6
        const parts::Detected d1 =
            parts::detectAndSmooth(channel[0], x1, rates.pole(v.relTime), b, v, rates, cells1);
        // 3. channel 2, stages 1-6, with the release mismatch
        const double fall2 = rates.pole(v.relTime * (H * mismatch + 1.0));
        const parts::Detected d2 = parts::detectAndSmooth(channel[1], x2, fall2, b, v, rates, cells2);

        // 4. stereo link
        const double m = std::min(d1.gr, d2.gr);
        const double y1 = d1.s * parts::gainOf((m - d1.gr) * H + d1.gr);
        const double y2 = d2.s * parts::gainOf((m - d2.gr) * H + d2.gr);

        // 5.-6. each channel, stages 7-16
        out1[i] = parts::processAndMix(channel[0], y1, d1.s, x1, b, v, rates, cells1);
        out2[i] = parts::processAndMix(channel[1], y2, d2.s, x2, b, v, rates, cells2);
    }
}

} // namespace reference
