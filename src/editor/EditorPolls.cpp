#include "PluginEditor.h"

#include "../ui/LockToggle.h"

#include "../ui/TabButton.h"
#include "../plugin/PluginProcessor.h"
#include "../ui/EditedMark.h"
#include "HistoryButtons.h"

// What the window follows of the processor: the status line, the name, the values, the history. At rest
// the frame poll compares a few revision numbers and reads nothing else.

void KorvidEditor::updateStatus()
{
    const auto usbName = processor.usbOutputName();
    const auto hasUsb = processor.hasUsbOutput();
    const auto mode = processor.route();
    const auto base = processor.channel();

    juce::String text;
    // A device that went away is said first, where it is read even when the line is cut short.
    const auto gone = processor.link().disconnected();
    if (mode == 1)
        text = hasUsb ? "USB: " + usbName : juce::String (gone ? "MicroMonsta 2 disconnected" : "USB port not found");
    else
        text = hasUsb ? "Host MIDI output + USB SysEx" : "Host MIDI output";
    text << "  |  ch " << (base + 1) << "/" << (juce::jmin (base, 14) + 2);
    if (base >= 15)
        text << ": parts A and B share one channel, choose 1-15 in SETUP";
    if (processor.status().isNotEmpty() && ! (gone && processor.status() == "MicroMonsta 2 disconnected"))
        text << "  |  " << processor.status();

    statusLabel.setText (text, juce::dontSendNotification);
    statusLabel.setTooltip (text);

    const auto canSend = hasUsb || mode == 0;
    sendButton.setEnabled (canSend);
    fetchButton.setEnabled (canSend);
}

void KorvidEditor::loadNameUnlessEditing()
{
    // Typing in the name field is never overwritten; it takes the processor's name once it loses focus.
    if (nameEditor.hasKeyboardFocus (true))
        return;
    nameInField = processor.getPartName (processor.part());
    nameEditor.setText (nameInField, juce::dontSendNotification);
}

void KorvidEditor::commitName()
{
    const auto p = processor.part();
    const auto name = nameEditor.getText().substring (0, 8);
    nameInField = name;
    if (name != processor.getPartName (p))
        processor.setPartName (p, name);
}

void KorvidEditor::tick()
{
    refreshLocks();
    // Two counters for the lights; they repaint only when one turns on or off.
    activityLights.update (processor.link().sentCount(), processor.link().receivedCount(),
                           juce::Time::getMillisecondCounter());

    if (historyButtons != nullptr)
        historyButtons->followBanks();

    // Reading every value costs far more than these few numbers: at rest nothing else is read.
    const auto view = processor.viewRevision();
    const auto history = processor.history().revision();
    if (view == followedView && history == followedHistory && boundWidgets.size() == followedWidgets)
        return;
    followedView = view;
    followedHistory = history;
    followedWidgets = boundWidgets.size();

    if (processor.firmware() != shownFirmware)
        applyFirmware();
    for (auto* w : boundWidgets)
        w->refresh();
    refreshHistory();
    // Only tabs whose modulation dot comes or goes are repainted: a page at rest paints nothing.
    for (auto* t : tabButtons)
        t->refreshDot();
}

void KorvidEditor::refreshHistory()
{
    const auto p = processor.part();
    if (historyButtons != nullptr)
        historyButtons->refresh();
    if (editedMark != nullptr)
        editedMark->show (processor.history().edited (p));
    compareButton.setToggleState (processor.history().comparing (p), juce::dontSendNotification);
}

void KorvidEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    loadNameUnlessEditing();
    updateStatus();
}

void KorvidEditor::refreshLocks()
{
    const auto locks = processor.locks (processor.part());
    for (auto& [toggle, lockIndex] : lockToggles)
        toggle->show (locks.isLocked (lockIndex));
}
