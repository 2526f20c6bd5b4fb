// The pictures decoded ahead of the editor's components: the image cache must
// then hand each component the very picture it would have decoded itself.
#include "EditorTestSupport.h"
#include "EmbeddedImage.h"
#include "HalvernAudioProcessorEditor.h"
#include "ProcessorTestSupport.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>

using namespace halvern::test;

namespace
{
// The key juce::ImageCache::getFromMemory files a picture under.
juce::int64 cacheKeyOf (const void* data) { return (juce::int64) (juce::pointer_sized_int) data; }

bool isListed (const std::vector<EmbeddedPicture>& pictures, const void* data)
{
    return std::any_of (pictures.begin(), pictures.end(), [data] (const auto& picture) { return picture.data == data; });
}
} // namespace

TEST (EmbeddedPictures, EveryEmbeddedPictureIsListedAndNothingElse)
{
    const auto pictures = embeddedPictures();
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        EXPECT_EQ (isListed (pictures, data), juce::ImageFileFormat::loadFrom (data, (size_t) size).isValid())
            << BinaryData::namedResourceList[i];
    }
}

TEST (EmbeddedPictures, DecodedAheadTheyAreWhatTheCacheHandsOutPixelForPixel)
{
    juce::ImageCache::releaseUnusedImages();
    decodeEmbeddedPicturesIntoCache();

    for (const auto& picture : embeddedPictures())
    {
        const auto decodedAhead = juce::ImageCache::getFromHashCode (cacheKeyOf (picture.data));
        ASSERT_TRUE (decodedAhead.isValid()) << picture.size;
        EXPECT_EQ (juce::ImageCache::getFromMemory (picture.data, picture.size).getPixelData(),
                   decodedAhead.getPixelData());
        EXPECT_EQ (differingPixels (decodedAhead, juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size)),
                   0)
            << picture.size;
    }
}

// A host short of memory or threads: the decoders that could start, or the
// message thread alone, decode every picture, and the editor opens with them.
TEST (EmbeddedPictures, ADecodeWhoseWorkersCannotAllStartStillOpensTheEditorWithEveryPicture)
{
    for (const int failingStart : { 2, 1 })
    {
        SCOPED_TRACE (failingStart);
        int starts = 0;
        PictureDecoders decoders (PictureDecoders::maximumWorkers, [&] (std::function<void()> work) {
            if (++starts == failingStart)
                throw std::bad_alloc();
            return std::thread (std::move (work));
        });
        EXPECT_EQ (decoders.workerCount(), (size_t) failingStart - 1);

        juce::ImageCache::releaseUnusedImages();
        decodeEmbeddedPicturesIntoCache (decoders);
        std::map<const void*, juce::ImagePixelData*> decoded;
        for (const auto& picture : embeddedPictures())
        {
            decoded[picture.data] = juce::ImageCache::getFromHashCode (cacheKeyOf (picture.data)).getPixelData();
            EXPECT_NE (decoded[picture.data], nullptr) << picture.size;
        }

        HalvernL470Processor processor;
        HalvernAudioProcessorEditor editor (processor);
        // The parts took the decoded pictures rather than decoding their own.
        for (const auto& picture : embeddedPictures())
            EXPECT_EQ (juce::ImageCache::getFromHashCode (cacheKeyOf (picture.data)).getPixelData(),
                       decoded[picture.data])
                << picture.size;
    }
}
