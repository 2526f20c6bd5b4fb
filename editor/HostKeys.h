// A plug-in window leaves the keys to the host, whose shortcuts the user
// expects to work whenever the window is in front.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's buttons want the keyboard focus, and a click gives it to
// them (a click on a knob or a dialog to the first of them): a focused button
// takes Return and Space as a click and Tab as a walk to the next button.
inline void leaveKeysToHost (juce::Component& component) { component.setWantsKeyboardFocus (false); }
