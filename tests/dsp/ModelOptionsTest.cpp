// Whatever speed options the production models are generated with, their output
// must stay bit-identical to the generator's plain scalar code of the same source.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace halvern::test;

TEST (ModelOptions, ProductionModelMatchesTheScalarCodeBitForBit)
{
    const auto input = concat ({ sine (1000.0, 0.5, 10000), noise (0.9, 10000, 2), constant (0.0, 3000),
                                 sine (60.0, 1.0, 10000) });
    for (int blockSize : { 1, 17, 32, 333, 512, 2048 })
    {
        MonoModel production, scalar (kSampleRate, halvern::models::createMonoScalar);
        for (auto* map : { &production.map, &scalar.map })
        {
            map->setParamValue ("INPUT", -22.0);
            map->setParamValue ("SLOPE", 6.3);
        }
        EXPECT_EQ (runMono (production.model, input, blockSize), runMono (scalar.model, input, blockSize))
            << "block " << blockSize;
        for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD" })
            EXPECT_EQ (production.get (label), scalar.get (label)) << label;
    }
}
