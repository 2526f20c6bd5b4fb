// The editor's costs: opening it (first with the pictures still to decode, then
// from the image cache), the memory its decoded pictures hold, the resident
// memory of a host that opens many editors one after another, and the work of
// one 60 ms meter refresh, which repaints the two lamps and the VU meter.
#include "EmbeddedImage.h"
#include "HalvernAudioProcessorEditor.h"
#include "HalvernL470Processor.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
constexpr double megabyte = 1024.0 * 1024.0;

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
        const std::unique_ptr<juce::AudioProcessorEditor> editor (sharedProcessor().createEditor());
        benchmark::DoNotOptimize (editor->getWidth());
    }
}

// One refresh as the window draws it: the areas of the two lamps and the meter,
// painted from the top of the window within those areas (the panel's picture
// under them included), at the default window size and the largest.
void BM_MeterRefresh (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    processor.parameters.getParameter ("MODE")->setValueNotifyingHost ((float) state.range (0));
    HalvernAudioProcessorEditor editor (processor);
    const int width = (int) state.range (1);
    editor.setSize (width, (int) (width * 740.0 / 3000.0));

    auto& panel = editor.component.editor;
    juce::RectangleList<int> refreshed;
    for (juce::Component* part : { (juce::Component*) &panel.attackIndicator, (juce::Component*) &panel.olIndicator,
                                   (juce::Component*) &panel.vuMeter })
        refreshed.add (editor.getLocalArea (part, part->getLocalBounds()));

    juce::Image window (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (window);
        g.reduceClipRegion (refreshed);
        editor.paintEntireComponent (g, false);
    }
}

// What the pictures hold in memory, and what decoding them costs on one
// thread: all of them one after another, and the largest alone, which bounds a
// first opening that decodes them side by side.
void reportPictures()
{
    std::int64_t bytes = 0;
    double totalMilliseconds = 0.0, longestMilliseconds = 0.0;
    const auto pictures = embeddedPictures();
    for (const auto& picture : pictures)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto image = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
        const auto milliseconds = juce::Time::getMillisecondCounterHiRes() - start;
        totalMilliseconds += milliseconds;
        longestMilliseconds = std::max (longestMilliseconds, milliseconds);
        if (image.isValid())
        {
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
            bytes += (std::int64_t) pixels.lineStride * pixels.height;
        }
    }
    std::printf ("pictures: %d, %.1f MB held in memory; decoding them one after another: %.1f ms, "
                 "the longest one alone: %.1f ms\n",
                 (int) pictures.size(), (double) bytes / megabyte, totalMilliseconds, longestMilliseconds);
}

// A figure of the process's memory from /proc/self/status, in bytes; 0 where
// the system does not say.
std::int64_t memoryFigure (const char* field)
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    const auto line = status.fromFirstOccurrenceOf (field, false, false).upToFirstOccurrenceOf ("\n", false, false);
    return line.trim().getLargeIntValue() * 1024;
}

std::int64_t peakResidentBytes() { return memoryFigure ("VmHWM:"); }

// The very first opening in this process, with nothing decoded yet, and how far
// it raises the peak resident memory (the pictures plus the decoders' buffers).
void reportFirstOpening()
{
    auto& processor = sharedProcessor();
    const auto peakBefore = peakResidentBytes();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    {
        const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        std::printf ("first opening in this process: %.1f ms", juce::Time::getMillisecondCounterHiRes() - start);
    }
    std::printf (", peak resident memory raised by %.1f MB\n", (double) (peakResidentBytes() - peakBefore) / megabyte);
}

// A host that creates an instance, opens its editor and destroys the instance,
// over and over. When its last instance goes, a host's copy of the module shuts
// the framework down and the image cache with it, so every cycle decodes all
// the pictures again; here the cache is emptied after each cycle to match.
void reportRepeatedOpenings()
{
    std::printf ("picture decoders: %d threads besides the message thread\n",
                 (int) PictureDecoders::ofModule().workerCount());
    std::printf ("resident memory after create/open/destroy cycles:");
    std::int64_t afterOne = 0;
    for (int cycle = 1; cycle <= 40; ++cycle)
    {
        {
            HalvernL470Processor processor;
            const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        }
        juce::ImageCache::releaseUnusedImages();
        const auto resident = memoryFigure ("VmRSS:");
        if (cycle == 1)
            afterOne = resident;
        if (cycle == 1 || cycle == 10 || cycle == 40)
            std::printf (" %d: %.1f MB%s", cycle, (double) resident / megabyte, cycle == 40 ? "" : ",");
        if (cycle == 40)
            std::printf (" (40 cycles: %+.1f MB over one)\n", (double) (resident - afterOne) / megabyte);
    }
}
} // namespace

BENCHMARK (BM_OpenEditor)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_MeterRefresh)
    ->ArgNames ({ "vintage", "width" })
    ->ArgsProduct ({ { 0, 1 }, { 1200, 2000 } })
    ->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    reportFirstOpening();
    reportRepeatedOpenings();
    reportPictures();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
