// The front panel: the finish's picture, the nine knobs, the two lamps and the
// VU meter, laid out for the finish and refreshed from the processor every 60 ms.
#pragma once

#include "AttackIndicator.h"
#include "KnobControllers.h"
#include "OLIndicator.h"
#include "PanelPlacements.h"
#include "VUMeter.h"

#include <array>

class HalvernL470Processor;

class HalvernEditor : public juce::Component, private juce::Timer
{
public:
    static constexpr size_t partCount = panelLayout::partCount;

    HalvernEditor (HalvernL470Processor& processor, juce::ActionListener& helpTextListener);
    ~HalvernEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;

    // True for the vintage finish: MODE is anything but exactly 0.
    bool readModeFlag() const;
    void pushModeFlag (bool vintage);
    void readLevels();
    // The twelve children in member order, which is also their stacking order.
    std::array<juce::Component*, partCount> parts();

    HalvernL470Processor& processor;
    juce::Image vintageBackground, modernBackground;

public:
    HPFController hpfController;
    InputController inputController;
    MeterController meterController;
    MixController mixController;
    OutputController outputController;
    PadController padController;
    ReleaseController releaseController;
    SlopeController slopeController;
    OutTrimController outTrimController;
    AttackIndicator attackIndicator;
    OLIndicator olIndicator;
    VUMeter vuMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvernEditor)
};
