// A second (and third) process for the tests of the shared settings file: it changes banks and
// clipboards in a real Library of its own, or waits to see another process's change.
//
//   settings_worker churn <settings> <tag A|B> <changes> <other tag>
//   settings_worker saveloop <settings> <journal>
//   settings_worker watch <settings> <ready file> <program name>
//   settings_worker nameclip <settings> <section> <entry> <name>
//   settings_worker add <settings> <program name>

#include "ChurnPlan.h"

#include "store/Library.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
/** Runs `step` on the message thread every few milliseconds, beside the Library's own timer and change
    messages, as a host's message loop would, until it gives an exit code (0 or more). */
int runUntil (const std::function<int()>& step)
{
    struct Stepper final : juce::Timer
    {
        void timerCallback() override
        {
            result = step();
            if (result >= 0)
            {
                stopTimer();
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }
        }
        std::function<int()> step;
        int result = -1;
    } stepper;
    stepper.step = step;
    stepper.startTimer (2);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return stepper.result;
}

int churn (const juce::File& settings, char tag, int changes, char otherTag)
{
    Library library (settings);
    int i = 0;
    juce::uint32 deadline = 0;
    return runUntil ([&] {
        if (i < changes)
        {
            if (! churnplan::changeBank (library, tag, i) || ! library.saveBanks())
            {
                std::cerr << "bank change " << i << " failed: " << library.problem() << "\n";
                return 2;
            }
            churnplan::changeClipboard (library, tag, i);
            if (! library.saveClipboards())
            {
                std::cerr << "clipboard change " << i << " failed: " << library.problem() << "\n";
                return 2;
            }
            if (++i == changes)
                deadline = juce::Time::getMillisecondCounter() + 60000;
            return -1;
        }

        // Both processes' changes must reach this Library without it saving anything more.
        const auto mine = churnplan::missing (library, tag, changes);
        const auto others = churnplan::missing (library, otherTag, changes);
        if (mine.isEmpty() && others.isEmpty())
        {
            std::cout << "rereads " << library.settingsStore().rereads() << " writes "
                      << library.settingsStore().writes() << "\n";
            return 0;
        }
        if (juce::Time::getMillisecondCounter() < deadline)
            return -1;
        std::cerr << "process " << tag << " misses: " << mine << " / " << others << "\n";
        return 1;
    });
}

int saveLoop (const juce::File& settings, const juce::File& journal)
{
    Library library (settings);
    // Carries on from what earlier (killed) runs finished.
    int start = 0;
    for (const auto& bank : library.banks)
        for (const auto& program : bank.programs)
            start += program.name().startsWith ("K") ? 1 : 0;
    int n = start;
    return runUntil ([&] {
        auto& bank = library.banks[(size_t) (n % Library::numBanks)];
        bank.programs.push_back (churnplan::programNamed (churnplan::saveLoopName (n)));
        if (! library.saveBanks())
            return 2;
        // Only changes that finished are in the journal.
        juce::FileOutputStream out (journal);
        out << juce::String (n++) << "\n";
        return -1;
    });
}

int watch (const juce::File& settings, const juce::File& ready, const juce::String& name)
{
    Library library (settings);
    struct Seen final : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
        int messages = 0;
    } seen;
    library.addChangeListener (&seen);
    ready.create();
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    const bool found = runUntil ([&] {
                           if (seen.messages > 0 && churnplan::holds (library, name))
                               return 1;
                           return juce::Time::getMillisecondCounter() < deadline ? -1 : 0;
                       })
        == 1;
    library.removeChangeListener (&seen);
    std::cout << (found ? "saw " : "missed ") << name << " at " << juce::Time::currentTimeMillis() << "\n";
    return found ? 0 : 1;
}

/** Renames one clipboard entry the way an editor in another process would, and saves. */
int nameClip (const juce::File& settings, const juce::String& section, int entry, const juce::String& name)
{
    Library library (settings);
    auto& entries = library.clipboards[section];
    if (! juce::isPositiveAndBelow (entry, (int) entries.size()))
        return 2;
    entries[(size_t) entry].name = name;
    return library.saveClipboards() ? 0 : 1;
}

/** Appends one program to the first bank and saves, as another host's librarian would. */
int add (const juce::File& settings, const juce::String& name)
{
    Library library (settings);
    library.banks[0].programs.push_back (churnplan::programNamed (name));
    if (! library.saveBanks())
    {
        std::cerr << "save failed: " << library.problem() << "\n";
        return 2;
    }
    std::cout << "saved " << name << " at " << juce::Time::currentTimeMillis() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::StringArray args (argv + 1, argc - 1);
    if (args.size() == 5 && args[0] == "churn")
        return churn (juce::File (args[1]), args[2][0], args[3].getIntValue(), args[4][0]);
    if (args.size() == 3 && args[0] == "saveloop")
        return saveLoop (juce::File (args[1]), juce::File (args[2]));
    if (args.size() == 4 && args[0] == "watch")
        return watch (juce::File (args[1]), juce::File (args[2]), args[3]);
    if (args.size() == 5 && args[0] == "nameclip")
        return nameClip (juce::File (args[1]), args[2], args[3].getIntValue(), args[4]);
    if (args.size() == 3 && args[0] == "add")
        return add (juce::File (args[1]), args[2]);
    std::cerr << "usage: settings_worker churn|saveloop|watch|nameclip|add ...\n";
    return 64;
}
