/*
 * The finish is read afresh from MODE at every paint, layout and timer tick, then written into the
 * flags by which the children draw themselves. Painting ends in the same layout pass as resizing,
 * and that pass also refreshes all the flags. The timer does less: it copies the levels, sets the
 * flags of the lamps and the meter, and asks those three to repaint.
 */
#include "HalvernEditor.h"
#include "EmbeddedImage.h"
#include "HalvernL470Processor.h"

#include "BinaryData.h"

namespace
{
// An index into the processor's own parameter list, so changing the order in which parameters are
// registered would make the spring-back reset another one.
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

    // Levels and finish are in place before the first tick, so the first paint does not show
    // default values.
    readLevels();
    pushModeFlag (readModeFlag());

    // On a mono processor the stereo mismatch means nothing: the knob springs
    // back to 0 whenever the user lets go of it.
    hpfController.onDragEnd = [this] {
        hpfController.setMouseCursor (juce::MouseCursor::NormalCursor);
        // Asked at each release rather than once at construction, so a later change of channel
        // layout counts. The 0.0f is a normalised value, the bottom of the parameter's range.
        if (processor.getTotalNumOutputChannels() == 1)
            processor.getParameters()[mismatchParameterIndex]->setValueNotifyingHost (0.0f);
    };

    startTimer (60);
    // The children's places come from a table and not from this component's size, so they can be
    // laid out before it has one.
    resized();
}

// The tick touches the lamps and the meter, which are destroyed before the timer base class would
// stop itself.
HalvernEditor::~HalvernEditor() { stopTimer(); }

std::array<juce::Component*, HalvernEditor::partCount> HalvernEditor::parts()
{
    // The order must match panelLayout::placements, because resized() pairs the two by index.
    return { &hpfController, &inputController, &meterController, &mixController, &outputController, &padController,
             &releaseController, &slopeController, &outTrimController, &attackIndicator, &olIndicator, &vuMeter };
}

bool HalvernEditor::readModeFlag() const
{
    return processor.parameters.getRawParameterValue ("MODE")->load() != 0.0f;
}

void HalvernEditor::pushModeFlag (bool vintage)
{
    // The look-and-feels have different types but share the flag through their base class. A knob
    // left out of this list would keep drawing the modern finish.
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
    // Only stores the values; the caller sees to the repaint.
    attackIndicator.value = processor.getThresholdLevel();
    olIndicator.value = processor.getOverloadLevel();
    vuMeter.value = processor.getMeterLevel();
}

void HalvernEditor::paint (juce::Graphics& g)
{
    const auto& background = readModeFlag() ? vintageBackground : modernBackground;
    // The picture keeps its own pixel size and is never stretched to the panel.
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
    // Setting bounds that have not changed does nothing in the framework, so calling this from
    // paint() does not set off repaint after repaint.
    for (size_t part = 0; part < children.size(); ++part)
        children[part]->setBounds (panelLayout::placements[part].in (vintage));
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
