#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <csignal>

int main (int argc, char** argv)
{
    // JUCE's Linux message queue closes its socket pair at shutdown without its lock, so a message posted
    // by another thread in that instant writes to a closed peer. Hosts ignore SIGPIPE; so do the tests.
    std::signal (SIGPIPE, SIG_IGN);
    // Timers, change messages and components need JUCE's message manager on this thread.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
