#pragma once

#include "../store/Library.h"
#include "../ui/QuestionBox.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "../ui/AccessHandler.h"

#include <functional>

class KorvidProcessor;

/** The overlay that sets up the link to the synthesizer (route, USB ports, base channel, firmware,
    Direct mode, push on load) and exports, imports and resets the clipboards. Every change takes effect
    on the processor at once; there is nothing to confirm. */
class SetupDialog final : public juce::Component,
                          private juce::Timer
{
public:
    SetupDialog (KorvidProcessor& processor, std::function<void()> close);
    ~SetupDialog() override;

    /** The port choice a port combo stands for: "none", a device identifier, or "" (automatic). */
    static juce::String idOf (juce::ComboBox& box, const juce::Array<juce::MidiDeviceInfo>& devices);

    /** The outside dialogs, given by the owner so that tests can answer them at once. Each handler is
        called later; a chooser's handler gets a default File when cancelled. */
    std::function<void (bool save, const juce::String& title, const juce::File& initial, const juce::String& patterns,
                        std::function<void (const juce::File&)> handler)>
        chooseFile;
    std::function<void (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                        std::function<void (ui::Answer)> handler)>
        ask;
    std::function<void (const juce::String& title, const juce::String& text)> warn;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The centred panel; a click outside it closes the dialog. */
    juce::Rectangle<int> panelBounds() const;

    /** Writes the clipboards to a file as UTF-8 with CR LF line ends, replacing it only once written. */
    bool exportClipboards (const juce::File& file);
    /** Merges a clipboards file and saves, and says what it took on the status line and beside the
        clipboard buttons; false, with every clipboard as it was, when it was refused or held no entry. */
    Library::ClipLoad importClipboards (const juce::File& file);

    /** The devices of the moment the dialog opened, plus a stand-in for a chosen device that is gone. */
    juce::Array<juce::MidiDeviceInfo> inputs, outputs;

    ui::access::NamedCombo routeBox, inputBox, outputBox, channelBox, firmwareBox;
    juce::ToggleButton directToggle { "Forward the track's notes to the USB port (Direct mode)" };
    juce::ToggleButton pushToggle { "Send both parts to the synth when the project opens" };
    juce::ToggleButton reconnectToggle { "Send both parts to the synth when its USB device comes back" };
    juce::TextButton exportButton { "Export..." }, importButton { "Import..." }, resetButton { "Reset..." },
        closeButton { "Close" };
    /** Which USB ports are open now. */
    juce::Label openPortsLabel;
    /** What the last import took ("Imported 12 entries; 3 skipped") or why it took nothing. */
    juce::Label importLabel;
    juce::TextButton testButton { "Test link" };
    /** The self-test's one line, followed while a test runs. */
    juce::Label testResultLabel;

private:
    void timerCallback() override;
    void fillPortBox (juce::ComboBox& box, juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& choice);
    void portsChanged();
    void showOpenPorts();
    void startExport();
    void startImport();
    void startReset();
    /** How many self-test lines the label has followed. */
    int reportsShown = 0;

    KorvidProcessor& processor;
    std::function<void()> close;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupDialog)
};
