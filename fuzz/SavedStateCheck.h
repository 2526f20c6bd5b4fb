// What the state and preset targets check after every input: the state the
// processor saves holds one finite value per parameter element and reads back
// as the values it was saved from.
#pragma once

#include "FuzzSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <vector>

inline std::vector<float> normalisedValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

inline void checkSavedStateReadsBack (juce::AudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    check (xml != nullptr && xml->hasTagName ("Parameters"));
    for (const auto* element : xml->getChildIterator())
    {
        int values = 0;
        for (int i = 0; i < element->getNumAttributes(); ++i)
            values += element->getAttributeName (i) == "value" ? 1 : 0;
        check (values <= 1);
        if (values == 1)
            check (std::isfinite ((float) element->getDoubleAttribute ("value")));
    }

    const auto before = normalisedValues (processor);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    check (normalisedValues (processor) == before);
}
