// The menu commands chosen while another runs. A command that waits for the host (a save waiting
// for the host's saved event handles messages meanwhile) would otherwise have the next one run
// inside it, or lose it. The later ones run after it, in the order chosen; a command chosen again
// while it runs or waits is the same request and runs once.
#pragma once

#include <deque>

#include "platform/cstring.h"

class MenuCommandQueue {
public:
    // True when the command is to run now, nothing else running; otherwise it waits its turn.
    bool Offer(const CString& text);
    // The running command has ended: true with the next waiting one, which is then the running one;
    // false when none waits (nothing runs then).
    bool Next(CString& text);
    // Nothing that waits is run (the program is quitting); the running command goes on.
    void DropWaiting() { waiting_.clear(); }
    bool IsRunning() const { return running_; }
    std::size_t WaitingCount() const { return waiting_.size(); }

private:
    bool running_ = false;
    CString current_;
    std::deque<CString> waiting_;
};
