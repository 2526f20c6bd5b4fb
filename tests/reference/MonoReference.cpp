// Reference model of the mono compressor-limiter. The arithmetic and the
// readings chosen where the design leaves room are in GainStageParts.h; this
// file strings the stages together for one channel.

#include "MonoReference.h"

namespace reference
{

// ---- lifecycle --------------------------------------------------------------

void MonoReference::init(int rate)
{
    instanceConstants(rate);
    controls = Controls{};
    instanceClear();
}

void MonoReference::instanceConstants(int rate)
{
    sampleRate = rate;
    rates.compute(rate);
}

void MonoReference::instanceClear()
{
    smoothers = parts::ControlSmoothers{};
    channel = parts::ChannelState{};
}

// ---- block computation ------------------------------------------------------------

void MonoReference::compute(int count, const double* in, double* out)
{
    const parts::Block b = parts::startBlock(controls, rates);
    if (count <= 0)
        return;

    const parts::ChannelCells cells{threshold, meterBar, overload};
    for (int i = 0; i < count; ++i)
    {
        const double x = in[i];
        const parts::Smoothed sm = smoothers.step(b, rates);
        const parts::SampleValues v = parts::sampleValues(sm, b, rates);

        // 1-6
        const parts::Detected d =
            parts::detectAndSmooth(channel, x, rates.pole(v.relTime), b, v, rates, cells);
        const double y1 = d.s * parts::gainOf(d.gr);
        // 7-16
        out[i] = parts::processAndMix(channel, y1, d.s, x, b, v, rates, cells);
    }
}

} // namespace reference
