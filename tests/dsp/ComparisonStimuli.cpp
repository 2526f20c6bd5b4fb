/*
 * Fills the three tables that comparison tests walk: signals, general settings and settings for
 * the stereo model. Each signal is a function, so its samples are made when asked for and not at
 * program start. A setting holds fixed values, applied once, and may add a function of the block
 * index whose values runSideBySide applies before each block.
 */
#include "ComparisonStimuli.h"

namespace halvern::test
{
// Input levels are given at the model's input; with the defaults the gain
// stage sees them 14 dB lower, and its threshold sits at 0.01 there.
const std::vector<Stimulus> kStimuli = {
    { "sine below threshold", [] { return sine (1000.0, 0.02, kLength); } },
    { "sine above threshold", [] { return sine (1000.0, 0.5, kLength); } },
    { "hot low sine", [] { return sine (80.0, 1.0, kLength); } },
    { "noise", [] { return noise (0.8, kLength, 11); } },
    { "bursts", [] {
          // The pieces add up to 19200 samples, written out and not derived from kLength. The drop
          // from 0.9 to 0.01 in the middle leaves 7200 samples of quiet signal after a loud one.
          return concat ({ constant (0.0, 2400), sine (1000.0, 0.9, 4800), sine (1000.0, 0.01, 7200),
                           sine (3000.0, 0.7, 960), noise (0.05, 3840, 5) });
      } },
    { "silence", [] { return constant (0.0, kLength); } },
    { "dc", [] { return concat ({ constant (0.3, kLength / 2), constant (-0.6, kLength / 2) }); } },
};

// A name gives the main control of its entry, not all that it sets: "slope 0" also moves INPUT to
// -25. Values such as 0.5 for IN-PAD and 1.5 for METER lie between the whole positions.
const std::vector<Setting> kSettings = {
    { "defaults", {}, {} },
    { "pad 0", { { "IN-PAD", 0 } }, {} },
    { "pad 1", { { "IN-PAD", 1 } }, {} },
    { "pad 0.5", { { "IN-PAD", 0.5 } }, {} },
    { "meter 1", { { "METER", 1 } }, {} },
    { "meter 2", { { "METER", 2 } }, {} },
    { "meter 1.5", { { "METER", 1.5 } }, {} },
    { "slope 0", { { "SLOPE", 0 }, { "INPUT", -25 } }, {} },
    { "slope 3.3", { { "SLOPE", 3.3 }, { "INPUT", -30 } }, {} },
    { "slope 6.5", { { "SLOPE", 6.5 } }, {} },
    { "slope 10", { { "SLOPE", 10 }, { "INPUT", -10 } }, {} },
    { "release 0", { { "RELEASE", 0 } }, {} },
    { "release 1.5", { { "RELEASE", 1.5 }, { "SLOPE", 1 } }, {} },
    { "release 9", { { "RELEASE", 9 } }, {} },
    { "release 10", { { "RELEASE", 10 }, { "INPUT", -20 } }, {} },
    { "mix 0", { { "MIX", 0 } }, {} },
    { "mix 37", { { "MIX", 37 } }, {} },
    { "outtrim -7.5", { { "OUTTRIM", -7.5 } }, {} },
    { "outtrim 12", { { "OUTTRIM", 12 }, { "OUTPUT", -20 } }, {} },
    { "drive -48", { { "Drive", -48 } }, {} },
    { "drive 12", { { "Drive", 12 }, { "INPUT", -30 } }, {} },
    { "limpump 3", { { "LimPump", 3 }, { "INPUT", -30 } }, {} },
    { "input -50", { { "INPUT", -50 } }, {} },
    { "input -47", { { "INPUT", -47 } }, {} },
    { "input 0", { { "INPUT", 0 }, { "OUTPUT", -50 } }, {} },
    { "colour", { { "Boost", 6 }, { "TransAmount", 20 }, { "Trans", 3000 }, { "Bias", -0.4 },
                  { "PreGain", 12 }, { "PreFreq", 200 }, { "GRCAL", 4 }, { "OutMeter", -6 } }, {} },
    { "calibration", { { "INCAL", 10 }, { "OUTCAL", -8 }, { "attack", 0.00001 }, { "knee", 0.00001 } }, {} },
    { "automated", {}, [] (int block) {
          // The cycles have different lengths, so the controls keep meeting in new combinations.
          // Block 7 gives INPUT -43, SLOPE 3.15, RELEASE 4.2, MIX 60 and Trans 3700.
          return Settings { { "INPUT", -50.0 + (block % 60) }, { "SLOPE", (block % 23) * 0.45 },
                            { "RELEASE", (block % 17) * 0.6 }, { "MIX", 100.0 - (block % 5) * 20 },
                            { "Trans", 200.0 + (block % 9) * 500 } };
      } },
};

// HPF and Mismatch are unknown to the mono model's map, which is why these entries stand apart.
const std::vector<Setting> kStereoSettings = {
    { "hpf 100", { { "HPF", 100 } }, {} },
    { "hpf 50 mismatch 0.5", { { "HPF", 50 }, { "Mismatch", 0.5 }, { "RELEASE", 8 } }, {} },
    { "hpf 150 mismatch 0", { { "HPF", 150 }, { "Mismatch", 0 }, { "SLOPE", 6 } }, {} },
    { "hpf automated", {}, [] (int block) {
          // Block 12 gives HPF 10, Mismatch 0.4 and INPUT -33.
          return Settings { { "HPF", (block % 11) * 10.0 }, { "Mismatch", (block % 7) * 0.08 },
                            { "INPUT", -45.0 + (block % 40) } };
      } },
};
} // namespace halvern::test
