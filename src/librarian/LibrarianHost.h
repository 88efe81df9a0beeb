#pragma once

#include "../link/BankSending.h"
#include "../store/Library.h"
#include "../synth/Program.h"

#include <cstdint>
#include <vector>

/** What the librarian page needs beyond its widgets: the banks, the two parts it loads programs into and
    compares with, the status line, and the bank send to the synthesizer. The editor hands it one over the
    processor; a test can hand it a small fake. */
class LibrarianHost
{
public:
    virtual ~LibrarianHost() = default;

    /** The banks and clipboards shared by every instance. */
    virtual Library& library() const = 0;

    /** The part the editor shows (0 or 1) and the firmware generation SETUP asks for (2 or 3). */
    virtual int part() const = 0;
    virtual int firmware() const = 0;

    /** A part's program as it is now. */
    virtual mm2::Program program (int part) const = 0;
    /** Puts a program into a part and sends it to the synthesizer, as one undo step titled `stepTitle`. */
    virtual void loadProgram (int part, const mm2::Program& program, const juce::String& stepTitle) = 0;

    /** Shows a line on the header's status. */
    virtual void showStatus (const juce::String& text) = 0;

    /** Whether a USB port is open: a bank goes out only through it. */
    virtual bool hasUsbOutput() const = 0;
    /** Replaces any bank on its way with these dumps; `skipped` programs were left out and are counted in
        the final status; `fromBank` is the column the progress stands over. */
    virtual void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank) = 0;
    virtual BankSending::Progress bankProgress() const = 0;
    /** Stops the bank on its way; what went out stays on the synthesizer. */
    virtual void cancelBank() = 0;
};
