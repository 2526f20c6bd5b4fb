// Time per sample and multiples of real time at 48 kHz: the mono model in its
// production build, the generator's scalar code, the scalar code of the sources
// without their reuse of held values, and the same source generated with other
// speed options; the stereo model (time per stereo sample, to set
// against two mono samples); and the engine around the stereo model, whose
// difference from the bare model is the cost of its copies in and out.
// Each runs with settled controls (the smoothers have come to rest before the
// timing starts) and with every control automated (each moves every block, so
// no smoother ever settles): the second argument, 0 or 1.
// Before timing, each variant's output is compared bit for bit with the scalar
// code's: only an identical variant may be used. On a shared machine, compare
// variants with --benchmark_enable_random_interleaving=true and repetitions.
#include "DspEngine.h"
#include "Models.h"

#include <benchmark/benchmark.h>
#include <faust/gui/DecoratorUI.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// The variants generated for this benchmark alone (benchmarks/CMakeLists.txt).
namespace halvern::models
{
std::unique_ptr<dspFaust> createMonoVec32();
std::unique_ptr<dspFaust> createMonoVec512();
std::unique_ptr<dspFaust> createMonoExp10();
std::unique_ptr<dspFaust> createMonoFtz2();
std::unique_ptr<dspFaust> createStereoVec32();
} // namespace halvern::models

namespace
{
using namespace halvern::models;
using CreateModel = std::unique_ptr<dspFaust> (*)();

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

void prepare (dspFaust& model)
{
    MapUI map;
    model.buildUserInterface (&map);
    model.init (kSampleRate);
    map.setParamValue ("INPUT", -25.0);
    map.setParamValue ("SLOPE", 6.0);
}

enum ControlMotion
{
    settled,
    automated
};

// Two seconds: ample for the control smoothers (time constant about 23 ms) to
// come to rest in the last bit.
constexpr int kSettlingSamples = kSampleRate * 2;

// Moves every control of a model through its declared range, each on a
// triangle of its own period, one step per block. Writes the cells directly, so
// that the timing holds no look-ups by name.
class ControlSweep : public GenericUI
{
public:
    explicit ControlSweep (dspFaust& model) { model.buildUserInterface (this); }

    void addHorizontalSlider (const char*, FAUSTFLOAT* zone, FAUSTFLOAT, FAUSTFLOAT min, FAUSTFLOAT max,
                              FAUSTFLOAT) override
    {
        controls.push_back ({ zone, min, max });
    }

    void step()
    {
        ++block;
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const int period = 40 + 6 * (int) i;
            const double phase = (double) (block % period) / period;
            const double triangle = phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
            *controls[i].zone = controls[i].min + triangle * (controls[i].max - controls[i].min);
        }
    }

private:
    struct Control
    {
        FAUSTFLOAT* zone;
        double min, max;
    };
    std::vector<Control> controls;
    long block = 0;
};

// The programme through each input of the model (the second one reversed),
// all outputs one after the other.
std::vector<double> render (CreateModel create, int blockSize)
{
    const auto model = create();
    prepare (*model);
    const auto channels = (size_t) model->getNumInputs();
    std::vector<std::vector<double>> inputs (channels, programme()),
        outputs (channels, std::vector<double> (programme().size()));
    if (channels > 1)
        std::reverse (inputs[1].begin(), inputs[1].end());
    for (size_t start = 0; start + (size_t) blockSize <= programme().size(); start += (size_t) blockSize)
    {
        std::vector<double*> in, out;
        for (size_t channel = 0; channel < channels; ++channel)
        {
            in.push_back (inputs[channel].data() + start);
            out.push_back (outputs[channel].data() + start);
        }
        model->compute (blockSize, in.data(), out.data());
    }
    std::vector<double> all;
    for (const auto& output : outputs)
        all.insert (all.end(), output.begin(), output.end());
    return all;
}

// per_sample: time per (mono or stereo) sample frame; x_realtime: seconds of audio per second.
void reportRate (benchmark::State& state, int blockSize)
{
    const double samples = (double) state.iterations() * blockSize;
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (samples / kSampleRate, benchmark::Counter::kIsRate);
}

