// The typefaces compiled into the module, each made once per process.
#pragma once

#include <juce_graphics/juce_graphics.h>

juce::Typeface::Ptr interMediumTypeface();
juce::Typeface::Ptr interLightTypeface();
