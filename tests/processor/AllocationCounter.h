// Counts heap allocations and mutex locks while a scope is active, on any thread.
#pragma once

#include <cstddef>

class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t allocations() const;
    std::size_t locks() const;
};