// Runs blocks of the programme through process(start, blockSize), wrapping
// around, after the settling time. With automated controls (range 1),
// moveControls() runs before every block.
template <typename Process, typename MoveControls>
void runBlocks (benchmark::State& state, Process&& process, MoveControls&& moveControls)
{
    const int blockSize = (int) state.range (0);
    const bool automate = state.range (1) == automated;
    size_t start = 0;
    const auto next = [&] {
        if (start + (size_t) blockSize > programme().size())
            start = 0;
        if (automate)
            moveControls();
        process (start, blockSize);
        start += (size_t) blockSize;
    };
    for (int settling = 0; settling < kSettlingSamples; settling += blockSize)
        next();
    for (auto _ : state)
        next();
    reportRate (state, blockSize);
}

void BM_Mono (benchmark::State& state, CreateModel create)
{
    const auto model = create();
    prepare (*model);
    ControlSweep sweep (*model);
    std::vector<double> input (programme()), output (input.size());
    runBlocks (
        state,
        [&] (size_t start, int blockSize) {
            double* in = input.data() + start;
            double* out = output.data() + start;
            model->compute (blockSize, &in, &out);
            benchmark::DoNotOptimize (out[0]);
        },
        [&] { sweep.step(); });
}

void BM_Stereo (benchmark::State& state, CreateModel create)
{
    const auto model = create();
    prepare (*model);
    ControlSweep sweep (*model);
    std::vector<double> left (programme()), right (programme().rbegin(), programme().rend());
    std::vector<double> outLeft (left.size()), outRight (left.size());
    runBlocks (
        state,
        [&] (size_t start, int blockSize) {
            double* in[] = { left.data() + start, right.data() + start };
            double* out[] = { outLeft.data() + start, outRight.data() + start };
            model->compute (blockSize, in, out);
            benchmark::DoNotOptimize (out[0][0]);
        },
        [&] { sweep.step(); });
}

void BM_EngineStereo (benchmark::State& state)
{
    DspEngine engine;
    engine.prepare (kSampleRate, 512, 2, 2);
    engine.setControl ("INPUT", -25.0);
    engine.setControl ("SLOPE", 6.0);
    const int blockSize = (int) state.range (0);
    juce::AudioBuffer<double> source (2, (int) programme().size()), block (2, blockSize);
    source.copyFrom (0, 0, programme().data(), source.getNumSamples());
    source.copyFrom (1, 0, programme().data(), source.getNumSamples());
    source.reverse (1, 0, source.getNumSamples());
    runBlocks (
        state,
        [&] (size_t start, int size) {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, source, channel, (int) start, size);
            engine.process (block);
            benchmark::DoNotOptimize (block.getReadPointer (0)[0]);
        },
        [] {});
}

void reportIdentity (const char* name, CreateModel create, CreateModel createScalar = createMonoScalar)
{
    for (int blockSize : { 32, 512 })
    {
        const bool same = render (create, blockSize) == render (createScalar, blockSize);
        std::printf ("%-19s block %3d: output %s the scalar code's\n", name, blockSize,
                     same ? "identical to" : "DIFFERS from");
    }
}
} // namespace

// Arguments: block size; settled (0) or automated (1) controls.
#define HALVERN_BLOCKS ArgsProduct ({ { 64, 512 }, { settled, automated } })
BENCHMARK_CAPTURE (BM_Mono, dsp407M, createMono)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_scalar, createMonoScalar)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_recomputing, createMonoRecomputing)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_vec32, createMonoVec32)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_vec512, createMonoVec512)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_exp10, createMonoExp10)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Mono, dsp407M_ftz2, createMonoFtz2)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Stereo, dsp407S, createStereo)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Stereo, dsp407S_scalar, createStereoScalar)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Stereo, dsp407S_recomputing, createStereoRecomputing)->HALVERN_BLOCKS;
BENCHMARK_CAPTURE (BM_Stereo, dsp407S_vec32, createStereoVec32)->HALVERN_BLOCKS;
// The engine's copies do not depend on the controls: settled only.
BENCHMARK (BM_EngineStereo)->Args ({ 64, settled })->Args ({ 512, settled });

int main (int argc, char** argv)
{
    reportIdentity ("dsp407M", createMono);
    reportIdentity ("dsp407M_recomputing", createMonoRecomputing);
    reportIdentity ("dsp407M_vec32", createMonoVec32);
    reportIdentity ("dsp407M_vec512", createMonoVec512);
    reportIdentity ("dsp407M_exp10", createMonoExp10);
    reportIdentity ("dsp407M_ftz2", createMonoFtz2);
    reportIdentity ("dsp407S", createStereo, createStereoScalar);
    reportIdentity ("dsp407S_recomputing", createStereoRecomputing, createStereoScalar);
    reportIdentity ("dsp407S_vec32", createStereoVec32, createStereoScalar);
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
