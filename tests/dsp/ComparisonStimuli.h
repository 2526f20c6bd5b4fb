// The signals and settings over which the generated models are compared with
// other code of the same arithmetic, and the loop that runs two sides alike.
#pragma once

#include "ModelTestSupport.h"
#include "ReferenceComparison.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace halvern::test
{
constexpr int kLength = kSampleRate * 2 / 5;

struct Stimulus
{
    const char* name;
    std::function<std::vector<double>()> make;
};

struct Setting
{
    const char* name;
    Settings values;
    // Optional per-block automation: called with the block index before each block.
    std::function<Settings (int)> automation;
};

extern const std::vector<Stimulus> kStimuli;
extern const std::vector<Setting> kSettings;
// The stereo model's own settings, on top of every setting above.
extern const std::vector<Setting> kStereoSettings;

// Runs both sides of the pair over the inputs in blocks of changing size, with
// the setting applied first and its automation before each block, and records
// every channel's samples and cells: the pair's first side into first, its
// second into second (Pair::channels traces each).
template <typename Pair>
void runSideBySide (Pair& pair, const Setting& setting, const std::vector<std::vector<double>>& inputs, Trace* first,
                    Trace* second)
{
    static constexpr int kBlockPattern[] = { 64, 1, 333, 17, 512 };
    pair.apply (setting.values);
    auto in = inputs;
    for (int c = 0; c < Pair::channels; ++c)
        first[c].output = second[c].output = std::vector<double> (inputs[0].size());

    const size_t length = inputs[0].size();
    size_t start = 0;
    for (int block = 0; start < length; ++block)
    {
        if (setting.automation)
            pair.apply (setting.automation (block));
        const int count = (int) std::min<size_t> ((size_t) kBlockPattern[block % 5], length - start);
        double *inPtr[2] {}, *firstPtr[2] {}, *secondPtr[2] {};
        for (int c = 0; c < Pair::channels; ++c)
        {
            inPtr[c] = in[(size_t) c].data() + start;
            firstPtr[c] = first[c].output.data() + start;
            secondPtr[c] = second[c].output.data() + start;
        }
        pair.compute (count, inPtr, firstPtr, secondPtr);
        pair.record (first, second);
        start += (size_t) count;
    }
}
} // namespace halvern::test
