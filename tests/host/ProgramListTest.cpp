// The program list a VST3 host reads from the plug-in's unit information. The
// framework's host only lists programs when the plug-in also has a
// program-change parameter, which a plug-in with one program does not get, so
// this asks the plug-in's component directly.
#include "HostedPlugin.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace halvern::host
{
namespace
{
using namespace Steinberg;

juce::String toString (const Vst::TChar* text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

struct ComponentFinder : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    Vst::IComponent* component = nullptr;
};

using ProgramList = HostedPluginTest;

TEST_F (ProgramList, HoldsOneUnnamedProgram)
{
    ComponentFinder finder;
    plugin().getExtensions (finder);
    ASSERT_NE (nullptr, finder.component);

    FUnknownPtr<Vst::IUnitInfo> units (finder.component);
    ASSERT_TRUE (units);
    ASSERT_EQ (1, units->getProgramListCount());

    Vst::ProgramListInfo list {};
    ASSERT_EQ (kResultOk, units->getProgramListInfo (0, list));
    ASSERT_EQ (1, list.programCount);

    Vst::String128 name {};
    ASSERT_EQ (kResultOk, units->getProgramName (list.id, 0, name));
    EXPECT_EQ (juce::String(), toString (name));
}
} // namespace
} // namespace halvern::host
