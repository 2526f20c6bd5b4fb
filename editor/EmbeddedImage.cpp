#include "EmbeddedImage.h"

#include "BinaryData.h"

#include <algorithm>
#include <atomic>

namespace
{
// The framework's key for a picture from memory: the address of its data.
juce::int64 cacheKeyOf (const void* data) { return (juce::int64) (juce::pointer_sized_int) data; }

// Width times height from the PNG header, the measure of a picture's decoding
// work; 0 when the data is too short to hold one.
juce::int64 pixelCountOf (const EmbeddedPicture& picture)
{
    constexpr int widthOffset = 16, heightOffset = 20;
    if (picture.size < heightOffset + 4)
        return 0;
    const auto* bytes = static_cast<const juce::uint8*> (picture.data);
    return (juce::int64) juce::ByteOrder::bigEndianInt (bytes + widthOffset)
           * (juce::int64) juce::ByteOrder::bigEndianInt (bytes + heightOffset);
}

// Largest first, so that no large picture is left to start last.
std::vector<EmbeddedPicture> picturesMissingFromCache()
{
    auto pictures = embeddedPictures();
    pictures.erase (std::remove_if (pictures.begin(), pictures.end(),
                                    [] (const EmbeddedPicture& picture)
                                    { return juce::ImageCache::getFromHashCode (cacheKeyOf (picture.data)).isValid(); }),
                    pictures.end());
    std::sort (pictures.begin(), pictures.end(),
               [] (const auto& a, const auto& b) { return pixelCountOf (a) > pixelCountOf (b); });
    return pictures;
}

// A picture as the decoders hand it over: a null image when decoding it
// failed in any way, which its component then decodes itself.
juce::Image decodedOrNull (const EmbeddedPicture& picture) noexcept
{
    try
    {
        return juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
    }
    catch (...)
    {
        return {};
    }
}
} // namespace

juce::Image loadEmbeddedImage (const void* data, int size)
{
    return juce::SoftwareImageType().convert (juce::ImageCache::getFromMemory (data, size));
}

std::vector<EmbeddedPicture> embeddedPictures()
{
    std::vector<EmbeddedPicture> pictures;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto* name = BinaryData::namedResourceList[i];
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        if (juce::String (BinaryData::getNamedResourceOriginalFilename (name)).endsWithIgnoreCase (".png"))
            pictures.push_back ({ data, size });
    }
    return pictures;
}

struct PictureDecoders::Batch
{
    const std::vector<EmbeddedPicture>& pictures;
    std::vector<juce::Image>& images;
    std::atomic<size_t> next { 0 };

    // Each thread in the batch takes the next picture nobody has taken yet.
    void decodeInTurn() noexcept
    {
        for (auto i = next++; i < pictures.size(); i = next++)
            images[i] = decodedOrNull (pictures[i]);
    }
};

// Offers a batch to the workers for as long as it lives, and on its way out
// waits until every worker that took part has left it.
class PictureDecoders::Publication
{
public:
    Publication (PictureDecoders& decodersToUse, Batch& offer) : decoders (decodersToUse)
    {
        {
            const std::lock_guard<std::mutex> held (decoders.lock);
            decoders.batch = &offer;
            ++decoders.generation;
        }
        decoders.published.notify_all();
    }

    ~Publication()
    {
        std::unique_lock<std::mutex> held (decoders.lock);
        decoders.batch = nullptr;
        decoders.left.wait (held, [this] { return decoders.workersInBatch == 0; });
    }

private:
    PictureDecoders& decoders;
};

PictureDecoders::PictureDecoders (size_t count, const ThreadStarter& startThread)
{
    try
    {
        workers.reserve (count);
        while (workers.size() < count)
            workers.emplace_back (startThread ([this] { serve(); }));
    }
    catch (...)
    {
        // No more threads to be had: the ones started and the caller decode.
    }
}

PictureDecoders::~PictureDecoders()
{
    {
        const std::lock_guard<std::mutex> held (lock);
        stopping = true;
    }
    published.notify_all();
    workers.clear();
}

void PictureDecoders::serve()
{
    std::uint64_t served = 0;
    for (;;)
    {
        Batch* current = nullptr;
        {
            std::unique_lock<std::mutex> held (lock);
            published.wait (held, [&] { return stopping || (batch != nullptr && generation != served); });
            if (stopping)
                return;
            served = generation;
            current = batch;
            ++workersInBatch;
        }
        current->decodeInTurn();
        {
            const std::lock_guard<std::mutex> held (lock);
            --workersInBatch;
        }
        left.notify_all();
    }
}

std::vector<juce::Image> PictureDecoders::decode (const std::vector<EmbeddedPicture>& pictures)
{
    std::vector<juce::Image> images (pictures.size());
    Batch offer { pictures, images };
    {
        const Publication offered (*this, offer);
        offer.decodeInTurn();
    }
    return images;
}

PictureDecoders& PictureDecoders::ofModule()
{
    const auto cores = (size_t) std::max (1u, std::thread::hardware_concurrency());
    static PictureDecoders decoders (std::min (maximumWorkers, cores - 1));
    return decoders;
}

void decodeEmbeddedPicturesIntoCache (PictureDecoders& decoders)
{
    try
    {
        const auto pictures = picturesMissingFromCache();
        const auto images = decoders.decode (pictures);
        // On this thread: the cache starts its expiry timer here.
        for (size_t i = 0; i < pictures.size(); ++i)
            if (images[i].isValid())
                juce::ImageCache::addImageToCache (images[i], cacheKeyOf (pictures[i].data));
    }
    catch (...)
    {
        // Each component decodes what the cache lacks on this thread as it loads it.
    }
}
