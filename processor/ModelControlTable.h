// Every gain-stage control that the processor sets, one row each: which
// parameter feeds it, its label in the models, whether only the stereo model
// has it, and how the parameter's value becomes the control's. The processor
// finds each row's cells once and writes every row on every block, in this order.
#pragma once

namespace modelcontrols
{
struct Conversion
{
    // A mode constant: MODE's value picks the vintage one, unless it is exactly
    // 0, which picks the modern one.
    bool picksModeConstant;
    float vintage, modern;

    constexpr double operator() (double value) const
    {
        if (! picksModeConstant)
            return value;
        return value != 0.0 ? vintage : modern;
    }
};

// The parameter's value in its own units, as the parameter state keeps it.
inline constexpr Conversion parameterValue { false, 0.0f, 0.0f };

// The hidden constants each mode gives the gain stage, as single-precision values.
constexpr Conversion modeConstant (float vintage, float modern) { return { true, vintage, modern }; }

struct Row
{
    const char* parameterId;
    const char* label;
    bool stereoOnly;
    Conversion conversion;
};

inline constexpr Row rows[] = {
    { "INPUT", "INPUT", false, parameterValue },
    { "OUTPUT", "OUTPUT", false, parameterValue },
    { "METER", "METER", false, parameterValue },
    { "PAD", "IN-PAD", false, parameterValue },
    { "MIX", "MIX", false, parameterValue },
    { "HPF", "HPF", true, parameterValue },
    { "SLOPE", "SLOPE", false, parameterValue },
    { "RELEASE", "RELEASE", false, parameterValue },
    { "OUTTRIM", "OUTTRIM", false, parameterValue },
    { "MODE", "attack", false, modeConstant (0.0005f, 0.0012f) },
    { "MODE", "knee", false, modeConstant (0.0001f, 0.02f) },
    { "MODE", "LimPump", false, modeConstant (0.0f, 2.5f) },
    { "MODE", "Trans", false, modeConstant (600.0f, 2000.0f) },
    { "MODE", "TransAmount", false, modeConstant (-24.0f, -36.0f) },
    { "MODE", "Boost", false, modeConstant (0.0f, 0.0f) },
    { "MODE", "Bias", false, modeConstant (0.1f, 0.1f) },
    { "MODE", "Mismatch", true, modeConstant (0.2f, 0.05f) },
};
} // namespace modelcontrols
