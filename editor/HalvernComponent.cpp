#include "HalvernComponent.h"
#include "HalvernL470Processor.h"

namespace
{
constexpr int headerHeight = 80, footerHeight = 60;
constexpr float menuScale = 1.2f;
} // namespace

HalvernComponent::HalvernComponent (HalvernL470Processor& processorToUse, BrowserLauncher launcher)
    : processor (processorToUse),
      footer (processor),
      header (processor),
      editor (processor, *this),
      openPage (std::move (launcher)),
      mode (*processor.parameters.getParameter ("MODE"))
{
    // No framework generic editor lies under the panel: its rows register with
    // the processor and the parameters from their base classes' constructors,
    // so host automation can call into a row being built or torn down.
    addAndMakeVisible (editor);
    addAndMakeVisible (footer);
    addAndMakeVisible (header);

    // Built after the header: each dialog makes Inter Medium the editor's default typeface.
    aboutDialog = std::make_unique<QVAboutModal>();
    addChildComponent (*aboutDialog);
    updateDialog = std::make_unique<QVUpdateModal> ([this] { return processor.updateManager->latestVersion; },
                                                    [this] { processor.updateManager->dismissNotification(); },
                                                    openPage);
    addChildComponent (*updateDialog);
    menu = std::make_unique<QVMenu> (processor);
    addChildComponent (*menu);

    // From the bottom: the panels, the menu under the header's edge, the header, the dialogs.
    menu->setAlwaysOnTop (true);
    header.toFront (false);
    header.setAlwaysOnTop (true);
    wireButtons();
    aboutDialog->setAlwaysOnTop (true);
    updateDialog->setAlwaysOnTop (true);

    updateStatus.referTo (processor.updateStatusValue);
    updateStatus.addListener (this);
    // A status that arrived before this window was built counts like one that
    // arrives now; only then is the notification used up.
    followUpdateNotification();
    if ((bool) updateStatus.getValue())
        clearUpdateNotification();

    mode.addListener (this);
    setSize (1, 1);
}

void HalvernComponent::wireButtons()
{
    const auto showUpdateDialog = [this] { updateDialog->setVisible (true); };
    header.logo->onClick = [this] { showMenu(); };
    header.updateButton->onClick = showUpdateDialog;
    menu->items[QVMenu::updateRow].action = showUpdateDialog;
    menu->items[QVMenu::manualRow].action = [this] { openPage (webaddresses::manualPage()); };
    menu->items[QVMenu::aboutRow].action = [this] { aboutDialog->setVisible (true); };
}

void HalvernComponent::showMenu()
{
    menu->setVisible (true);
    // The press that opened the menu has gone by; the next one closes it.
    menu->mouseListener->skipNextClick = false;
    juce::Desktop::getInstance().addGlobalMouseListener (menu->mouseListener.get());
    resized();
}

HalvernComponent::~HalvernComponent()
{
    // Waits for a notification running on the audio thread.
    mode.removeListener (this);
    updateStatus.removeListener (this);
    cancelPendingUpdate();
}

SettingsFile* HalvernComponent::settingsFile() { return processor.settings.getCommonSettings (true); }

void HalvernComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int headerSize = juce::jmin (h, headerHeight);
    header.setBounds (0, 0, w, headerSize);
    const int rest = h - headerSize;
    const int footerSize = juce::jmin (rest, footerHeight);
    footer.setBounds (0, h - footerSize, w, footerSize);
    editor.setBounds (0, headerSize, w, rest - footerSize);

    // The menu's top strip tucks under the header's bottom edge.
    menu->setTransform (juce::AffineTransform::scale (menuScale));
    menu->setBounds (header.getX(), (int) (header.getBottom() - menu->topInset), (int) menu->menuWidth,
                     (int) (menu->topInset + menu->menuHeight));

    aboutDialog->setBounds (0, 0, w, h);
    updateDialog->setBounds (0, 0, w, h);
}

void HalvernComponent::actionListenerCallback (const juce::String& message)
{
    footer.helpLabel->setText (message, juce::dontSendNotification);
}

void HalvernComponent::parameterValueChanged (int, float)
{
    // Host automation arrives on the audio thread: hand the repaint over. The
    // updater's message dies with this component, so a late one is skipped.
    if (juce::MessageManager::existsAndIsCurrentThread())
        repaint();
    else
        triggerAsyncUpdate();
}

void HalvernComponent::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (updateStatus) || ! (bool) value.getValue())
        return;

    followUpdateNotification();
    clearUpdateNotification();
}

void HalvernComponent::followUpdateNotification()
{
    if (auto* settings = settingsFile())
        updateDialog->setVisible (settings->getBoolValue (QVUpdateManager::notificationSettingKey, false));
}

// Written by the settings file's own save timer or the next save.
void HalvernComponent::clearUpdateNotification()
{
    if (auto* settings = settingsFile())
    {
        settings->setValue (QVUpdateManager::notificationSettingKey, false);
        settings->setNeedsToBeSaved (true);
    }
}
