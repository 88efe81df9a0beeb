#pragma once

#include "HostedPlugin.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace host
{
/** The host's audio callback, running for the life of the object: a block of silence about every 10 ms, as a
    host plays a track. Some formats hand the editor's edits to the host only from the audio callback (LV2
    takes the UI's port writes in `run`), so a window test needs it running as a real host has it. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        quit = true;
        thread.join();
    }

    int blocks() const { return count.load(); }

private:
    void run()
    {
        while (! quit.load())
        {
            processOneBlock (plugin);
            ++count;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> quit { false };
    std::atomic<int> count { 0 };
    std::thread thread;
};
} // namespace host
