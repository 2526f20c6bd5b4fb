/*
 * Carries control settings over to the plain C++ references and checks recorded traces against
 * each other. Settings are looked up by label in one table that serves the mono and the stereo
 * reference alike, and an unknown label fails the test. While a run proceeds, a trace collects the
 * cells block by block; once it is complete, output and cells are scanned for the first
 * difference, each with a tolerance scaled to the reference's own size.
 */
#include "ReferenceComparison.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace halvern::test
{
namespace
{
using Controls = reference::MonoReference::Controls;
// The pointers are to fields of the mono controls. They work for the stereo controls as well
// because those can be passed as a mono Controls reference.
const std::pair<const char*, double Controls::*> kControls[] = {
    { "INPUT", &Controls::input },       { "SLOPE", &Controls::slope },         { "RELEASE", &Controls::release },
    { "IN-PAD", &Controls::inPad },      { "METER", &Controls::meter },         { "MIX", &Controls::mix },
    { "OUTPUT", &Controls::output },     { "OUTTRIM", &Controls::outTrim },     { "attack", &Controls::attack },
    { "knee", &Controls::knee },         { "INCAL", &Controls::inCal },         { "OUTCAL", &Controls::outCal },
    { "GRCAL", &Controls::grCal },       { "OutMeter", &Controls::outMeter },   { "Bias", &Controls::bias },
    { "Boost", &Controls::boost },       { "Drive", &Controls::drive },         { "LimPump", &Controls::limPump },
    { "PreFreq", &Controls::preFreq },   { "PreGain", &Controls::preGain },     { "TransAmount", &Controls::transAmount },
    { "Trans", &Controls::trans },
};

// Returns false and leaves the controls untouched when no row matches, so the caller can word the
// failure for its own model.
bool applyOne (Controls& controls, const char* label, double value)
{
    for (const auto& [name, member] : kControls)
        if (std::strcmp (name, label) == 0)
        {
            controls.*member = value;
            return true;
        }
    return false;
}

// The index must be valid for both vectors. Seventeen digits keep nearly equal doubles
// distinguishable in the message.
std::string describe (const char* what, const std::vector<double>& a, const std::vector<double>& b, long at)
{
    std::ostringstream text;
    text.precision (17);
    text << what << " differs first at " << at << ": generated " << a[(size_t) at] << ", reference "
         << b[(size_t) at];
    return text.str();
}
} // namespace

void applyToReference (reference::MonoReference::Controls& controls, const Settings& settings)
{
    // An unknown label is a non-fatal failure: the remaining settings are still applied.
    for (const auto& [label, value] : settings)
        if (! applyOne (controls, label, value))
            ADD_FAILURE() << "the mono model has no control " << label;
}

void applyToReference (reference::StereoReference::Controls& controls, const Settings& settings)
{
    for (const auto& [label, value] : settings)
    {
        // The two stereo-only labels are handled first; everything else falls through to the
        // shared table.
        if (std::strcmp (label, "HPF") == 0)
            controls.hpf = value;
        else if (std::strcmp (label, "Mismatch") == 0)
            controls.mismatch = value;
        else if (! applyOne (controls, label, value))
            ADD_FAILURE() << "the stereo model has no control " << label;
    }
}

void Trace::recordCells (double thresholdCell, double meterBarCell, double overloadCell)
{
    threshold.push_back (thresholdCell);
    meterBar.push_back (meterBarCell);
    overload.push_back (overloadCell);
}

long firstDisagreement (const std::vector<double>& a, const std::vector<double>& b, double scale)
{
    // Requires b to be no shorter than a. Written as a negated <= so that NaN counts as a
    // disagreement.
    for (size_t i = 0; i < a.size(); ++i)
        if (! (std::abs (a[i] - b[i]) <= kReferenceTolerance * scale))
            return (long) i;
    return -1;
}

void expectSameTrace (const Trace& generated, const Trace& ref)
{
    // The tiny floor keeps the scale above zero when the reference is silent.
    const double outputScale = std::max (peak (ref.output, 0, ref.output.size()), 1e-300);
    if (long at = firstDisagreement (generated.output, ref.output, outputScale); at >= 0)
        ADD_FAILURE() << describe ("output", generated.output, ref.output, at);

    struct Cell
    {
        const char* name;
        const std::vector<double>& generated;
        const std::vector<double>& ref;
    };
    for (const Cell& cell : { Cell { "THRESHOLD", generated.threshold, ref.threshold },
                              Cell { "METERBAR", generated.meterBar, ref.meterBar },
                              Cell { "OVERLOAD", generated.overload, ref.overload } })
    {
        // The lower bound of 1 stops a cell resting near zero from demanding a vanishing error.
        const double scale = std::max (1.0, peak (cell.ref, 0, cell.ref.size()));
        if (long at = firstDisagreement (cell.generated, cell.ref, scale); at >= 0)
            ADD_FAILURE() << describe (cell.name, cell.generated, cell.ref, at) << " (block index)";
    }
}
} // namespace halvern::test
