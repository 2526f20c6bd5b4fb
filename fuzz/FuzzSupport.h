// What every fuzz target shares: the framework set up once for the run, a
// check that names the broken expectation, and writing an input as a file.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The one T of the run, built on first use and never destroyed: the
// framework's singletons it relies on may be gone when statics are.
template <typename T>
T& lastingInstance()
{
    static auto* instance = new T();
    return *instance;
}

// Aborts, naming the line, so that the fuzzer records the input.
void check (bool condition, int line = __builtin_LINE());

// The bytes as the whole file; the framework's replaceWithData would delete
// the file for no bytes at all.
void writeFile (const juce::File& file, const uint8_t* data, size_t size);
