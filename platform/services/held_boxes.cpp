/*
 * Keeps the box holders as a chain behind one file-wide pointer: construction puts a holder on
 * top, destruction puts its predecessor back. Hold derives an answer from the button bits, stores
 * it with the text and returns at once. FailureText later joins what the stored boxes tell of
 * failures.
 */
#include "platform/services/held_boxes.h"

#include "platform/services/app_services.h"

namespace tv {
namespace {

HeldBoxes* current = nullptr;

}  // namespace

HeldBoxes::HeldBoxes() : outer_(current) { current = this; }

// Holders must end in reverse order of their making: with A then B, ending B restores A.
HeldBoxes::~HeldBoxes() { current = outer_; }

HeldBoxes* HeldBoxes::Current() { return current; }

int HeldBoxes::Hold(const char* text, std::uint32_t flags) {
    const int answer = UnseenAnswer(flags);
    boxes_.push_back({CString(text ? text : ""), flags, answer});
    return answer;
}

CString HeldBoxes::FailureText() const {
    CString joined;
    std::vector<CString> seen;
    for (const HeldBox& box : boxes_) {
        if (!ReportsFailure(box.flags) || box.text.IsEmpty()) continue;
        bool again = false;
        for (const CString& earlier : seen) again = again || earlier == box.text;
        if (again) continue;
        seen.push_back(box.text);
        if (!joined.IsEmpty()) joined += "\n";
        joined += box.text;
    }
    return joined;
}

int UnseenAnswer(std::uint32_t flags) {
    switch (flags & mb::kButtonsMask) {
        case mb::kOkCancel:
        case mb::kYesNoCancel:
        case mb::kRetryCancel:
        case mb::kCancelTryContinue:
            return mb::kIdCancel;
        case mb::kYesNo:
            return mb::kIdNo;
        case mb::kAbortRetryIgnore:
            return mb::kIdAbort;
        default:
            return mb::kIdOk;
    }
}

bool ReportsFailure(std::uint32_t flags) {
    // 0x10 reports a failure, 0x40 does not, and 0x14 is a question.
    return (flags & mb::kButtonsMask) == mb::kOk && (flags & mb::kIconsMask) != mb::kIconInformation;
}

}  // namespace tv
