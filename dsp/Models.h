// The generated gain-stage models. Each class is compiled once, in a source of
// its own in the model library; everything else creates the models here and
// runs them through the generator's base class.
#pragma once

// From the include path, as a system header: the generator's headers it brings
// in are not held to our warnings.
#include <FaustBase.h>

#include <memory>

namespace halvern::models
{
// The production models: one channel in and out, and two.
std::unique_ptr<dspFaust> createMono();
std::unique_ptr<dspFaust> createStereo();

// Tests and benchmarks only: the generator's plain scalar code of the same
// sources, which the production models must reproduce bit for bit, and the
// scalar code of the sources without their reuse of held values.
std::unique_ptr<dspFaust> createMonoScalar();
std::unique_ptr<dspFaust> createStereoScalar();
std::unique_ptr<dspFaust> createMonoRecomputing();
std::unique_ptr<dspFaust> createStereoRecomputing();
} // namespace halvern::models
