// Feeds arbitrary bytes to the preset manager as a preset file: it is loaded,
// scanned and compared. Whatever the file, the load either takes it whole or
// leaves state and path as they were, and the state stays one the plug-in can
// save, read back and play.
#include "FuzzSupport.h"
#include "HalvernL470Processor.h"
#include "ModuleGlobals.h"
#include "SavedStateCheck.h"

#include <cmath>

namespace
{
// One processor and manager for the whole run, never shut down. Message boxes
// are dropped: the run has no display.
struct Harness
{
    HalvernL470Processor processor;
    QVPresetManager manager { processor.parameters, processor.presetPathValue, dataFolder,
                              [] (const juce::String&, const juce::String&) {} };
    juce::File file = manager.userPresetFolder.getChildFile ("Fuzzed.preset");
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = lastingInstance<Harness>();
    writeFile (h.file, data, size);
    h.manager.loadFactoryPreset (0);
    const auto before = h.processor.parameters.copyState().toXmlString();

    h.manager.loadPreset (h.file);
    const bool loaded = h.processor.presetPathValue.toString() == h.file.getFullPathName();
    if (loaded)
        check (h.manager.currentPresetName.toString() == "Fuzzed");
    else
        check (h.processor.parameters.copyState().toXmlString() == before);

    check (h.processor.parameters.state.hasType ("Parameters"));
    for (auto* parameter : h.processor.getParameters())
        check (std::isfinite (parameter->getValue()) && parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f);

    h.manager.isPresetUnmodified();
    h.manager.scanPresetFolder (h.manager.userPresetFolder, h.manager.userPresetMenu, 0);
    check (h.manager.userPresetFiles.size() == 1);

    checkSavedStateReadsBack (h.processor);
    return 0;
}
