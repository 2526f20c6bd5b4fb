// halvern_artwork <output-dir> [<font-dir>]
//
// Draws every picture of the editor and writes them as PNG files. The panels
// come first, since the opaque strips are drawn over them; then every strip,
// sheet and lamp is drawn and written on its own thread.
#include "Artwork.h"
#include "Drawing.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#ifndef HALVERN_FONT_DIR
 // This folder is used when no second argument is given; a build that defines the macro itself
 // keeps its own value.
 #define HALVERN_FONT_DIR "/usr/share/fonts/opentype/inter"
#endif

namespace halvern::artwork
{
namespace
{
using Job = std::function<Pictures()>;

// Both finishes' plates, drawn before any job is listed. The jobs read them through references and
// never change them, so the threads need no lock here.
struct Panels
{
    PanelArt vintage, modern;
    const PanelArt& of (Finish finish) const { return finish == Finish::vintage ? vintage : modern; }
};

Panels renderPanels()
{
    // One plate is drawn on a second thread while this thread draws the other. get() waits for
    // that thread and passes on any exception thrown there.
    auto vintage = std::async (std::launch::async, renderPanel, Finish::vintage);
    auto modern = renderPanel (Finish::modern);
    return { vintage.get(), modern };
}

// The largest pictures first, so that the threads finish together.
std::vector<Job> listJobs (const Panels& panels)
{
    // The lambdas copy finish but hold references to the panels, the knobs and the switches. The
    // panels and the layouts must therefore outlive the jobs, which is why run() keeps the panels
    // in a local until runJobs has returned.
    std::vector<Job> jobs;

    jobs.push_back ([&panels] { return renderAboutPicture (panels.vintage); });

    for (const auto finish : allFinishes)
        jobs.push_back ([finish] { return renderMeter (finish); });

    for (const auto finish : allFinishes)
        for (const auto& knob : layoutFor (finish).knobs)
            jobs.push_back ([finish, &knob, &panels] { return renderKnob (finish, knob, panels.of (finish)); });

    for (const auto finish : allFinishes)
    {
        for (const auto& control : layoutFor (finish).switches)
            jobs.push_back ([finish, &control] { return renderSwitch (finish, control); });

        jobs.push_back ([finish, &panels] { return renderLamps (finish, panels.of (finish)); });
    }

    jobs.push_back ([&panels] { return panelPictures (panels.vintage, panels.modern); });
    jobs.push_back ([] { return renderEmblem(); });
    jobs.push_back ([] { return renderHeaderArt(); });
    jobs.push_back ([] { return renderPresetPanelArt(); });
    jobs.push_back ([] { return renderDialogArt(); });
    return jobs;
}

// Returns the size of the written file in bytes, or -1 if it could not be opened, encoded or fully
// written.
juce::int64 writePicture (const juce::File& folder, const Picture& picture)
{
    const auto file = folder.getChildFile (picture.fileName);
    // juce::FileOutputStream opens an existing file at its end, so without this a second run would
    // append the new PNG to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture.image, stream))
        return -1;

    // Bytes may still sit in the stream's buffer. Flushing first lets a late write error, such as
    // a full disk, show in the status read next.
    stream.flush();
    return stream.getStatus().wasOk() ? stream.getPosition() : -1;
}

// Results shared by all workers. The counters are atomic, and the lock serves only the error text.
struct Totals
{
    std::atomic<int> pictures { 0 };
    std::atomic<juce::int64> bytes { 0 };
    std::atomic<bool> failed { false };
    std::mutex reportLock;

    void add (const Picture& picture, juce::int64 size)
    {
        if (size < 0)
            return fail ("cannot write " + picture.fileName.toStdString());

        ++pictures;
        bytes += size;
    }

    void fail (const std::string& message)
    {
        // Holding the lock for the whole line keeps messages from two threads from mixing.
        const std::lock_guard<std::mutex> lock (reportLock);
        std::cerr << "halvern_artwork: " << message << "\n";
        failed = true;
    }
};

void runJobs (const std::vector<Job>& jobs, const juce::File& folder, Totals& totals)
{
    // Workers draw job numbers from this one counter, so a slow job holds up only its own thread.
    // Each worker also takes one number past the end before it stops: 10 jobs on 4 threads leave
    // the counter at 14.
    std::atomic<size_t> next { 0 };
    const auto worker = [&] {
        for (auto index = next++; index < jobs.size(); index = next++)
        {
            // An exception that left a std::thread would end the whole program. Caught here, it
            // costs only the rest of this job's pictures, and the worker goes on to the next job.
            try
            {
                for (const auto& picture : jobs[index]())
                    totals.add (picture, writePicture (folder, picture));
            }
            catch (const std::exception& e)
            {
                totals.fail (e.what());
            }
        }
    };

    // hardware_concurrency() may return 0 when the count is unknown; the lower limit turns that
    // into 1. The upper limit avoids threads with no job to take.
    const auto threadCount = juce::jlimit (1u, (unsigned) jobs.size(), std::thread::hardware_concurrency());
    std::vector<std::thread> threads;

    for (unsigned i = 1; i < threadCount; ++i)
        threads.emplace_back (worker);

    // The calling thread works as well, which is why the loop above starts at 1: a count of 8
    // starts seven threads.
    worker();

    for (auto& thread : threads)
        thread.join();
}

int run (const juce::File& folder, const juce::File& fontFolder)
{
    const auto start = std::chrono::steady_clock::now();

    if (! folder.createDirectory())
    {
        std::cerr << "halvern_artwork: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    if (! Fonts::load (fontFolder))
    {
        std::cerr << "halvern_artwork: cannot load Inter from " << fontFolder.getFullPathName() << "\n";
        return 1;
    }

    // The inner block ends the life of the panels, and the job list before them, ahead of
    // Fonts::release(). Fonts must stay loaded until the last job has drawn its text.
    Totals totals;
    {
        const auto panels = renderPanels();
        runJobs (listJobs (panels), folder, totals);
    }
    Fonts::release();

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << "halvern_artwork: " << totals.pictures << " pictures, " << totals.bytes << " bytes, in "
              << juce::String (elapsed.count(), 2) << " s\n";
    // A single failed picture makes the exit code 1, though the other pictures are still written.
    return totals.failed ? 1 : 0;
}
} // namespace
} // namespace halvern::artwork

// Exit codes are 0 for success, 1 for a failed run and 2 for wrong usage. Relative paths are taken
// from the working directory, while getChildFile keeps an absolute path as it is.
int main (int argc, char* argv[])
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: halvern_artwork <output-dir> [<font-dir>]\n";
        return 2;
    }

    const auto current = juce::File::getCurrentWorkingDirectory();
    const auto result = halvern::artwork::run (current.getChildFile (argv[1]),
                                               current.getChildFile (argc > 2 ? argv[2] : HALVERN_FONT_DIR));
    // No JUCE application object runs here to do this at exit, so the library's registered
    // singletons are deleted by hand after the last use of JUCE drawing.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
