// The control map reaches every cell by label and by full path, stores values
// unclamped, and reports unknown names on standard error.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using halvern::test::MonoModel;

// Writes by one name and reads by the other, in both directions, so two separate cells behind a
// label and its path would be found out.
TEST (ControlMap, SetAndGetByLabelAndByFullPathReachTheSameCell)
{
    struct Case
    {
        const char* label;
        const char* path;
    };
    const Case cases[] = {
        { "INPUT", "/407ModuleM/A/Controls/INPUT" },
        { "IN-PAD", "/407ModuleM/A/Controls/IN-PAD" },
        { "knee", "/407ModuleM/A/Release/knee" },
        { "OutMeter", "/407ModuleM/B/Calibration/OutMeter" },
        { "TransAmount", "/407ModuleM/B/Distortion/TransAmount" },
        { "METERBAR", "/407ModuleM/METERBAR" },
    };
    MonoModel m;
    double value = 0.25;
    for (const auto& c : cases)
    {
        // Each case gets a value of its own, 1.25 for INPUT, 2.25 for IN-PAD and so on to 6.25,
        // and the way back uses its negative. A cell left over from an earlier write cannot match
        // by chance.
        value += 1.0;
        m.set (c.label, value);
        EXPECT_EQ (m.get (c.path), value) << c.label;
        m.set (c.path, -value);
        EXPECT_EQ (m.get (c.label), -value) << c.label;
    }
}

TEST (ControlMap, ValuesOutsideTheDeclaredRangeAreStoredUnchanged)
{
    MonoModel m;
    m.set ("INPUT", 5.0);
    m.set ("MIX", -30.0);
    EXPECT_EQ (m.get ("INPUT"), 5.0);
    EXPECT_EQ (m.get ("MIX"), -30.0);
}

TEST (ControlMap, UnknownNamesAreReportedAndChangeNothing)
{
    MonoModel m;
    // INPUT serves as the witness that the failed writes below touched no other cell.
    const double inputBefore = m.get ("INPUT");

    testing::internal::CaptureStderr();
    // Both are names of the stereo model, so the mono map must reject them just like a name that
    // exists nowhere.
    m.set ("HPF", 50.0);
    m.set ("Mismatch", 0.2);
    const double read = m.get ("nonsense");
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ (read, 0.0);
    EXPECT_EQ (errors, "ERROR : setParamValue 'HPF' not found\n"
                       "ERROR : setParamValue 'Mismatch' not found\n"
                       "ERROR : getParamValue 'nonsense' not found\n");
    EXPECT_EQ (m.get ("INPUT"), inputBefore);
}

// Takes a bare model in place of MonoModel and calls neither an init method nor compute on it.
// Even the INPUT control reads 0 in this state.
TEST (ControlMap, OutputsOfANeverComputedModelReadZero)
{
    const auto model = halvern::models::createMono();
    MapUI map;
    model->buildUserInterface (&map);
    for (const char* label : { "THRESHOLD", "METERBAR", "OVERLOAD", "INPUT" })
        EXPECT_EQ (map.getParamValue (label), 0.0) << label;
}
