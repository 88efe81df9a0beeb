#include "PluginProcessor.h"
#include "StateText.h"

#include <array>
#include <optional>

namespace
{
const char* const partTags[] = { "A", "B" };

juce::XmlElement* firstChildIgnoringCase (const juce::XmlElement& root, const juce::String& tag)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;
    return nullptr;
}
} // namespace

void KorvidProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root ("Korvid");
    root.setAttribute ("version", 1);
    const auto s = settings();
    root.setAttribute ("part", s.part);
    root.setAttribute ("channel", s.channel);
    root.setAttribute ("mode", s.route);
    root.setAttribute ("in", s.inPort);
    root.setAttribute ("out", s.outPort);
    root.setAttribute ("forward", s.forward ? 1 : 0);
    root.setAttribute ("pushOnLoad", s.pushOnLoad ? 1 : 0);
    root.setAttribute ("pushOnReconnect", s.pushOnReconnect ? 1 : 0);
    root.setAttribute ("firmware", s.firmware);

    const auto& defs = mm2::params();
    for (int p = 0; p < numParts; ++p)
    {
        auto* e = root.createNewChildElement (partTags[p]);
        e->setAttribute ("name", getPartName (p));
        // Absent in states saved before parts had locks; read back as none.
        if (const auto l = locks (p); ! l.none())
            e->setAttribute ("locks", juce::String (l.toString()));
        for (int i = 0; i < mm2::numParams; ++i)
            e->setAttribute (juce::Identifier (defs[(size_t) i].key), getValue (p, i));
    }
    copyXmlToBinary (root, destData);
}

void KorvidProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Read as getXmlFromBinary reads it, once the text is known to be within what Korvid writes.
    const auto text = stateText (data, sizeInBytes);
    if (text.isEmpty())
        return;
    const auto root = juce::parseXML (text);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("Korvid"))
        return;

    const auto& defs = mm2::params();
    std::array<std::optional<mm2::Program>, numParts> restored;
    std::array<mm2::SectionLocks, numParts> restoredLocks;
    for (int p = 0; p < numParts; ++p)
    {
        const auto* e = firstChildIgnoringCase (*root, partTags[p]);
        if (e == nullptr)
            continue;
        restoredLocks[(size_t) p] = mm2::SectionLocks::fromString (e->getStringAttribute ("locks").toStdString());
        auto prog = mm2::scratchProgram();
        prog.name = e->getStringAttribute ("name", "Init");
        for (int i = 0; i < mm2::numParams; ++i)
            if (e->hasAttribute (defs[(size_t) i].key))
                prog.values[(size_t) i] = e->getIntAttribute (defs[(size_t) i].key);
        restored[(size_t) p] = std::move (prog);
    }

    {
        // The scan keeps off the parts being replaced from before the ports, route, channel and firmware
        // change until both programs are in. Otherwise a difference still waiting from before the restore
        // (edits a closed port held back) would go out in between, though the restored program replaces it.
        std::array<std::optional<PartLoadGuard::Load>, numParts> replacing;
        for (int p = 0; p < numParts; ++p)
            if (restored[(size_t) p].has_value())
                replacing[(size_t) p].emplace (sender.loads(), p);

        auto s = settings();
        s.part = root->getIntAttribute ("part") > 0 ? 1 : 0;
        s.channel = juce::jlimit (0, 15, root->getIntAttribute ("channel"));
        s.forward = root->getBoolAttribute ("forward", false);
        s.pushOnLoad = root->getBoolAttribute ("pushOnLoad", true);
        s.pushOnReconnect = root->getBoolAttribute ("pushOnReconnect", false);
        s.firmware = root->getIntAttribute ("firmware", 3) == 2 ? 2 : 3;
        s.inPort = root->getStringAttribute ("in");
        s.outPort = root->getStringAttribute ("out");
        applySettings (s);
        openPorts();
        s.route = root->getIntAttribute ("mode") > 0 ? 1 : 0;
        applySettings (s);

        // A restored state is where the parts start from, not an edit to take back.
        const ProgramHistory::Untracked restoring (programHistory);
        for (int p = 0; p < numParts; ++p)
            if (restored[(size_t) p].has_value())
                loadProgram (p, *restored[(size_t) p], true);
    }

    // A part the state leaves out keeps its locks, as it keeps its program.
    for (int p = 0; p < numParts; ++p)
        if (restored[(size_t) p].has_value())
            partLocks[(size_t) p].store (restoredLocks[(size_t) p]);

    if (pushOnLoad())
        for (int p = 0; p < numParts; ++p)
            if (restored[(size_t) p].has_value())
                pushPart (p);
    announcer.sendChangeMessage();
}

void KorvidProcessor::pushPart (int p)
{
    if (hasUsbOutput())
    {
        sendProgram (p);
        return;
    }
    // Without a USB port every row and the name go out as NRPN over whichever route is active.
    sender.markAllUnsent (p);
}

mm2::SectionLocks KorvidProcessor::locks (int p) const noexcept
{
    if (p < 0 || p >= numParts)
        return {};
    return partLocks[(size_t) p].load();
}

void KorvidProcessor::setLocks (int p, const mm2::SectionLocks& l)
{
    if (p < 0 || p >= numParts || partLocks[(size_t) p].exchange (l) == l)
        return;
    announcer.sendChangeMessage();
}

void KorvidProcessor::setSectionLocked (int p, int section, bool locked)
{
    auto l = locks (p);
    l.setLocked (section, locked);
    setLocks (p, l);
}
