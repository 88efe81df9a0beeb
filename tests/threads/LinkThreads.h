#pragma once

#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace juce
{
// JUCE's own message pump step (the test binary may not run modal loops).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace threads
{
/** Runs the message loop of this (the message) thread for a while. */
inline void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    } while (juce::Time::getMillisecondCounter() < end);
}

/** A host's audio thread: 64-sample blocks at about the real-time pace, MIDI from the track handed in
    by `feed` before each block, and whatever the plug-in added to the buffer handed to `out`. */
class AudioThread
{
public:
    std::function<void (juce::MidiBuffer&, int block)> feed;
    std::function<void (const juce::MidiBuffer&, int added)> out;

    explicit AudioThread (KorvidProcessor& p) : proc (p) { proc.prepareToPlay (48000.0, 64); }
    ~AudioThread() { stop(); }

    void start()
    {
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        quit = true;
        if (thread.joinable())
            thread.join();
    }

    int blocks() const { return done.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        midi.ensureSize (8192);
        for (int block = 0; ! quit.load(); ++block)
        {
            midi.clear();
            if (feed)
                feed (midi, block);
            const auto in = midi.getNumEvents();
            audio.clear();
            proc.processBlock (audio, midi);
            if (out)
                out (midi, midi.getNumEvents() - in);
            ++done;
            std::this_thread::sleep_for (std::chrono::microseconds (1300));
        }
    }

    KorvidProcessor& proc;
    std::thread thread;
    std::atomic<bool> quit { false };
    std::atomic<int> done { 0 };
};

/** The synthesizer's end of the USB cable: what it sends travels on its own thread (the MIDI input
    thread of the plug-in), in order, and reaches whichever input port the plug-in has open. */
class UsbCable
{
public:
    explicit UsbCable (VirtualDevices& d) : devices (d), thread ([this] { run(); }) {}
    ~UsbCable() { stop(); }

    /** Queues a message from the synthesizer (any thread, never waits for the plug-in). */
    void send (const juce::MidiMessage& m)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            queue.push_back (m);
        }
        wake.notify_one();
    }

    /** Waits until everything queued so far has been delivered or lost. */
    void flush()
    {
        std::unique_lock<std::mutex> lock (mutex);
        idle.wait (lock, [this] { return queue.empty() && ! busy; });
    }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            quit = true;
        }
        wake.notify_one();
        if (thread.joinable())
            thread.join();
    }

    /** Program dumps that reached an open input, and those that found none. */
    std::atomic<int> deliveredDumps { 0 }, unplugged { 0 };

private:
    void run()
    {
        for (;;)
        {
            juce::MidiMessage m;
            {
                std::unique_lock<std::mutex> lock (mutex);
                wake.wait (lock, [this] { return quit || ! queue.empty(); });
                if (queue.empty())
                    return;
                m = queue.front();
                queue.pop_front();
                busy = true;
            }
            const auto dump = m.isSysEx() && m.getRawDataSize() > 8;
            if (devices.deliver (m))
                deliveredDumps += dump ? 1 : 0;
            else
                unplugged += dump ? 1 : 0;
            {
                const std::lock_guard<std::mutex> lock (mutex);
                busy = false;
            }
            idle.notify_all();
        }
    }

    VirtualDevices& devices;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<juce::MidiMessage> queue;
    bool quit = false, busy = false;
    std::thread thread;
};

/** A program with every row drawn from a seed, and a short name. */
inline mm2::Program seededProgram (int seed)
{
    auto p = mm2::scratchProgram();
    juce::Random random (seed);
    for (int i = 0; i < mm2::numParams; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        p.values[(size_t) i] = mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1);
    }
    p.name = "S" + juce::String (seed % 10000);
    return p;
}

/** A saved state holding two seeded programs, as another project would have stored it. */
inline juce::MemoryBlock savedState (int seed, bool pushOnLoad, int mode)
{
    KorvidProcessor maker (VirtualDevices::empty());
    maker.loadProgram (0, seededProgram (seed), true);
    maker.loadProgram (1, seededProgram (seed + 1), true);
    maker.setPushOnLoad (pushOnLoad);
    maker.setRoute (mode);
    juce::MemoryBlock state;
    maker.getStateInformation (state);
    return state;
}

/** True for the messages the plug-in itself sends towards the synthesizer (NRPN and SysEx), as
    opposed to the track's notes it passes on. */
inline bool fromKorvid (const juce::MidiMessage& m)
{
    return m.isController() || m.isSysEx();
}
} // namespace threads
