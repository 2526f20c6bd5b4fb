// Whatever speed options the production models are generated with, their output
// must stay bit-identical to the generator's plain scalar code of the same source.
#include "ModelTestSupport.h"
#include "dsp407M_scalar.h"
#include "dsp407S_scalar.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace halvern::test;

TEST (ModelOptions, ProductionModelMatchesTheScalarCodeBitForBit)
{
    const auto input = concat ({ sine (1000.0, 0.5, 10000), noise (0.9, 10000, 2), constant (0.0, 3000),
                                 sine (60.0, 1.0, 10000) });
    for (int blockSize : { 1, 17, 32, 333, 512, 2048 })
    {
        MonoModel production;
        dsp407M_scalar scalar {};
        MapUI scalarMap;
        scalar.buildUserInterface (&scalarMap);
        scalar.init (kSampleRate);
        for (auto* map : { &production.map, &scalarMap })
        {
            map->setParamValue ("INPUT", -22.0);
            map->setParamValue ("SLOPE", 6.3);
        }
        EXPECT_EQ (runMono (production.model, input, blockSize), runMono (scalar, input, blockSize))
            << "block " << blockSize;
        for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD" })
            EXPECT_EQ (production.get (label), scalarMap.getParamValue (label)) << label;
    }
}

TEST (ModelOptions, ProductionStereoModelMatchesTheScalarCodeBitForBit)
{
    const auto left = concat ({ sine (1000.0, 0.5, 10000), noise (0.9, 10000, 2), constant (0.0, 3000) });
    const auto right = concat ({ noise (0.4, 12000, 8), sine (60.0, 1.0, 11000) });
    for (int blockSize : { 1, 17, 32, 333, 2048 })
    {
        StereoModel production;
        dsp407S_scalar scalar {};
        MapUI scalarMap;
        scalar.buildUserInterface (&scalarMap);
        scalar.init (kSampleRate);
        for (auto* map : { &production.map, &scalarMap })
        {
            map->setParamValue ("INPUT", -22.0);
            map->setParamValue ("HPF", 40.0);
        }
        std::vector<double> l (left), r (right), outL (left.size()), outR (left.size());
        for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
        {
            const int count = (int) std::min ((size_t) blockSize, left.size() - start);
            double* in[] = { l.data() + start, r.data() + start };
            double* out[] = { outL.data() + start, outR.data() + start };
            scalar.compute (count, in, out);
        }
        EXPECT_EQ (production.run (left, right, blockSize), (std::vector<std::vector<double>> { outL, outR }))
            << "block " << blockSize;
        for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD" })
            EXPECT_EQ (production.get (label), scalarMap.getParamValue (label)) << label;
    }
}
