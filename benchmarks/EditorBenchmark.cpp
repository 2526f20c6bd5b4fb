// The editor's costs: opening it (first with the pictures still to decode, then
// from the image cache), the memory its decoded pictures hold, and the work of
// one 60 ms meter refresh, which repaints the two lamps and the VU meter.
#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"

#include "BinaryData.h"

#include <benchmark/benchmark.h>

namespace
{
HalvernL470Processor& sharedProcessor()
{
    static HalvernL470Processor processor;
    return processor;
}

void BM_OpenEditor (benchmark::State& state)
{
    for (auto _ : state)
    {
        if (state.range (0) == 0)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }
        HalvernAudioProcessorEditor editor (sharedProcessor());
        benchmark::DoNotOptimize (editor.getWidth());
    }
}

// What one refresh paints: each indicator over its whole bounds, at the canvas's
// default scale.
void BM_MeterRefresh (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    processor.parameters.getParameter ("MODE")->setValueNotifyingHost ((float) state.range (0));
    HalvernAudioProcessorEditor editor (processor);
    auto& panel = editor.component.editor;
    juce::Image target (juce::Image::ARGB, 400, 200, true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (0.4f));
        for (juce::Component* part : { (juce::Component*) &panel.attackIndicator, (juce::Component*) &panel.olIndicator,
                                       (juce::Component*) &panel.vuMeter })
            part->paintEntireComponent (g, false);
    }
    state.counters["per_second_at_60ms"] = benchmark::Counter (1000.0 / 60.0, benchmark::Counter::kDefaults);
}

void reportDecodedPictureMemory()
{
    std::int64_t bytes = 0;
    int pictures = 0;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        if (image.isValid())
        {
            bytes += (std::int64_t) image.getWidth() * image.getHeight() * 4;
            ++pictures;
        }
    }
    std::printf ("decoded pictures: %d, %.1f MB as 32-bit pixels\n", pictures, (double) bytes / (1024.0 * 1024.0));
}
} // namespace

BENCHMARK (BM_OpenEditor)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_MeterRefresh)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    reportDecodedPictureMemory();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
