#pragma once

#include "librarian/LibrarianHost.h"
#include "synth/Program.h"

#include <array>
#include <vector>

/** A librarian page's host without a processor: two plain parts, a status line, and a bank send that only
    records what it was given. The banks are the process's shared Library, as for a processor. */
class FakeLibrarianHost final : public LibrarianHost
{
public:
    struct Load
    {
        int part;
        juce::String title;
    };

    FakeLibrarianHost() { parts.fill (mm2::scratchProgram()); }

    Library& library() const override { return *shared; }
    int part() const override { return shownPart; }
    int firmware() const override { return generation; }
    mm2::Program program (int p) const override { return parts[(size_t) p]; }
    void loadProgram (int p, const mm2::Program& program, const juce::String& stepTitle) override
    {
        parts[(size_t) p] = program;
        loads.push_back ({ p, stepTitle });
    }
    void showStatus (const juce::String& text) override { status = text; }
    bool hasUsbOutput() const override { return usb; }
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank) override
    {
        sent = std::move (dumps);
        sentSkipped = skipped;
        progress = { 0, (int) sent.size(), fromBank, 500 * (int) sent.size() };
    }
    BankSending::Progress bankProgress() const override { return progress; }
    void cancelBank() override
    {
        ++cancels;
        progress = {};
    }

    juce::SharedResourcePointer<Library> shared;
    int shownPart = 0, generation = 3;
    bool usb = true;
    std::array<mm2::Program, 2> parts;
    std::vector<Load> loads;
    juce::String status;
    std::vector<std::vector<uint8_t>> sent;
    int sentSkipped = 0, cancels = 0;
    BankSending::Progress progress;
};
