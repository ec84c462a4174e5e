#pragma once

#include <QQueue>
#include <functional>

// The nested event loop a modal window runs while it is open: timers, hot keys and the
// operator's input go on meanwhile. A test queues what the operator does while the next modal
// windows are open (advance the clock, let go of a button or a key); each window takes the
// next action when it opens.
class ModalLoop {
public:
    void whileNextOpen(std::function<void()> action) { actions_.enqueue(std::move(action)); }
    // Runs one window's loop: the events already pending, the next queued action, then the
    // window's own scripted answer, if any; then the window closes.
    void run(const std::function<void()>& answer = {});

private:
    QQueue<std::function<void()>> actions_;
};
