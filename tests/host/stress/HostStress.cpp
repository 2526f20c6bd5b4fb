// host_stress [seconds [update-server-port]]
//
// A demanding host in one process: several instances of the built bundle, each
// with an audio thread of its own that runs blocks of 1 to 4096 samples and
// automates every parameter (bypass included) at random, while the message
// thread re-prepares instances at other sample rates and precisions, opens,
// resizes and closes their editors, copies the state of one instance into
// another and checks that it arrived whole, and replaces whole instances.
// With a port, a server on 127.0.0.1 takes the instances' update requests and
// never answers them, so that instances end while their check is under way
// (for a bundle built to ask that address).
// Prints what it did; exits with 1 when an output was not finite or a
// restored state differed from the saved one.
#include "HostedPlugin.h"
#include "TolerantXErrors.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

namespace halvern::host
{
namespace
{
constexpr int instanceCount = 4;
constexpr int maximumBlock = 4096;
constexpr int maximumOpenEditors = 2;
// 384000 lies above the highest rate the gain stage tunes itself for.
constexpr double sampleRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 };

// Accepts connections and holds them open without a word.
class SilentServer : private juce::Thread
{
public:
    explicit SilentServer (int port) : juce::Thread ("silent server")
    {
        if (! listener.createListener (port, "127.0.0.1"))
            throw std::runtime_error ("cannot listen on 127.0.0.1:" + std::to_string (port));
        startThread();
    }

    ~SilentServer() override
    {
        signalThreadShouldExit();
        listener.close();
        stopThread (2000);
    }

    int connections() const { return accepted.load(); }

private:
    void run() override
    {
        while (! threadShouldExit())
            if (listener.waitUntilReady (true, 100) == 1)
                if (auto* connection = listener.waitForNextConnection())
                {
                    held.emplace_back (connection);
                    ++accepted;
                }
    }

    juce::StreamingSocket listener;
    std::vector<std::unique_ptr<juce::StreamingSocket>> held;
    std::atomic<int> accepted { 0 };
};

struct Totals
{
    std::atomic<juce::int64> blocks { 0 }, samples { 0 }, automationEvents { 0 }, nonFiniteBlocks { 0 };
    int instancesCreated = 0, preparations = 0, editorsOpened = 0, editorResizes = 0, statesCompared = 0,
        statesDiffering = 0;
    double longestDestruction = 0.0;
    int openEditors = 0;
};

// One hosted instance and the thread that plays it. The message thread stops
// the audio (see pauseAudio) before it prepares the instance again, as hosts do.
class PlayedInstance
{
public:
    PlayedInstance (juce::AudioPluginFormatManager& formats, Totals& totalsToUse, unsigned seed)
        : plugin (createBuiltInstance (formats)), totals (totalsToUse), random (seed)
    {
        if (plugin == nullptr)
            throw std::runtime_error ("the built bundle gave no instance");
        ++totals.instancesCreated;
        prepare (Precision::singlePrecision, 48000.0);
        audio = std::thread ([this] { play(); });
    }

