// Ends the test program when a scope is still running after a time limit: a
// call that blocks for ever (a scan, a read of a FIFO) would otherwise hang
// the whole run instead of failing its test.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace halvern::test
{
class HangGuard
{
public:
    HangGuard (const char* what, int limitMs)
        : watcher ([this, what, limitMs] {
              if (ended.wait (limitMs))
                  return;
              std::fprintf (stderr, "%s still running after %d ms\n", what, limitMs);
              std::_Exit (EXIT_FAILURE);
          })
    {
    }
    ~HangGuard()
    {
        ended.signal();
        watcher.join();
    }

private:
    juce::WaitableEvent ended;
    std::thread watcher;
};
} // namespace halvern::test
