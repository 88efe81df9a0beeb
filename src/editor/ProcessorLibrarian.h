#pragma once

#include "../librarian/LibrarianHost.h"

class KorvidProcessor;

/** The librarian page's view of the processor: the shared banks, the parts, the status line and the bank
    send. */
class ProcessorLibrarian final : public LibrarianHost
{
public:
    explicit ProcessorLibrarian (KorvidProcessor& p) : processor (p) {}

    Library& library() const override;
    int part() const override;
    int firmware() const override;
    mm2::Program program (int part) const override;
    void loadProgram (int part, const mm2::Program& program, const juce::String& stepTitle) override;
    void showStatus (const juce::String& text) override;
    bool hasUsbOutput() const override;
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank) override;
    BankSending::Progress bankProgress() const override;
    void cancelBank() override;

private:
    KorvidProcessor& processor;
};