    ~PlayedInstance()
    {
        closeEditor();
        running = false;
        audio.join();
        plugin->releaseResources();
        const auto start = std::chrono::steady_clock::now();
        plugin.reset();
        totals.longestDestruction = std::max (
            totals.longestDestruction, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    void prepare (Precision precision, double sampleRate)
    {
        pauseAudio();
        plugin->releaseResources();
        plugin->setProcessingPrecision (precision);
        plugin->prepareToPlay (sampleRate, maximumBlock);
        ++totals.preparations;
        wantAudio = true;
    }

    // Automation stops after the block under way.
    void holdAutomation()
    {
        automationHeld = true;
        const auto seen = blocksPlayed.load();
        while (isPlaying && blocksPlayed.load() < seen + 2)
            std::this_thread::yield();
    }

    void releaseAutomation() { automationHeld = false; }

    void openOrChangeEditor (std::mt19937& dice)
    {
        if (editor == nullptr)
        {
            // Each open editor repaints its meters on the message thread all
            // the time; more would leave no time for the rest of the run.
            if (totals.openEditors >= maximumOpenEditors)
                return;
            editor.reset (plugin->createEditorIfNeeded());
            if (editor == nullptr)
                throw std::runtime_error ("the instance gave no editor");
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);
            ++totals.editorsOpened;
            ++totals.openEditors;
        }
        else if (dice() % 3 == 0)
            closeEditor();
        else
        {
            const int width = 600 + (int) (dice() % 900);
            editor->setSize (width, width * 740 / 3000);
            ++totals.editorResizes;
        }
    }

    juce::AudioPluginInstance& instance() { return *plugin; }

private:
    void closeEditor()
    {
        if (editor == nullptr)
            return;

        // The framework's X11 embedding on the host side answers the plug-in
        // window's configure events with a message that refers to itself;
        // hiding the window and letting those messages run first keeps them
        // from arriving after the host's side of the window is gone.
        editor->setVisible (false);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        plugin->editorBeingDeleted (editor.get());
        editor.reset();
        --totals.openEditors;
    }

    // The audio thread first says it plays and then looks whether it may, so
    // that pauseAudio never sees it idle while a block is under way; it says
    // it is idle only when it has stopped.
    void pauseAudio()
    {
        wantAudio = false;
        while (isPlaying)
            std::this_thread::yield();
    }

    void play()
    {
        while (running)
        {
            isPlaying = true;
            if (! wantAudio)
            {
                isPlaying = false;
                std::this_thread::sleep_for (std::chrono::microseconds (200));
                continue;
            }
            playOneBlock();
        }
        isPlaying = false;
    }

    void playOneBlock()
    {
        if (! automationHeld)
            automate();

        const int length = 1 + (int) (random() % maximumBlock);
        const bool ok = plugin->isUsingDoublePrecision() ? playBlock (doubleBuffer, length)
                                                         : playBlock (floatBuffer, length);
        if (! ok)
            ++totals.nonFiniteBlocks;
        ++totals.blocks;
        totals.samples += length;
        ++blocksPlayed;
    }

    void automate()
    {
        const auto& parameters = plugin->getParameters();
        const int changes = (int) (random() % 4);
        for (int i = 0; i < changes; ++i)
        {
            auto* parameter = parameters[(int) (random() % (unsigned) parameters.size())];
            parameter->setValue (std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
            ++totals.automationEvents;
        }
    }

    template <typename Sample>
    bool playBlock (juce::AudioBuffer<Sample>& buffer, int length)
    {
        auto block = view (buffer, 0, length);
        std::uniform_real_distribution<Sample> noise ((Sample) -0.5, (Sample) 0.5);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < length; ++i)
                block.setSample (channel, i, noise (random));
        plugin->processBlock (block, midi);
        return allFinite (block);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    Totals& totals;
    std::mt19937 random;
    juce::AudioBuffer<float> floatBuffer { 2, maximumBlock };
    juce::AudioBuffer<double> doubleBuffer { 2, maximumBlock };
    juce::MidiBuffer midi;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::atomic<bool> running { true }, wantAudio { false }, isPlaying { false }, automationHeld { false };
    std::atomic<juce::int64> blocksPlayed { 0 };
    std::thread audio;
};

// Saves `from`, restores it into `to` with `to`'s automation held, and reads
// `to` back: the chunk must come back as it was saved.
bool copyState (PlayedInstance& from, PlayedInstance& to)
{
    juce::MemoryBlock saved, restored;
    to.holdAutomation();
    from.instance().getStateInformation (saved);
    to.instance().setStateInformation (saved.getData(), (int) saved.getSize());
    to.instance().getStateInformation (restored);
    to.releaseAutomation();
    return saved == restored;
}

int run (double seconds, int updateServerPort)
{
    std::unique_ptr<SilentServer> updateServer;
    if (updateServerPort > 0)
        updateServer = std::make_unique<SilentServer> (updateServerPort);

    juce::AudioPluginFormatManager formats;
    Totals totals;
    std::mt19937 dice (470);
    std::vector<std::unique_ptr<PlayedInstance>> instances;
    for (int i = 0; i < instanceCount; ++i)
        instances.push_back (std::make_unique<PlayedInstance> (formats, totals, dice()));

    const auto pick = [&] { return (size_t) (dice() % instances.size()); };
    const bool withEditors = ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count(); };

    for (int round = 0; elapsed() < seconds; ++round)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        // An editor's first paints take far longer than the rest of a round.
        if (withEditors && round % 4 == 0)
            instances[pick()]->openOrChangeEditor (dice);

        {
            const auto from = pick(), to = (from + 1 + dice() % (instances.size() - 1)) % instances.size();
            ++totals.statesCompared;
            if (! copyState (*instances[from], *instances[to]))
                ++totals.statesDiffering;
        }

        if (round % 3 == 0)
            instances[pick()]->prepare (dice() % 2 == 0 ? Precision::singlePrecision : Precision::doublePrecision,
                                        sampleRates[dice() % std::size (sampleRates)]);

        if (round % 50 == 49)
            instances[pick()] = std::make_unique<PlayedInstance> (formats, totals, dice());
    }
    instances.clear();

    std::cout << "host_stress: " << juce::String (elapsed(), 1) << " s, " << totals.instancesCreated
              << " instances (" << instanceCount << " at a time), " << totals.blocks << " blocks, " << totals.samples
              << " samples, " << totals.automationEvents << " automation events, " << totals.preparations
              << " preparations, " << totals.editorsOpened << " editors opened, " << totals.editorResizes
              << " resizes, " << totals.statesCompared << " states restored, " << totals.statesDiffering
              << " differing, " << totals.nonFiniteBlocks << " blocks not finite; update requests held: "
              << (updateServer != nullptr ? juce::String (updateServer->connections()) : juce::String ("none"))
              << ", longest instance destruction " << (int) std::lround (totals.longestDestruction * 1000.0)
              << " ms\n";
    return totals.statesDiffering == 0 && totals.nonFiniteBlocks == 0 ? 0 : 1;
}
} // namespace
} // namespace halvern::host

int main (int argc, char** argv)
{
    installTolerantXErrorHandler();
    const juce::ScopedJuceInitialiser_GUI framework;
    const double seconds = argc > 1 ? std::atof (argv[1]) : 60.0;
    const int updateServerPort = argc > 2 ? std::atoi (argv[2]) : 0;

    try
    {
        return halvern::host::run (seconds, updateServerPort);
    }
    catch (const std::exception& e)
    {
        std::cerr << "host_stress: " << e.what() << "\n";
        return 1;
    }
}
