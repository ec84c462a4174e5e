#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBlock.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class AudioSink;

// Pins join components into a graph that audio is pushed through.
//
// - An AudioSource is an output pin. It may feed any number of sinks. The component that owns
//   it calls deliver() on its own audio thread (a capture's stream, a player's decoder); every
//   connected sink receives the block synchronously, in connection order.
// - An AudioSink is an input pin with exactly one source at a time. connectInput() replaces the
//   previous source: once it returns, the old source delivers nothing more to this sink, and at
//   no moment do both feed it.
// - Connections change on the UI thread. The only lock on the audio path is the source's short
//   lock around the fan-out; a re-connection builds the new list of sinks beforehand and holds
//   the lock only to exchange it, so the audio thread never waits on an allocation.
// - A component that is both (a filter, an amplifier) is a sink and a source; see AudioStage.
// - Destroying either end disconnects it. The graph must stay acyclic.
class AudioSource {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    virtual ~AudioSource();

    // How far ahead of the clock this source delivers on purpose (a file player's lead), in
    // frames; an output keeps that much on top of its delay. UI thread.
    virtual std::size_t leadFrames() const { return 0; }
    // The most frames this source delivers at once; an output keeps that much ahead of its
    // device, so that the device does not run dry before the next block. UI thread.
    virtual std::size_t blockFrames() const { return captureBlockFrames; }

protected:
    // Pushes a block to every connected sink; called on the owner's audio thread.
    void deliver(const AudioBlock& block);

private:
    friend class AudioSink;
    void attach(AudioSink* sink);
    void detach(AudioSink* sink);
    void exchangeSinks(std::vector<AudioSink*>& sinks);

    std::mutex mutex_;
    std::vector<AudioSink*> sinks_; // written under the lock, read on the UI thread without it
};

class AudioSink {
public:
    AudioSink() = default;
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;
    virtual ~AudioSink();

    // Takes the input from `source` (nullptr: from nothing), dropping the previous source.
    void connectInput(AudioSource* source);
    AudioSource* input() const { return source_; }

protected:
    // One block from the connected source, on that source's audio thread.
    virtual void receive(const AudioBlock& block) = 0;
    // After every change of the source, on the UI thread.
    virtual void inputChanged() { }

private:
    friend class AudioSource;
    AudioSource* source_ = nullptr; // changed on the UI thread only
};

} // namespace platform
