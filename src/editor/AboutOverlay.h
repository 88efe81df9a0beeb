#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A card over the whole window naming the program, its version and its maker, with a link to the maker's
    web page; any click outside the link closes it. */
class AboutOverlay final : public juce::Component
{
public:
    AboutOverlay (std::function<void()> onClose, const juce::String& version);

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    /** A dialog named "About Korvid" whose description is the card's text. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The card, centred without rounding, and the link's hit area: left and top edges inside,
        right and bottom edges outside. */
    juce::Rectangle<float> cardBounds() const;
    juce::Rectangle<float> linkArea() const;
    bool inLink (juce::Point<float> p) const;

    static const juce::URL& makerPage();

    std::function<void()> onClose;
    bool linkHover = false;
    /** Opens a web page; the system's default browser unless a test replaces it. */
    std::function<void (const juce::URL&)> openLink;

    /** The link as the keyboard and screen readers reach it: a Tab stop over the link's area that the
        pointer passes through; Return or Space opens the page. */
    class Link final : public juce::Component
    {
    public:
        explicit Link (AboutOverlay& owner);
        bool keyPressed (const juce::KeyPress&) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    private:
        void open();
        AboutOverlay& owner;
    };
    Link link { *this };

private:
    void setHover (bool inside);

    juce::String version;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
