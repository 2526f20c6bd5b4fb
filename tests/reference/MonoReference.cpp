// Reference model of the mono compressor-limiter, written straight from the
// design arithmetic. Expressions are kept in their written order (a * b * c is
// (a * b) * c, k1 * y_prev + k0 * target, and so on) so that results can be
// compared with the generated model at tight tolerances.
//
// Developer notes: readings chosen where the design arithmetic leaves room.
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
//  9. The pre-emphasis shelf uses the block divisor (g + 1) * g + 1. The
//     de-emphasis shelf and all bells use the core's (k + g) * g + 1 formed
//     per sample; for the shelves k = 1, so both forms are bit-identical.
// 10. Negated dB arguments (-INCAL, -PreGain, -d, -TransAmount_s) use unary
//     negation. The drive undo is gain(-d) with d = gain(Drive).
// 11. METER and IN-PAD are tested with exact floating equality to 0 and 1;
//     any other value (including 0.5 or 1.5) takes the "otherwise" branch.
// 12. Gain smoother: c = 0 when target <= gr_prev; otherwise
//     c = pole(max(min(RELEASE_s, 1) * knee, 0.0001)), with knee raw.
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
//     not exactly 0.6). Comparisons against this model should therefore
//     allow a small relative tolerance rather than demand bit equality.

