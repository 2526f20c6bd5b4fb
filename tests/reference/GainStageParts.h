// Shared parts of the compressor-limiter reference models (MonoReference and
// StereoReference): the building blocks, the rate constants, the block-start
// values, the control smoothers and the per-channel stages. Plain C++, double
// precision throughout, no JUCE and no Faust. Internal to the reference
// models; the unit tests use MonoReference and StereoReference.
//
// Developer notes: readings chosen where the design arithmetic leaves room.
// Expressions are kept in their written order (a * b * c is (a * b) * c,
// k1 * y_prev + k0 * target, and so on) so that results can be compared with
// the generated models at tight tolerances.
//
//  1. "f * pi / fs" (shelf and transient-bell tangents) is evaluated as
//     f * angularStep, with the rate constant angularStep = pi / fs, rather
//     than (f * pi) / fs; the rate constant exists for this purpose.
//  2. The two level smoothers step as k1 * y_prev + term, where
//     term = log10(max(level, 2.2250738585072014e-308)) * levelWeight and
//     levelWeight = 882 / fs is the precomputed rate constant.
//  3. Every smoother target term other than the two levels is k0 * target.
//     k1 is computed as 1 - 44.1 / fs (its own expression, not 1 - k0; the
//     value is the same).
//  4. Peak holder: the comparison is "(double) counter >= hold || v >= held"
//     with the raw incoming v (no magnitude inside the holder) and the counter
//     as it stood before this sample; the output is |held|. The callers feed
//     magnitudes where the design says "on its magnitude" / "on |h|".
//  5. Threshold-lamp peak holder: gate, held value and comparison are int;
//     the hold (fs * 0.05) is compared with the counter converted to double;
//     |held| is converted to double for the follower.
//  6. Switching one-pole: strict "v > y_prev" selects the rise pole; equality
//     uses the fall pole. (1 - c) is formed every sample from the chosen pole.
//  7. The plain one-pole followers use the precomputed weights: the fast
//     detector (1 - pf) = pfWeight, the overload envelope (1 - p12) =
//     p12Weight and the gain-reduction release (1 - p100) = p100Weight.
//  8. The DC blocker chains (processed and dry) keep the chain input of the
//     previous sample plus the eight blocker outputs; blocker n's own
//     previous input is blocker n-1's previous output. Each blocker uses the
//     feedback constant (1 - w) and the gain constant 1 / (w + 1).
//  9. Filter divisors: the pre-emphasis shelf uses (g + 1) * g + 1 and the
//     de-emphasis shelf (1 + g) * g + 1 (the core's (k + g) * g + 1 with
//     k = 1), both formed at block start; the bells use (k + g) * g + 1,
//     formed once per sample from the smoothed controls. The shelf output
//     weights A * A, A * (1 - A) and 1 - A * A and the bell's lift
//     k * (A * A - 1) are formed with their coefficients; each product is
//     then taken in the written order, so the values are those of the
//     written expressions.
// 10. Negated dB arguments (-INCAL, -PreGain, -d, -TransAmount_s) use unary
//     negation. The drive undo is gain(-d) with d = gain(Drive).
// 11. METER and IN-PAD are tested with exact floating equality to 0 and 1;
//     any other value (including 0.5 or 1.5) takes the "otherwise" branch.
// 12. Gain smoother: c = 0 when target <= gr_prev; otherwise
//     c = pole(max(min(RELEASE_s, 1) * knee, 0.0001)), with knee raw. That
//     pole depends on the smoothed controls alone and is formed every
//     sample whichever way the comparison goes.
// 13. Time-constant pole: exp(0 - invFs / t) with invFs = 1 / fs, and 0 when
//     |t| < 2.220446049250313e-16.
// 14. Breakpoint table: i counts interior breakpoints with x <= v (a NaN input
//     counts none and uses the first segment).
// 15. The gain-reduction meter's follower is p = max(p100Weight * held +
//     p100 * p_prev, held), where held is the holder's output |held|.
// 16. Lamp and meter-bar clamps apply only to what is written into the cells
//     (or to the follower input for the meter bar); the followers themselves
//     keep their unclamped values.
// 17. Clipper clamp: max(min(v, 1), -1). Meter-bar clamp: min(max(m, -20), 3).
// 18. The VU DC blocker is (0.995 * y_prev + v) - v_prev.
// 19. A count of zero or below forms the block values and returns without
//     touching state or cells.
// 20. Output: (trim_s * wet) * U + dryOut * dry.
// 21. dB to gain is pow(10, 0.05 * d) and the amplitude form
//     pow(10, 0.025 * d), as written. Note that pow(10, d / 20) can differ
//     by an ulp: at Drive 12 the double conversion gives 1.581443153057984
//     here, against 1.5814431530579838 with the "/ 20" form (0.05 * 12 is
//     not exactly 0.6). Comparisons against these models should therefore
//     allow a small relative tolerance rather than demand bit equality.
// 22. Within a channel the meters (16) run before the dry path (14) and the
//     output sum (15). The two touch disjoint states, so the order has no
//     numerical effect.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace reference
{
namespace parts
{

// ---- numeric helpers ----------------------------------------------------------

constexpr double kDbFloor = 2.2250738585072014e-308;
constexpr double kEps = 2.220446049250313e-16;
constexpr double kPi = 3.141592653589793;
constexpr double kBellQ05 = 2.0;                 // 1 / 0.5
constexpr double kBellQ0023 = 43.47826086956522; // 1 / 0.023

inline double gainOf(double d) { return std::pow(10.0, 0.05 * d); }
inline double amplitudeOf(double d) { return std::pow(10.0, 0.025 * d); }
inline double dbOf(double v) { return 20.0 * std::log10(std::max(v, kDbFloor)); }

template <std::size_t N>
double breakpointTable(const std::array<double, N>& xs, const std::array<double, N>& ys, double v)
{
    static_assert(N >= 2, "a table needs at least one segment");
    std::size_t i = 0;
    for (std::size_t j = 1; j + 1 < N; ++j)
        if (xs[j] <= v)
            ++i;
    double d = xs[i + 1] - xs[i];
    if (d >= 0.0)
        d = std::max(d, kEps);
    else
        d = std::min(d, -kEps);
    return ys[i] + (v - xs[i]) * (ys[i + 1] - ys[i]) / d;
}

// Level map of the input and output level controls; returns the linear level.
inline double levelMap(double knob)
{
    static const std::array<double, 3> xs{0.3198895109691398, 0.5623413251903491, 100.0};
    static const std::array<double, 3> ys{0.0, 0.5623413251903491, 100.0};
    const double t = std::pow(10.0, (knob + 40.0) * 0.05);
    return breakpointTable(xs, ys, t);
}

inline double releaseTime(double position)
{
    static const std::array<double, 5> xs{0.0, 2.0, 5.0, 8.0, 10.0};
    static const std::array<double, 5> ys{0.001, 0.05, 0.1, 0.8, 4.0};
    return breakpointTable(xs, ys, position);
}

inline double slopeOf(double position)
{
    static const std::array<double, 6> xs{0.0, 2.0, 5.0, 6.0, 7.0, 10.0};
    static const std::array<double, 6> ys{0.002, 0.096, 0.24, 0.35, 0.65, 0.9};
    return breakpointTable(xs, ys, position);
}

// Gain curve with a fixed threshold of 0.01 (-40 dB).
inline double gainCurve(double L, double R)
{
    if (L > 0.01)
        return (L - (L - 0.01) * R) / (L + 0.0001);
    return 1.0;
}

// ---- building blocks ------------------------------------------------------------

// y = k1 * y_prev + k0 * target (the caller forms the target term).
struct Smoother
{
    double y = 0.0;
    double step(double k1, double targetTerm)
    {
        y = k1 * y + targetTerm;
        return y;
    }
};

// Holds a new value when the hold has run out or the value is at least the
// held one; output is the magnitude of the held value.
template <typename T>
struct PeakHolder
{
    int counter = 0;
    T held = 0;
    double step(T v, double hold)
    {
        if (static_cast<double>(counter) >= hold || v >= held)
        {
            counter = 0;
            held = v;
        }
        else
        {
            counter = counter + 1;
        }
        return static_cast<double>(held < 0 ? -held : held);
    }
};

// Rise pole when the input is above the previous output, else fall pole.
struct SwitchingOnePole
{
    double y = 0.0;
    double step(double v, double rise, double fall)
    {
        const double c = (v > y) ? rise : fall;
        y = (1.0 - c) * v + c * y;
        return y;
    }
};

// Trapezoidal state-variable core with states ic1, ic2.
struct SvfOut
{
    double bp;
    double lp;
};
struct Svf
{
    double ic1 = 0.0;
    double ic2 = 0.0;
    SvfOut stepWithDivisor(double u, double g, double divisor)
    {
        const double bp = (g * (u - ic2) + ic1) / divisor;
        const double lp = ic2 + g * bp;
        ic1 = 2.0 * bp - ic1;
        ic2 = 2.0 * lp - ic2;
        return {bp, lp};
    }
    SvfOut step(double u, double g, double k) { return stepWithDivisor(u, g, (k + g) * g + 1.0); }
};

// Eight 10 Hz DC blockers in series. The state is the chain input one
// sample earlier plus each blocker's previous output; blocker n's own
// previous input is blocker n-1's previous output.
struct DcChain8
{
    double prevIn = 0.0;
    std::array<double, 8> y{};
    double step(double v, double feedback, double gain)
    {
        double in = v;
        double inPrev = prevIn;
        for (double& yk : y)
        {
            const double old = yk;
            yk = (feedback * old + (in - inPrev)) * gain;
            inPrev = old;
            in = yk;
        }
        prevIn = v;
        return in;
    }
};

// The VU meters' DC blocker: y = 0.995 * y_prev + v - v_prev.
struct VuDcBlocker
{
    double prevIn = 0.0;
    double y = 0.0;
    double step(double v)
    {
        y = 0.995 * y + v - prevIn;
        prevIn = v;
        return y;
    }
};

struct VuMeter
{
    VuDcBlocker dc;
    PeakHolder<double> peak;
    SwitchingOnePole follower;
};

// Bell coefficients: A = A(d), k = kNum / A, the core divisor
// (k + g) * g + 1 and the output lift k * (A * A - 1).
struct BellCoeffs
{
    double g = 0, divisor = 0, lift = 0;
};

inline BellCoeffs bellCoeffs(double g, double kNum, double d)
{
    const double A = amplitudeOf(d);
    const double k = kNum / A;
    BellCoeffs c;
    c.g = g;
    c.divisor = (k + g) * g + 1.0;
    c.lift = k * (A * A - 1.0);
    return c;
}

// Bell output u + k * (A * A - 1) * bp.
inline double bell(Svf& f, double u, const BellCoeffs& c)
{
    const SvfOut o = f.stepWithDivisor(u, c.g, c.divisor);
    return u + c.lift * o.bp;
}

// High-shelf coefficients: g and the divisor, and the output weights
// A * A, A * (1 - A) and 1 - A * A.
struct ShelfCoeffs
{
    double g = 0, divisor = 0, wU = 0, wBp = 0, wLp = 0;
};

inline ShelfCoeffs shelfCoeffs(double A, double g, double divisor)
{
    ShelfCoeffs c;
    c.g = g;
    c.divisor = divisor;
    c.wU = A * A;
    c.wBp = A * (1.0 - A);
    c.wLp = 1.0 - A * A;
    return c;
}

// High-shelf output A * A * u + A * (1 - A) * bp + (1 - A * A) * lp.
inline double highShelf(Svf& f, double u, const ShelfCoeffs& c)
{
    const SvfOut o = f.stepWithDivisor(u, c.g, c.divisor);
    return c.wU * u + c.wBp * o.bp + c.wLp * o.lp;
}

// ---- controls and rate constants ----------------------------------------------------

// One cell per control shared by both models, initialised to the defaults.
struct GainStageControls
{
    double input = -40.0;       // INPUT, dB
    double slope = 2.0;         // SLOPE, table position
    double release = 5.0;       // RELEASE, table position
    double inPad = 2.0;         // IN-PAD, step 0/1/2
    double meter = 0.0;         // METER, source 0/1/2
    double mix = 100.0;         // MIX, percent
    double output = -40.0;      // OUTPUT, dB
    double outTrim = 0.0;       // OUTTRIM, dB
    double attack = 0.0005;     // attack, seconds
    double knee = 0.02;         // knee (gain-smoother release), seconds
    double inCal = -14.0;       // INCAL, dB
    double outCal = 3.0;        // OUTCAL, dB
    double grCal = 0.0;         // GRCAL, dB
    double outMeter = 0.0;      // OutMeter, dB
    double bias = 0.05;         // Bias
    double boost = 0.0;         // Boost, dB
    double drive = -12.0;       // Drive, dB
    double limPump = 0.0;       // LimPump, dB
    double preFreq = 2000.0;    // PreFreq, Hz
    double preGain = -6.0;      // PreGain, dB
    double transAmount = -24.0; // TransAmount, dB
    double trans = 600.0;       // Trans, Hz
};

struct Rates
{
    double fs = 1.0;
    double k0 = 0.0, k1 = 0.0, levelWeight = 0.0, angularStep = 0.0, g0 = 0.0;
    double dcW = 0.0, dcFeedback = 0.0, dcGain = 0.0;
    double pf = 0.0, pfWeight = 0.0, invFs = 0.0;
    double hold50 = 0.0, hold10 = 0.0, hold1 = 0.0;
    double lampRise = 0.0, lampFall = 0.0, vuRise = 0.0, vuFall = 0.0;
    double p12 = 0.0, p12Weight = 0.0, p100 = 0.0, p100Weight = 0.0, p10 = 0.0;

    // Every constant from fs = min(max(rate, 1), 192000).
    void compute(int rate)
    {
        fs = std::min(std::max(static_cast<double>(rate), 1.0), 192000.0);

        k0 = 44.1 / fs;
        k1 = 1.0 - 44.1 / fs;
        levelWeight = 882.0 / fs;
        angularStep = kPi / fs;
        g0 = std::tan(6283.185307179586 / fs);
        dcW = 31.41592653589793 / fs;
        dcFeedback = 1.0 - dcW;
        dcGain = 1.0 / (dcW + 1.0);
        pf = std::exp(0.0 - 99999.99999999999 / fs);
        pfWeight = 1.0 - pf;
        invFs = 1.0 / fs;
        hold50 = fs * 0.05;
        hold10 = fs * 0.01;
        hold1 = fs * 0.001;
        lampRise = std::exp(0.0 - 1000.0 / fs);
        lampFall = std::exp(0.0 - 20.0 / fs);
        vuRise = std::exp(0.0 - 4.0 / fs);
        vuFall = std::exp(0.0 - 8.333333333333334 / fs);
        p12 = std::exp(0.0 - 12.5 / fs);
        p12Weight = 1.0 - p12;
        p100 = std::exp(0.0 - 100.0 / fs);
        p100Weight = 1.0 - p100;
        p10 = std::exp(0.0 - 10.0 / fs);
    }

    // Time-constant pole of t seconds.
    double pole(double t) const
    {
        if (std::fabs(t) < kEps)
            return 0.0;
        return std::exp(0.0 - invFs / t);
    }
};

// ---- block start ----------------------------------------------------------------

// Values fixed for one block, formed from the controls at block start.
struct Block
{
    bool meterIs0 = false, meterIs1 = false;
    double tTransAmount = 0, tTrans = 0, tBias = 0, tBoost = 0, tSlope = 0,
           tLimPump = 0, tRelease = 0;
    double outLevelTerm = 0, inLevelTerm = 0; // level smoother target terms
    double tPad = 0, tTrim = 0;
    double attackPole = 0;
    double inCalUndo = 0;
    ShelfCoeffs preShelf, deShelf;
    double driveGain = 0, driveUndo = 0;
    double meterGainA = 0, meterGainB = 0;
    double wet = 0, dry = 0;
    double inCal = 0, outCal = 0, grCal = 0, knee = 0;
};

inline Block startBlock(const GainStageControls& c, const Rates& r)
{
    Block b;
    // 1. meter-source flags
    b.meterIs0 = (c.meter == 0.0);
    b.meterIs1 = (c.meter == 1.0);
    // 2. smoother targets
    b.tTransAmount = c.transAmount;
    b.tTrans = c.trans;
    b.tBias = c.bias;
    b.tBoost = c.boost;
    b.tSlope = c.slope;
    b.tLimPump = c.limPump;
    b.tRelease = c.release;
    b.outLevelTerm = std::log10(std::max(levelMap(c.output), kDbFloor)) * r.levelWeight;
    b.inLevelTerm = std::log10(std::max(levelMap(c.input), kDbFloor)) * r.levelWeight;
    const double pad = (c.inPad == 0.0) ? -30.0 : (c.inPad == 1.0) ? -18.0 : -4.0;
    b.tPad = gainOf(pad);
    b.tTrim = gainOf(c.outTrim);
    // 3. attack pole
    b.attackPole = r.pole(c.attack);
    // 4. input-calibration undo
    b.inCalUndo = gainOf(-c.inCal);
    // 5. pre-emphasis shelf
    const double preA = amplitudeOf(c.preGain);
    const double preG = std::tan(c.preFreq * r.angularStep) * std::sqrt(preA);
    b.preShelf = shelfCoeffs(preA, preG, (preG + 1.0) * preG + 1.0);
    // 6. saturator gains (drive converted twice)
    const double d = gainOf(c.drive);
    b.driveGain = gainOf(d);
    b.driveUndo = gainOf(-d);
    // 7. de-emphasis shelf
    const double deA = amplitudeOf(-c.preGain);
    const double deG = std::tan(c.preFreq * r.angularStep) * std::sqrt(deA);
    b.deShelf = shelfCoeffs(deA, deG, (1.0 + deG) * deG + 1.0);
    // 8. meter gains
    b.meterGainA = gainOf(c.outMeter) * 1.5848931924611136;
    b.meterGainB = gainOf(c.outMeter) * 3.9810717055349722;
    // 9. mix weights
    b.wet = c.mix * 0.01;
    b.dry = 1.0 - b.wet;
    // used as they stand
    b.inCal = c.inCal;
    b.outCal = c.outCal;
    b.grCal = c.grCal;
    b.knee = c.knee;
    return b;
}

// ---- control smoothing ------------------------------------------------------------

// Smoothed controls of the current sample.
struct Smoothed
{
    double transAmount = 0, trans = 0, bias = 0, outLevel = 0, boost = 0,
           inLevel = 0, pad = 0, slope = 0, limPump = 0, release = 0, trim = 0;
};

// The eleven control smoothers.
struct ControlSmoothers
{
    Smoother sTransAmount, sTrans, sBias, sOutLevel, sBoost, sInLevel, sPad,
             sSlope, sLimPump, sRelease, sTrim;

    Smoothed step(const Block& b, const Rates& r)
    {
        Smoothed sm;
        sm.transAmount = sTransAmount.step(r.k1, r.k0 * b.tTransAmount);
        sm.trans = sTrans.step(r.k1, r.k0 * b.tTrans);
        sm.bias = sBias.step(r.k1, r.k0 * b.tBias);
        sm.outLevel = sOutLevel.step(r.k1, b.outLevelTerm);
        sm.boost = sBoost.step(r.k1, r.k0 * b.tBoost);
        sm.inLevel = sInLevel.step(r.k1, b.inLevelTerm);
        sm.pad = sPad.step(r.k1, r.k0 * b.tPad);
        sm.slope = sSlope.step(r.k1, r.k0 * b.tSlope);
        sm.limPump = sLimPump.step(r.k1, r.k0 * b.tLimPump);
        sm.release = sRelease.step(r.k1, r.k0 * b.tRelease);
        sm.trim = sTrim.step(r.k1, r.k0 * b.tTrim);
        return sm;
    }
};

// Values of one sample that depend on the block and the smoothed controls
// alone; a stereo sample forms them once for both channels.
struct SampleValues
{
    Smoothed sm;
    double inGain = 0;      // gain(inLevel_s + INCAL + 4)              (1)
    double relTime = 0;     // release table of RELEASE_s               (3)
    double R = 0;           // 1 - slope table of SLOPE_s               (4)
    double grRelease = 0;   // gain smoother's release pole             (6)
    BellCoeffs midBell;     // 2 kHz, Q 0.5, Boost_s                    (7)
    double outGain = 0;     // gain(OUTCAL + outLevel_s)                (8)
    double tanhBias = 0;    // tanh(Bias_s)                             (10)
    BellCoeffs transBoost;  // gT, Q 0.023, +TransAmount_s              (12, 14)
    BellCoeffs transCut;    // gT, Q 0.023, -TransAmount_s              (12, 14)
};

inline SampleValues sampleValues(const Smoothed& sm, const Block& b, const Rates& r)
{
    SampleValues v;
    v.sm = sm;
    v.inGain = gainOf(sm.inLevel + b.inCal + 4.0);
    v.relTime = releaseTime(sm.release);
    v.R = 1.0 - slopeOf(sm.slope);
    v.grRelease = r.pole(std::max(std::min(sm.release, 1.0) * b.knee, 0.0001));
    v.midBell = bellCoeffs(r.g0, kBellQ05, sm.boost);
    v.outGain = gainOf(b.outCal + sm.outLevel);
    v.tanhBias = std::tanh(sm.bias);
    const double gT = std::tan(sm.trans * r.angularStep);
    v.transBoost = bellCoeffs(gT, kBellQ0023, sm.transAmount);
    v.transCut = bellCoeffs(gT, kBellQ0023, -sm.transAmount);
    return v;
}

// ---- one channel --------------------------------------------------------------------

// Every signal, detector, filter and meter state of one channel.
struct ChannelState
{
    // threshold lamp
    PeakHolder<int> lampPeak;
    SwitchingOnePole lampFollower;
    // detectors and gain smoother (dB)
    double fastDet = 0.0;
    SwitchingOnePole programDet;
    double gainSmooth = 0.0;
    // processed-path filters
    Svf midBell, preShelf, deShelf, transBoost, transCut;
    DcChain8 dc;
    // meters
    VuMeter vuA, vuB;
    SwitchingOnePole grDet;
    PeakHolder<double> grPeak;
    double grFollower = 0.0;
    SwitchingOnePole meterBarFollower;
    PeakHolder<double> overPeak;
    double overEnv = 0.0;
    // dry path
    Svf dryPreShelf, dryDeShelf, dryTransBoost, dryTransCut;
    DcChain8 dryDc;
};

// Output cells of one channel.
struct ChannelCells
{
    double& threshold;
    double& meterBar;
    double& overload;
};

// What stages 1 to 6 hand on: the input-stage sample s and the smoothed,
// not yet applied, gain reduction gr in dB.
struct Detected
{
    double s;
    double gr;
};

// 1.-6. input stage, threshold lamp, detectors, static gains, limiter offset
// and gain smoothing. programFall is the program detector's fall pole.
inline Detected detectAndSmooth(ChannelState& ch, double x, double programFall, const Block& b,
                                const SampleValues& v, const Rates& r, ChannelCells cells)
{
    // 1. input stage
    const double s = x * v.sm.pad * v.inGain;

    // 2. threshold lamp (signed sample against 0.01)
    const int gate = (s > 0.01) ? 1 : 0;
    const double lampHeld = ch.lampPeak.step(gate, r.hold50);
    const double lamp = ch.lampFollower.step(lampHeld, r.lampRise, r.lampFall);
    cells.threshold = std::max(std::min(lamp, 1.0), 0.0);

    // 3. detectors
    const double mag = std::fabs(s);
    ch.fastDet = r.pfWeight * mag + r.pf * ch.fastDet;
    const double prog = ch.programDet.step(mag, b.attackPole, programFall);

    // 4. static gains
    const double gA = dbOf(gainCurve(prog, v.R));
    const double gB = dbOf(gainCurve(ch.fastDet, v.R));

    // 5. limiter offset
    const double target = std::min(gA, gB + v.sm.limPump);

    // 6. gain smoothing (the caller applies the gain)
    const double c = (target <= ch.gainSmooth) ? 0.0 : v.grRelease;
    ch.gainSmooth = (1.0 - c) * target + c * ch.gainSmooth;
    return {s, ch.gainSmooth};
}

// 7.-16. given y1 = s * gain(applied reduction): mid bell, output level,
// emphasis and saturation, transient clipper, DC blocking and output stage,
// the meters, the dry path on x and the output sum. Returns the output sample.
inline double processAndMix(ChannelState& ch, double y1, double s, double x, const Block& b,
                            const SampleValues& v, const Rates& r, ChannelCells cells)
{
    // 7.-8. mid bell at 2 kHz, output level
    const double z = bell(ch.midBell, y1, v.midBell) * v.outGain;

    // 9.-11. pre-emphasis, saturation, de-emphasis
    const double pre = highShelf(ch.preShelf, z * b.inCalUndo, b.preShelf);
    double u = std::tanh(pre * b.driveGain + v.sm.bias) - v.tanhBias;
    u = u * b.driveUndo;
    const double de = highShelf(ch.deShelf, u, b.deShelf);

    // 12. transient clipper
    const double boosted = bell(ch.transBoost, de, v.transBoost);
    const double clamped = std::max(std::min(boosted, 1.0), -1.0);
    const double clipped = bell(ch.transCut, std::sin(clamped), v.transCut);

    // 13. DC blocking and soft output stage
    const double U = std::tanh(ch.dc.step(clipped, r.dcFeedback, r.dcGain));

    // 16. meters and lamps
    auto vu = [&](VuMeter& m, double gain) {
        const double a = U * gain;
        const double blocked = m.dc.step(a);
        const double held = m.peak.step(std::fabs(blocked), r.hold1);
        return m.follower.step(held, r.vuRise, r.vuFall);
    };
    const double vuA = vu(ch.vuA, b.meterGainA);
    const double vuB = vu(ch.vuB, b.meterGainB);

    const double e = ch.grDet.step(std::fabs(s), r.p12, r.vuRise);
    const double h = gainOf(dbOf(gainCurve(e, v.R)) + b.grCal);
    const double grHeld = ch.grPeak.step(std::fabs(h), r.hold1);
    ch.grFollower = std::max(r.p100Weight * grHeld + r.p100 * ch.grFollower, grHeld);

    double m = b.meterIs0 ? dbOf(ch.grFollower) : b.meterIs1 ? dbOf(vuB) : dbOf(vuA);
    m = std::min(std::max(m, -20.0), 3.0);
    cells.meterBar = ch.meterBarFollower.step(m, r.p12, r.p10);

    const double o = std::sqrt(std::fabs(U) * 2.8183829312644537);
    const double oHeld = ch.overPeak.step(o, r.hold10);
    ch.overEnv = r.p12Weight * oHeld + r.p12 * ch.overEnv;
    cells.overload = std::max(std::min(std::floor(ch.overEnv), 1.0), 0.0);

    // 14. dry path with matching filters
    double dry = highShelf(ch.dryPreShelf, x, b.preShelf);
    dry = highShelf(ch.dryDeShelf, dry, b.deShelf);
    dry = bell(ch.dryTransBoost, dry, v.transBoost);
    dry = bell(ch.dryTransCut, dry, v.transCut);
    const double dryOut = ch.dryDc.step(dry, r.dcFeedback, r.dcGain);

    // 15. output
    return (v.sm.trim * b.wet) * U + dryOut * b.dry;
}

} // namespace parts
} // namespace reference
