// Signals and drivers shared by the model tests.
#pragma once

#include "dsp407M.h"
#include "dsp407S.h"

#include <map>
#include <string>

#include <vector>

namespace halvern::test
{
constexpr int kSampleRate = 48000;

std::vector<double> sine (double frequency, double amplitude, int length, int sampleRate = kSampleRate);
std::vector<double> noise (double amplitude, int length, unsigned seed);
std::vector<double> constant (double value, int length);
std::vector<double> concat (const std::vector<std::vector<double>>& parts);

// Runs a one-in, one-out model over the whole signal in blocks of blockSize.
std::vector<double> runMono (dspFaust& model, const std::vector<double>& input, int blockSize = 64);
// Runs a two-in, two-out model over both signals in blocks of blockSize.
std::vector<std::vector<double>> runStereo (dspFaust& model, const std::vector<double>& left,
                                            const std::vector<double>& right, int blockSize = 64);

// Largest magnitude of signal[begin, end).
double peak (const std::vector<double>& signal, size_t begin, size_t end);

// Every output cell of a model by label, in declaration order: a stereo model
// declares each label once per channel.
using OutputCells = std::map<std::string, std::vector<double*>>;
OutputCells collectOutputCells (dspFaust& model);

// A model initialised at the rate with its control map filled.
struct MonoModel
{
    explicit MonoModel (int sampleRate = kSampleRate);
    void set (const char* label, double value) { map.setParamValue (label, value); }
    double get (const char* label) { return map.getParamValue (label); }

    dsp407M model {};
    MapUI map;
};

// The stereo model with its control map and both channels' output cells, which
// the map alone cannot tell apart.
struct StereoModel
{
    explicit StereoModel (int sampleRate = kSampleRate);
    void set (const char* label, double value) { map.setParamValue (label, value); }
    double get (const char* label) { return map.getParamValue (label); }
    // channel 0 or 1
    double cell (const std::string& label, int channel) const { return *cells.at (label)[(size_t) channel]; }

    // Runs the two signals through the model in blocks of blockSize.
    std::vector<std::vector<double>> run (const std::vector<double>& left, const std::vector<double>& right,
                                          int blockSize = 64);

    dsp407S model {};
    MapUI map;
    OutputCells cells;
};
} // namespace halvern::test
