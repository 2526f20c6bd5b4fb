// Building the engine allocates, and an allocation may fail: whatever was built
// until then must be freed. Every allocation of this program goes through the
// operators below, which count the live blocks and can make the n-th one fail.
#include "DspEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
long liveBlocks = 0;
long allocationsBeforeFailure = -1; // negative: none fails

void* allocate (std::size_t size)
{
    if (allocationsBeforeFailure == 0)
        throw std::bad_alloc();
    if (allocationsBeforeFailure > 0)
        --allocationsBeforeFailure;
    void* block = std::malloc (size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    ++liveBlocks;
    return block;
}

void release (void* block) noexcept
{
    if (block == nullptr)
        return;
    --liveBlocks;
    std::free (block);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* block) noexcept { release (block); }
void operator delete[] (void* block) noexcept { release (block); }
void operator delete (void* block, std::size_t) noexcept { release (block); }
void operator delete[] (void* block, std::size_t) noexcept { release (block); }

TEST (EngineAllocation, AFailedAllocationWhileBuildingLeavesNothingBehind)
{
    {
        DspEngine warmUp; // anything allocated once per program happens here
    }
    bool built = false;
    for (long failing = 0; ! built; ++failing)
    {
        const long before = liveBlocks;
        allocationsBeforeFailure = failing;
        try
        {
            DspEngine engine;
            allocationsBeforeFailure = -1;
            built = true;
        }
        catch (const std::bad_alloc&)
        {
            allocationsBeforeFailure = -1;
        }
        ASSERT_EQ (liveBlocks, before) << "when allocation " << failing << " failed";
    }
}
