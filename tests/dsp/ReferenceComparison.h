// Running a generated model beside its plain C++ reference and comparing the two.
#pragma once

#include "StereoReference.h"

#include <utility>
#include <vector>

namespace halvern::test
{
// Both sides compute the same arithmetic in double precision; they may round
// differently where the generator regroups an expression, never by more.
constexpr double kReferenceTolerance = 1e-12;

using Settings = std::vector<std::pair<const char*, double>>;

// Sets the reference controls named by the model's labels.
void applyToReference (reference::MonoReference::Controls& controls, const Settings& settings);
void applyToReference (reference::StereoReference::Controls& controls, const Settings& settings);

// One channel's output samples and its output cells after each block.
struct Trace
{
    void recordCells (double thresholdCell, double meterBarCell, double overloadCell);

    std::vector<double> output, threshold, meterBar, overload;
};

// Adds a failure naming the first sample or block where the traces disagree.
// Samples are compared against the run's peak so that zero crossings do not
// demand more than the arithmetic can give; cells against their own peak, at least 1.
void expectSameTrace (const Trace& generated, const Trace& ref);

// The first index where a and b differ by more than the tolerance times scale; -1 when none.
long firstDisagreement (const std::vector<double>& a, const std::vector<double>& b, double scale);
} // namespace halvern::test
