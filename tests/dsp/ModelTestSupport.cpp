/*
 * Builds deterministic test signals, feeds them through a model block by block, and wraps a
 * factory-made model with access to its cells. The runners copy their input because compute takes
 * pointers to mutable samples. They neither initialise nor clear the model, so successive runs
 * continue from the state the last one left.
 */
#include "ModelTestSupport.h"

#include <faust/gui/DecoratorUI.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace halvern::test
{
std::vector<double> sine (double frequency, double amplitude, int length, int sampleRate)
{
    std::vector<double> signal ((size_t) length);
    // Starts at phase zero. At 48000 Hz a 1000 Hz sine repeats every 48 samples and peaks at index
    // 12.
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = amplitude * std::sin (2.0 * M_PI * frequency * (double) i / sampleRate);
    return signal;
}

std::vector<double> noise (double amplitude, int length, unsigned seed)
{
    // The generator is local and seeded, so the same arguments give the same samples on each call.
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> uniform (-amplitude, amplitude);
    std::vector<double> signal ((size_t) length);
    for (auto& sample : signal)
        sample = uniform (generator);
    return signal;
}

std::vector<double> constant (double value, int length)
{
    return std::vector<double> ((size_t) length, value);
}

std::vector<double> concat (const std::vector<std::vector<double>>& parts)
{
    std::vector<double> signal;
    for (const auto& part : parts)
        signal.insert (signal.end(), part.begin(), part.end());
    return signal;
}

std::vector<double> runMono (dspFaust& model, const std::vector<double>& input, int blockSize)
{
    std::vector<double> inputCopy (input), output (input.size());
    // blockSize must be positive, as zero would never advance. The final block holds the
    // remainder.
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const int count = (int) std::min ((size_t) blockSize, input.size() - start);
        double* in = inputCopy.data() + start;
        double* out = output.data() + start;
        model.compute (count, &in, &out);
    }
    return output;
}

std::vector<std::vector<double>> runStereo (dspFaust& model, const std::vector<double>& left,
                                            const std::vector<double>& right, int blockSize)
{
    std::vector<double> l (left), r (right), outL (left.size()), outR (left.size());
    // The length of left drives the loop, so right must be at least as long.
    for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
    {
        const int count = (int) std::min ((size_t) blockSize, left.size() - start);
        double* in[] = { l.data() + start, r.data() + start };
        double* out[] = { outL.data() + start, outR.data() + start };
        model.compute (count, in, out);
    }
    return { outL, outR };
}

double peak (const std::vector<double>& signal, size_t begin, size_t end)
{
    double largest = 0.0;
    // end may exceed the signal and is cut to its size; an empty range gives 0.
    for (size_t i = begin; i < std::min (end, signal.size()); ++i)
        largest = std::max (largest, std::abs (signal[i]));
    return largest;
}

namespace
{
// Collects the output cells in declaration order.
struct CellCollector : GenericUI
{
    void addHorizontalBargraph (const char* label, double* zone, double, double) override
    {
        // Cells are appended as they are declared, so for a stereo model the index in the vector
        // is the channel.
        cells[label].push_back (zone);
    }
    OutputCells cells;
};
} // namespace

OutputCells collectOutputCells (dspFaust& model)
{
    CellCollector collector;
    model.buildUserInterface (&collector);
    return collector.cells;
}

GeneratedModel::GeneratedModel (ModelFactory create, int sampleRate) : owned (create()), model (*owned)
{
    // The map and the collector store pointers to cells, not values, so they can be filled before
    // init and still show what init and later blocks write.
    model.buildUserInterface (&map);
    cells = collectOutputCells (model);
    model.init (sampleRate);
}

std::vector<std::vector<double>> StereoModel::run (const std::vector<double>& left, const std::vector<double>& right,
                                                   int blockSize)
{
    return runStereo (model, left, right, blockSize);
}
} // namespace halvern::test