#include "MonoReference.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reference
{

namespace
{
constexpr double kDbFloor = 2.2250738585072014e-308;
constexpr double kEps = 2.220446049250313e-16;
constexpr double kPi = 3.141592653589793;

double gainOf(double d) { return std::pow(10.0, 0.05 * d); }
double amplitudeOf(double d) { return std::pow(10.0, 0.025 * d); }
double dbOf(double v) { return 20.0 * std::log10(std::max(v, kDbFloor)); }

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
double levelMap(double knob)
{
    static const std::array<double, 3> xs{0.3198895109691398, 0.5623413251903491, 100.0};
    static const std::array<double, 3> ys{0.0, 0.5623413251903491, 100.0};
    const double t = std::pow(10.0, (knob + 40.0) * 0.05);
    return breakpointTable(xs, ys, t);
}

double releaseTime(double position)
{
    static const std::array<double, 5> xs{0.0, 2.0, 5.0, 8.0, 10.0};
    static const std::array<double, 5> ys{0.001, 0.05, 0.1, 0.8, 4.0};
    return breakpointTable(xs, ys, position);
}

double slopeOf(double position)
{
    static const std::array<double, 6> xs{0.0, 2.0, 5.0, 6.0, 7.0, 10.0};
    static const std::array<double, 6> ys{0.002, 0.096, 0.24, 0.35, 0.65, 0.9};
    return breakpointTable(xs, ys, position);
}

// Gain curve with a fixed threshold of 0.01 (-40 dB).
double gainCurve(double L, double R)
{
    if (L > 0.01)
        return (L - (L - 0.01) * R) / (L + 0.0001);
    return 1.0;
}

constexpr double kBellQ05 = 2.0;               // 1 / 0.5
constexpr double kBellQ0023 = 43.47826086956522; // 1 / 0.023
} // namespace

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

void MonoReference::instanceClear()
{
    st = State{};
}

// ---- helpers ------------------------------------------------------------------

double MonoReference::pole(double t) const
{
    if (std::fabs(t) < kEps)
        return 0.0;
    return std::exp(0.0 - invFs / t);
}

double MonoReference::bell(Svf& f, double u, double g, double kNum, double d)
{
    const double A = amplitudeOf(d);
    const double k = kNum / A;
    const SvfOut o = f.step(u, g, k);
    return u + k * (A * A - 1.0) * o.bp;
}

double MonoReference::highShelf(Svf& f, double u, double A, double g, double divisor)
{
    const SvfOut o = f.stepWithDivisor(u, g, divisor);
    return A * A * u + A * (1.0 - A) * o.bp + (1.0 - A * A) * o.lp;
}

// ---- block start ----------------------------------------------------------------

MonoReference::Block MonoReference::startBlock() const
{
    const Controls& c = controls;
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
    b.outLevelTerm = std::log10(std::max(levelMap(c.output), kDbFloor)) * levelWeight;
    b.inLevelTerm = std::log10(std::max(levelMap(c.input), kDbFloor)) * levelWeight;
    const double pad = (c.inPad == 0.0) ? -30.0 : (c.inPad == 1.0) ? -18.0 : -4.0;
    b.tPad = gainOf(pad);
    b.tTrim = gainOf(c.outTrim);
    // 3. attack pole
    b.attackPole = pole(c.attack);
    // 4. input-calibration undo
    b.inCalUndo = gainOf(-c.inCal);
    // 5. pre-emphasis shelf
    b.preA = amplitudeOf(c.preGain);
    b.preG = std::tan(c.preFreq * angularStep) * std::sqrt(b.preA);
    b.preDiv = (b.preG + 1.0) * b.preG + 1.0;
    // 6. saturator gains (drive converted twice)
    const double d = gainOf(c.drive);
    b.driveGain = gainOf(d);
    b.driveUndo = gainOf(-d);
    // 7. de-emphasis shelf
    b.deA = amplitudeOf(-c.preGain);
    b.deG = std::tan(c.preFreq * angularStep) * std::sqrt(b.deA);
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

MonoReference::Smoothed MonoReference::stepSmoothers(const Block& b)
{
    Smoothed sm;
    sm.transAmount = st.sTransAmount.step(k1, k0 * b.tTransAmount);
    sm.trans = st.sTrans.step(k1, k0 * b.tTrans);
    sm.bias = st.sBias.step(k1, k0 * b.tBias);
    sm.outLevel = st.sOutLevel.step(k1, b.outLevelTerm);
    sm.boost = st.sBoost.step(k1, k0 * b.tBoost);
    sm.inLevel = st.sInLevel.step(k1, b.inLevelTerm);
    sm.pad = st.sPad.step(k1, k0 * b.tPad);
    sm.slope = st.sSlope.step(k1, k0 * b.tSlope);
    sm.limPump = st.sLimPump.step(k1, k0 * b.tLimPump);
    sm.release = st.sRelease.step(k1, k0 * b.tRelease);
    sm.trim = st.sTrim.step(k1, k0 * b.tTrim);
    return sm;
}

// ---- per-sample stages ----------------------------------------------------------

// 1. input stage
double MonoReference::inputStage(double x, const Block& b, const Smoothed& sm) const
{
    return x * sm.pad * gainOf(sm.inLevel + b.inCal + 4.0);
}

// 2. threshold lamp (signed sample against 0.01)
void MonoReference::thresholdLamp(double s)
{
    const int gate = (s > 0.01) ? 1 : 0;
    const double held = st.lampPeak.step(gate, hold50);
    const double f = st.lampFollower.step(held, lampRise, lampFall);
    threshold = std::max(std::min(f, 1.0), 0.0);
}

// 3.-6. detectors, static gains, limiter offset, gain smoothing
double MonoReference::compressorStage(double s, const Block& b, const Smoothed& sm, double& R)
{
    const double mag = std::fabs(s);
    // 3. detectors
    st.fastDet = pfWeight * mag + pf * st.fastDet;
    const double relPole = pole(releaseTime(sm.release));
    const double prog = st.programDet.step(mag, b.attackPole, relPole);
    // 4. static gains
    R = 1.0 - slopeOf(sm.slope);
    const double gA = dbOf(gainCurve(prog, R));
    const double gB = dbOf(gainCurve(st.fastDet, R));
    // 5. limiter offset
    const double target = std::min(gA, gB + sm.limPump);
    // 6. gain smoothing and application
    const double c = (target <= st.gainSmooth)
                         ? 0.0
                         : pole(std::max(std::min(sm.release, 1.0) * b.knee, 0.0001));
    st.gainSmooth = (1.0 - c) * target + c * st.gainSmooth;
    return s * gainOf(st.gainSmooth);
}

// 7.-8. mid bell at 2 kHz, output level
double MonoReference::midBellAndLevel(double y1, const Block& b, const Smoothed& sm)
{
    const double bellOut = bell(st.midBell, y1, g0, kBellQ05, sm.boost);
    return bellOut * gainOf(b.outCal + sm.outLevel);
}

// 9.-11. pre-emphasis, saturation, de-emphasis
double MonoReference::emphasisAndSaturation(double z, const Block& b, const Smoothed& sm)
{
    const double pre = highShelf(st.preShelf, z * b.inCalUndo, b.preA, b.preG, b.preDiv);
    double u = std::tanh(pre * b.driveGain + sm.bias) - std::tanh(sm.bias);
    u = u * b.driveUndo;
    return highShelf(st.deShelf, u, b.deA, b.deG, (1.0 + b.deG) * b.deG + 1.0);
}

// 12. transient clipper
double MonoReference::transientClipper(double v, double gT, const Smoothed& sm)
{
    const double boosted = bell(st.transBoost, v, gT, kBellQ0023, sm.transAmount);
    const double clamped = std::max(std::min(boosted, 1.0), -1.0);
    return bell(st.transCut, std::sin(clamped), gT, kBellQ0023, -sm.transAmount);
}

// 13. DC blocking and soft output stage
double MonoReference::dcAndOutputStage(double v)
{
    return std::tanh(st.dc.step(v, dcFeedback, dcGain));
}

// 14. dry path with matching filters
double MonoReference::dryPath(double x, const Block& b, double gT, const Smoothed& sm)
{
    double v = highShelf(st.dryPreShelf, x, b.preA, b.preG, b.preDiv);
    v = highShelf(st.dryDeShelf, v, b.deA, b.deG, (1.0 + b.deG) * b.deG + 1.0);
    v = bell(st.dryTransBoost, v, gT, kBellQ0023, sm.transAmount);
    v = bell(st.dryTransCut, v, gT, kBellQ0023, -sm.transAmount);
    return st.dryDc.step(v, dcFeedback, dcGain);
}

// 16. meters and lamps
void MonoReference::meters(double U, double s, double R, const Block& b)
{
    // VU meters A and B
    auto vu = [&](VuMeter& m, double gain) {
        const double a = U * gain;
        const double blocked = m.dc.step(a);
        const double held = m.peak.step(std::fabs(blocked), hold1);
        return m.follower.step(held, vuRise, vuFall);
    };
    const double vuA = vu(st.vuA, b.meterGainA);
    const double vuB = vu(st.vuB, b.meterGainB);

    // gain-reduction meter
    const double e = st.grDet.step(std::fabs(s), p12, vuRise);
    const double h = gainOf(dbOf(gainCurve(e, R)) + b.grCal);
    const double grHeld = st.grPeak.step(std::fabs(h), hold1);
    st.grFollower = std::max(p100Weight * grHeld + p100 * st.grFollower, grHeld);

    // meter bar
    double m = b.meterIs0 ? dbOf(st.grFollower) : b.meterIs1 ? dbOf(vuB) : dbOf(vuA);
    m = std::min(std::max(m, -20.0), 3.0);
    meterBar = st.meterBarFollower.step(m, p12, p10);

    // overload lamp
    const double o = std::sqrt(std::fabs(U) * 2.8183829312644537);
    const double oHeld = st.overPeak.step(o, hold10);
    st.overEnv = p12Weight * oHeld + p12 * st.overEnv;
    overload = std::max(std::min(std::floor(st.overEnv), 1.0), 0.0);
}

// ---- block computation ------------------------------------------------------------

void MonoReference::compute(int count, const double* in, double* out)
{
    const Block b = startBlock();
    if (count <= 0)
        return;

    for (int i = 0; i < count; ++i)
    {
        const double x = in[i];
        const Smoothed sm = stepSmoothers(b);

        const double s = inputStage(x, b, sm);                     // 1
        thresholdLamp(s);                                           // 2
        double R = 0.0;
        const double y1 = compressorStage(s, b, sm, R);             // 3-6
        const double z = midBellAndLevel(y1, b, sm);                // 7-8
        const double sat = emphasisAndSaturation(z, b, sm);         // 9-11
        const double gT = std::tan(sm.trans * angularStep);
        const double clipped = transientClipper(sat, gT, sm);       // 12
        const double U = dcAndOutputStage(clipped);                 // 13
        const double dryOut = dryPath(x, b, gT, sm);                // 14
        out[i] = (sm.trim * b.wet) * U + dryOut * b.dry;            // 15
        meters(U, s, R, b);                                         // 16
    }
}

} // namespace reference
