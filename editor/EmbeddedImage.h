// Pictures compiled into the module, decoded once through the image cache.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The embedded PNG as an in-memory software image (a null image when it does
// not decode). The cache hands a second editor the picture it already decoded.
juce::Image loadEmbeddedImage (const void* data, int size);

struct EmbeddedPicture
{
    const void* data;
    int size;
};

// Every PNG compiled into the module.
std::vector<EmbeddedPicture> embeddedPictures();

// A few threads that decode pictures for the message thread. The module keeps
// one set for its whole life, so that opening many editors one after another
// starts no threads (each thread's allocator arena would keep its own memory).
class PictureDecoders
{
public:
    // Starts a thread running the function, as std::thread's constructor does
    // (and may throw as it does).
    using ThreadStarter = std::function<std::thread (std::function<void()>)>;

    // Past a few threads the largest picture alone decides how long a decode
    // takes, and each further thread would hold another picture's buffer.
    static constexpr size_t maximumWorkers = 3;

    // Starts up to `workers` threads; when a start fails, the ones started so
    // far serve, and with none the calling thread decodes everything.
    explicit PictureDecoders (size_t workers, const ThreadStarter& startThread = startStdThread);
    ~PictureDecoders();

    size_t workerCount() const { return workers.size(); }

    // Each picture decoded (a null image where it did not decode), the calling
    // thread taking part. Every worker has left the pictures when it returns,
    // also when it throws.
    std::vector<juce::Image> decode (const std::vector<EmbeddedPicture>& pictures);

    // The module's own: up to maximumWorkers threads, one fewer than the cores,
    // started at the first decode and ended when the module unloads.
    static PictureDecoders& ofModule();

    static std::thread startStdThread (std::function<void()> function) { return std::thread (std::move (function)); }

private:
    struct Batch;
    class Publication;
    // Joins its thread on every path, as std::jthread would.
    struct JoiningThread
    {
        std::thread thread;
        JoiningThread (std::thread&& started) noexcept : thread (std::move (started)) {}
        JoiningThread (JoiningThread&&) noexcept = default;
        ~JoiningThread()
        {
            if (thread.joinable())
                thread.join();
        }
    };

    void serve();

    std::mutex lock;
    std::condition_variable published, left;
    Batch* batch = nullptr;
    std::uint64_t generation = 0;
    size_t workersInBatch = 0;
    bool stopping = false;
    // Last, so that they are joined while the rest still stands.
    std::vector<JoiningThread> workers;
};

// Decodes the embedded pictures the image cache does not hold yet on the
// decoders' threads and this one, and adds them to the cache under the keys
// that juce::ImageCache::getFromMemory looks up, so that the components built
// next find their pictures there instead of decoding them one after another.
// Nothing it meets escapes it: a picture it could not decode is left for its
// component to decode on the message thread. Message thread only.
void decodeEmbeddedPicturesIntoCache (PictureDecoders& decoders = PictureDecoders::ofModule());
