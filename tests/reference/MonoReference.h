// Reference model of the mono compressor-limiter, written straight from the
// design arithmetic in plain C++ (no JUCE, no Faust). The unit tests run it
// side by side with the generated mono model and compare samples and meter
// cells. Everything is double precision, evaluated in the order the design
// arithmetic is written.
#pragma once

#include <array>

namespace reference
{

class MonoReference
{
public:
    // One cell per control of the mono model, initialised to the defaults.
    struct Controls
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

    // ---- building blocks -------------------------------------------------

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

private:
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
        double preA = 0, preG = 0, preDiv = 0;
        double driveGain = 0, driveUndo = 0;
        double deA = 0, deG = 0;
        double meterGainA = 0, meterGainB = 0;
        double wet = 0, dry = 0;
        double inCal = 0, outCal = 0, grCal = 0, knee = 0;
    };

    // Smoothed values of the current sample.
    struct Smoothed
    {
        double transAmount = 0, trans = 0, bias = 0, outLevel = 0, boost = 0,
               inLevel = 0, pad = 0, slope = 0, limPump = 0, release = 0, trim = 0;
    };

    struct State
    {
        // control smoothers
        Smoother sTransAmount, sTrans, sBias, sOutLevel, sBoost, sInLevel, sPad,
                 sSlope, sLimPump, sRelease, sTrim;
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

    Block startBlock() const;
    Smoothed stepSmoothers(const Block& b);
    // per-sample stage groups
    double inputStage(double x, const Block& b, const Smoothed& sm) const;          // 1
    void thresholdLamp(double s);                                                   // 2
    double compressorStage(double s, const Block& b, const Smoothed& sm, double& r); // 3-6
    double midBellAndLevel(double y1, const Block& b, const Smoothed& sm);          // 7-8
    double emphasisAndSaturation(double z, const Block& b, const Smoothed& sm);     // 9-11
    double transientClipper(double v, double gT, const Smoothed& sm);               // 12
    double dcAndOutputStage(double v);                                              // 13
    double dryPath(double x, const Block& b, double gT, const Smoothed& sm);        // 14
    void meters(double U, double s, double r, const Block& b);                      // 16

    // building-block helpers using the rate constants
    double pole(double t) const;
    static double bell(Svf& f, double u, double g, double kNum, double d);
    static double highShelf(Svf& f, double u, double A, double g, double divisor);

    int sampleRate = 0;

    // rate constants
    double fs = 1.0;
    double k0 = 0.0, k1 = 0.0, levelWeight = 0.0, angularStep = 0.0, g0 = 0.0;
    double dcW = 0.0, dcFeedback = 0.0, dcGain = 0.0;
    double pf = 0.0, pfWeight = 0.0, invFs = 0.0;
    double hold50 = 0.0, hold10 = 0.0, hold1 = 0.0;
    double lampRise = 0.0, lampFall = 0.0, vuRise = 0.0, vuFall = 0.0;
    double p12 = 0.0, p12Weight = 0.0, p100 = 0.0, p100Weight = 0.0, p10 = 0.0;

    State st;
};

} // namespace reference
