// Signals and drivers shared by the model tests. The models come from their
// factories (Models.h): each generated class is compiled once, in the model
// library, not again in every test that runs it.
#pragma once

#include "Models.h"

#include <map>
#include <memory>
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

// One of the factories of Models.h.
using ModelFactory = std::unique_ptr<dspFaust> (*)();

// A model from its factory, initialised at the rate, with its control map
// filled and its output cells collected. The fixture owns the model that
// `model` refers to, so it is never copied.
struct GeneratedModel
{
    GeneratedModel (ModelFactory create, int sampleRate);
    GeneratedModel (const GeneratedModel&) = delete;
    GeneratedModel& operator= (const GeneratedModel&) = delete;

    void set (const char* label, double value) { map.setParamValue (label, value); }
    double get (const char* label) { return map.getParamValue (label); }

private:
    const std::unique_ptr<dspFaust> owned;

public:
    dspFaust& model;
    MapUI map;
    OutputCells cells;
};

// A one-in, one-out model: the production one unless told otherwise.
struct MonoModel : GeneratedModel
{
    explicit MonoModel (int sampleRate = kSampleRate, ModelFactory create = models::createMono)
        : GeneratedModel (create, sampleRate)
    {
    }
};

// A two-in, two-out model, whose channels' output cells the map alone cannot
// tell apart.
struct StereoModel : GeneratedModel
{
    explicit StereoModel (int sampleRate = kSampleRate, ModelFactory create = models::createStereo)
        : GeneratedModel (create, sampleRate)
    {
    }

    // channel 0 or 1
    double cell (const std::string& label, int channel) const { return *cells.at (label)[(size_t) channel]; }

    // Runs the two signals through the model in blocks of blockSize.
    std::vector<std::vector<double>> run (const std::vector<double>& left, const std::vector<double>& right,
                                          int blockSize = 64);
};
} // namespace halvern::test
