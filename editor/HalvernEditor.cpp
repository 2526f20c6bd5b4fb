#include "HalvernEditor.h"
#include "EmbeddedImage.h"
#include "HalvernL470Processor.h"

#include "BinaryData.h"

namespace
{
// Where each part sits on the 3000 by 600 panel; the sizes are the artwork's frames.
struct Placement
{
    juce::Rectangle<int> vintage, modern;
};

// In the order of HalvernEditor::parts().
const Placement layout[] = {
    { { 1017, 376, 73, 74 }, { 1023, 381, 62, 62 } },    // hpf
    { { 244, 139, 292, 274 }, { 246, 147, 270, 278 } },  // input
    { { 2121, 111, 122, 134 }, { 2145, 111, 115, 158 } }, // meter
    { { 1910, 376, 73, 74 }, { 1918, 381, 62, 62 } },    // mix
    { { 2464, 139, 292, 270 }, { 2491, 147, 267, 278 } }, // output
    { { 2121, 320, 122, 131 }, { 2145, 321, 115, 150 } }, // pad
    { { 734, 319, 161, 135 }, { 739, 322, 140, 155 } },  // release
    { { 734, 106, 161, 141 }, { 739, 110, 140, 153 } },  // slope
    { { 2778, 373, 43, 44 }, { 2778, 373, 43, 44 } },    // outTrim
    { { 1013, 231, 82, 73 }, { 1035, 253, 40, 40 } },    // attackLamp
    { { 1928, 254, 38, 38 }, { 1927, 252, 40, 40 } },    // overloadLamp
    { { 1322, 194, 360, 154 }, { 1311, 168, 387, 166 } }, // vu
};
static_assert (std::size (layout) == HalvernEditor::partCount);

constexpr int mismatchParameterIndex = 3;
} // namespace

HalvernEditor::HalvernEditor (HalvernL470Processor& processorToUse, juce::ActionListener& helpTextListener)
    : processor (processorToUse),
      vintageBackground (juce::ImageCache::getFromMemory (BinaryData::panel_vintage_png, BinaryData::panel_vintage_pngSize)),
      modernBackground (juce::ImageCache::getFromMemory (BinaryData::panel_modern_png, BinaryData::panel_modern_pngSize)),
      hpfController (processor.parameters, helpTextListener),
      inputController (processor.parameters, helpTextListener),
      meterController (processor.parameters, helpTextListener),
      mixController (processor.parameters, helpTextListener),
      outputController (processor.parameters, helpTextListener),
      padController (processor.parameters, helpTextListener),
      releaseController (processor.parameters, helpTextListener),
      slopeController (processor.parameters, helpTextListener),
      outTrimController (processor.parameters, helpTextListener)
{
    for (auto* child : parts())
        addAndMakeVisible (child);

    readLevels();
    pushModeFlag (readModeFlag());

    // On a mono processor the stereo mismatch means nothing: the knob springs
    // back to 0 whenever the user lets go of it.
    hpfController.onDragEnd = [this] {
        hpfController.setMouseCursor (juce::MouseCursor::NormalCursor);
        if (processor.getTotalNumOutputChannels() == 1)
            processor.getParameters()[mismatchParameterIndex]->setValueNotifyingHost (0.0f);
    };

    startTimer (60);
    resized();
}

HalvernEditor::~HalvernEditor() { stopTimer(); }

std::array<juce::Component*, HalvernEditor::partCount> HalvernEditor::parts()
{
    return { &hpfController, &inputController, &meterController, &mixController, &outputController, &padController,
             &releaseController, &slopeController, &outTrimController, &attackIndicator, &olIndicator, &vuMeter };
}

bool HalvernEditor::readModeFlag() const
{
    return processor.parameters.getRawParameterValue ("MODE")->load() != 0.0f;
}

void HalvernEditor::pushModeFlag (bool vintage)
{
    for (auto* knob : std::initializer_list<FilmStripLookAndFeel*> {
             &hpfController.sliderLookAndFeel, &inputController.sliderLookAndFeel, &meterController.sliderLookAndFeel,
             &mixController.sliderLookAndFeel, &outputController.sliderLookAndFeel, &padController.sliderLookAndFeel,
             &releaseController.sliderLookAndFeel, &slopeController.sliderLookAndFeel,
             &outTrimController.sliderLookAndFeel })
        knob->modeFlag = vintage;
    vuMeter.modeFlag = vintage;
    attackIndicator.modeFlag = vintage;
    olIndicator.modeFlag = vintage;
}

void HalvernEditor::readLevels()
{
    attackIndicator.value = processor.getThresholdLevel();
    olIndicator.value = processor.getOverloadLevel();
    vuMeter.value = processor.getMeterLevel();
}

void HalvernEditor::paint (juce::Graphics& g)
{
    const auto& background = readModeFlag() ? vintageBackground : modernBackground;
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::doNotResize);

    // A mode change that only repaints the panel reaches the knobs this way.
    resized();
}

void HalvernEditor::resized()
{
    const bool vintage = readModeFlag();
    pushModeFlag (vintage);

    const auto children = parts();
    for (size_t part = 0; part < children.size(); ++part)
        children[part]->setBounds (vintage ? layout[part].vintage : layout[part].modern);
}

void HalvernEditor::timerCallback()
{
    readLevels();
    const bool vintage = readModeFlag();
    vuMeter.modeFlag = vintage;
    attackIndicator.modeFlag = vintage;
    olIndicator.modeFlag = vintage;

    attackIndicator.repaint();
    olIndicator.repaint();
    vuMeter.repaint();
}
