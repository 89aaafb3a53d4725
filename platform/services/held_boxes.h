// Boxes nobody would see. A program that an automation client started and never showed has no
// one to press a button, so a box raised by a client's call is held instead of shown: its text is
// kept for the call's error and it is answered as a hidden program answers (UnseenAnswer).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"

namespace tv {

struct HeldBox {
    CString text;
    std::uint32_t flags = 0;
    int answer = 0;
};

// While one lives, the message-box route holds its boxes here; the innermost one holds.
class HeldBoxes {
public:
    HeldBoxes();
    ~HeldBoxes();
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

    // The holder of the boxes now, or null when boxes are shown.
    static HeldBoxes* Current();

    int Hold(const char* text, std::uint32_t flags);
    const std::vector<HeldBox>& Boxes() const { return boxes_; }
    // The texts of the held boxes that report a failure, one a line, each once; empty for none.
    CString FailureText() const;

private:
    std::vector<HeldBox> boxes_;
    HeldBoxes* outer_;
};

// What a hidden program answers a box: a question is declined (No, or Cancel where there is one),
// so that nothing is overwritten, deleted or retried for ever on nobody's word; a box with one
// button is acknowledged.
int UnseenAnswer(std::uint32_t flags);
// True for a box that tells of a failure: not a question and not marked as information.
bool ReportsFailure(std::uint32_t flags);

}  // namespace tv
