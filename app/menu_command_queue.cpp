/*
 * Lets one command run at a time: after Offer returns true the caller runs the command, then calls
 * Next until it returns false. Without those calls running_ stays set and later commands only
 * wait.
 */
#include "app/menu_command_queue.h"

#include <algorithm>

bool MenuCommandQueue::Offer(const CString& text) {
    if (!running_) {
        running_ = true;
        current_ = text;
        return true;
    }
    if (text != current_ && std::find(waiting_.begin(), waiting_.end(), text) == waiting_.end())
        waiting_.push_back(text);
    return false;
}

bool MenuCommandQueue::Next(CString& text) {
    if (waiting_.empty()) {
        running_ = false;
        current_.Empty();
        return false;
    }
    current_ = waiting_.front();
    waiting_.pop_front();
    text = current_;
    return true;
}
