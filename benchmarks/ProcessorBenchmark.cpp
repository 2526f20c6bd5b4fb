// Stereo processing through the plug-in's processBlock (single precision) at
// 48 kHz against the engine alone on the same blocks: the difference is the
// processor's own cost (play head, parameter push, precision conversion).
// The processor runs with settled parameters (its smoothers at rest before the
// timing starts) and with every parameter automated, each moving every block as
// a host's automation would set it: the second argument, 0 or 1.
#include "HalvernL470Processor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kSampleRate = 48000.0;

template <typename Sample>
juce::AudioBuffer<Sample> programme (int blockSize)
{
    juce::AudioBuffer<Sample> block (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (c, i, (Sample) (0.5 * std::sin (i * 0.05 * (c + 1))));
    return block;
}

void reportRate (benchmark::State& state, int blockSize)
{
    const double samples = (double) state.iterations() * blockSize;
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (samples / kSampleRate, benchmark::Counter::kIsRate);
}

enum ParameterMotion
{
    settled,
    automated
};

// Two seconds: ample for the model's control smoothers to come to rest.
constexpr int kSettlingSamples = (int) kSampleRate * 2;

// Sets every parameter, each on a triangle of its own period over its range.
void moveParameters (HalvernL470Processor& processor, long block)
{
    const auto& parameters = processor.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
    {
        const int period = 40 + 6 * i;
        const float phase = (float) (block % period) / (float) period;
        parameters[i]->setValueNotifyingHost (phase < 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase);
    }
}

void BM_ProcessorStereoFloat (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    const bool automate = state.range (1) == automated;
    HalvernL470Processor processor;
    processor.prepareToPlay (kSampleRate, blockSize);
    const auto source = programme<float> (blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    long blocks = 0;
    const auto next = [&] {
        if (automate)
            moveParameters (processor, blocks);
        ++blocks;
        block.makeCopyOf (source, true);
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0)[0]);
    };
    for (int settling = 0; settling < kSettlingSamples; settling += blockSize)
        next();
    for (auto _ : state)
        next();
    reportRate (state, blockSize);
}

void BM_EngineStereo (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    DspEngine engine;
    engine.prepare (kSampleRate, blockSize, 2, 2);
    const auto source = programme<double> (blockSize);
    juce::AudioBuffer<double> block (2, blockSize);
    for (auto _ : state)
    {
        block.makeCopyOf (source, true);
        engine.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0)[0]);
    }
    reportRate (state, blockSize);
}
} // namespace

// Arguments: block size; settled (0) or automated (1) parameters.
BENCHMARK (BM_ProcessorStereoFloat)->ArgsProduct ({ { 64, 512 }, { settled, automated } });
BENCHMARK (BM_EngineStereo)->Arg (64)->Arg (512);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
