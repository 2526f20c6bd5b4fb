// Time per sample and multiples of real time of the mono model at 48 kHz, for the
// production build, the generator's scalar code and the same source generated
// with other speed options. Before timing, each variant's output is compared bit
// for bit with the scalar code's: only an identical variant may be used.
#include "dsp407M.h"
#include "dsp407M_exp10.h"
#include "dsp407M_ftz2.h"
#include "dsp407M_scalar.h"
#include "dsp407M_vec512.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int kSampleRate = 48000;

// A four-second stand-in for programme material: a tone with noise and level changes.
const std::vector<double>& programme()
{
    static const std::vector<double> signal = [] {
        std::vector<double> s ((size_t) kSampleRate * 4);
        std::mt19937 generator (3);
        std::uniform_real_distribution<double> uniform (-0.2, 0.2);
        for (size_t i = 0; i < s.size(); ++i)
        {
            const double envelope = 0.2 + 0.8 * std::abs (std::sin ((double) i * 2e-4));
            s[i] = envelope * (0.6 * std::sin ((double) i * 0.13) + uniform (generator));
        }
        return s;
    }();
    return signal;
}

template <typename Model>
void prepare (Model& model)
{
    MapUI map;
    model.buildUserInterface (&map);
    model.init (kSampleRate);
    map.setParamValue ("INPUT", -25.0);
    map.setParamValue ("SLOPE", 6.0);
}

template <typename Model>
std::vector<double> render (int blockSize)
{
    Model model {};
    prepare (model);
    std::vector<double> input (programme()), output (input.size());
    for (size_t start = 0; start + (size_t) blockSize <= input.size(); start += (size_t) blockSize)
    {
        double* in = input.data() + start;
        double* out = output.data() + start;
        model.compute (blockSize, &in, &out);
    }
    return output;
}

template <typename Model>
void BM_Mono (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    Model model {};
    prepare (model);
    std::vector<double> input (programme()), output (input.size());
    size_t start = 0;
    for (auto _ : state)
    {
        if (start + (size_t) blockSize > input.size())
            start = 0;
        double* in = input.data() + start;
        double* out = output.data() + start;
        model.compute (blockSize, &in, &out);
        benchmark::DoNotOptimize (out[0]);
        start += (size_t) blockSize;
    }
    const double samples = (double) state.iterations() * blockSize;
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (samples / kSampleRate, benchmark::Counter::kIsRate);
}

template <typename Model>
void reportIdentity (const char* name)
{
    for (int blockSize : { 32, 512 })
    {
        const bool same = render<Model> (blockSize) == render<dsp407M_scalar> (blockSize);
        std::printf ("%-16s block %3d: output %s the scalar code's\n", name, blockSize,
                     same ? "identical to" : "DIFFERS from");
    }
}
} // namespace

#define HALVERN_MODEL_BENCHMARK(Model) BENCHMARK_TEMPLATE (BM_Mono, Model)->Arg (32)->Arg (512)
HALVERN_MODEL_BENCHMARK (dsp407M);
HALVERN_MODEL_BENCHMARK (dsp407M_scalar);
HALVERN_MODEL_BENCHMARK (dsp407M_vec512);
HALVERN_MODEL_BENCHMARK (dsp407M_exp10);
HALVERN_MODEL_BENCHMARK (dsp407M_ftz2);

int main (int argc, char** argv)
{
    reportIdentity<dsp407M> ("dsp407M");
    reportIdentity<dsp407M_vec512> ("dsp407M_vec512");
    reportIdentity<dsp407M_exp10> ("dsp407M_exp10");
    reportIdentity<dsp407M_ftz2> ("dsp407M_ftz2");
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
