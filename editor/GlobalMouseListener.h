// Watches every mouse press on the desktop while a drop-down is open and hides
// the drop-down at the first one, wherever it lands.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

template <typename Menu>
class GlobalMouseListener : public juce::MouseListener
{
public:
    explicit GlobalMouseListener (Menu& menuToClose) : menu (&menuToClose) {}

    // A menu destroyed while open must leave no listener behind on the desktop.
    ~GlobalMouseListener() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

    void mouseDown (const juce::MouseEvent&) override
    {
        if (skipNextClick)
        {
            skipNextClick = false;
            return;
        }
        menu->setVisible (false);
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    }

    Menu* menu;
    bool skipNextClick = true;
};
