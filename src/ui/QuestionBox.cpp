#include "QuestionBox.h"

#include "BoxLook.h"

namespace ui
{
namespace
{
// The buttons' own results: no platform mapping stands between the button and what it means.
constexpr int okResult = 1, cancelResult = 2;
} // namespace

void askQuestion (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                  std::function<void (Answer)> handler)
{
    auto box = std::make_unique<juce::AlertWindow> (title, text, icon);
    box->setLookAndFeel (&boxLook());
    box->addButton ("OK", okResult, juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));
    // Anything but the OK button (Cancel, Escape, the window's close button: result 0) leaves things be.
    // The modal state owns the box from here and deletes it when it is dismissed.
    box.release()->enterModalState (true,
                                    juce::ModalCallbackFunction::create ([handler = std::move (handler)] (int result) {
                                        if (handler != nullptr)
                                            handler (result == okResult ? Answer::ok : Answer::cancel);
                                    }),
                                    true);
}
} // namespace ui
