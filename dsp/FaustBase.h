// The generator's base class and declaration interfaces, shared by every model.
// Faust's `dsp` base is compiled under the name `dspFaust` so that it can never
// collide with the framework's juce::dsp namespace in the files that see both.
#pragma once

#ifndef FAUSTFLOAT
#error "FAUSTFLOAT must be defined as double by the build for every user of the models"
#endif

#define dsp dspFaust
#include <faust/dsp/dsp.h>
#undef dsp

#include <faust/gui/MapUI.h>
#include <faust/gui/UI.h>
#include <faust/gui/meta.h>
