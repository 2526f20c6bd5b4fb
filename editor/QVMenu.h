// The drop-down under the header's logo: the update, manual and about rows on
// a dark translucent panel, drawn by itself. The owner sets the rows' actions,
// places and shows it; the first mouse press anywhere hides it again.
#pragma once

#include "GlobalMouseListener.h"

#include <functional>
#include <vector>

class HalvernL470Processor;

class QVMenu : public juce::Component, public juce::Value::Listener
{
public:
    struct Item
    {
        juce::Image image;
        juce::String text;
        std::function<void()> action;
        bool enabled;
    };
    enum Row
    {
        updateRow,
        manualRow,
        aboutRow
    };

    explicit QVMenu (HalvernL470Processor& processor);
    ~QVMenu() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    // The update status: row 0 tells it and opens the update dialog only while
    // an update is available.
    void valueChanged (juce::Value&) override;

    // The row under the mouse, or -1.
    int hoveredRow() const { return hoverIndex; }

    std::vector<Item> items;
    std::unique_ptr<GlobalMouseListener<QVMenu>> mouseListener;

    // Geometry in the menu's own coordinates, 1.2 times whole numbers (the
    // owner scales the whole menu by 1.2 again). The body height is written out
    // because 1.2 * 238 falls just short of 285.6 and would make the menu one
    // pixel shorter.
    const double marginX = 1.2 * 16, marginY = 1.2 * 14, rowPaddingX = 1.2 * 20, rowPaddingY = 1.2 * 18,
                 rowHeight = 1.2 * 70, fontHeight = 1.2 * 30, menuWidth = 1.2 * 306, menuHeight = 285.6,
                 topInset = 1.2 * 12;

private:
    void setHoverIndex (int index);
    juce::Colour rowColour (int row) const;

    juce::Font font;
    int hoverIndex = -1;
    HalvernL470Processor* processor;
    juce::Value updateStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVMenu)
};
