// RecordingServices: AppServices for tests. Records every message box, progress step and call, and
// answers message boxes from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/app_services.h"

class RecordingServices : public AppServices {
public:
    struct Box {
        bool host = false;  // through the host (HostMessageBox) or the program's own
        std::string text;
        std::uint32_t flags = 0;
        std::string caption;
    };

    void ReportFileException(const CFileException& error) override;

    // Scripted answers, used in order; when none is left a box answers defaultAnswer.
    void QueueAnswer(int answer) { answers.push_back(answer); }

    int defaultAnswer = tv::mb::kIdOk;
    std::deque<int> answers;
    // Set to make ProgressStep's implementation throw (ProgressStep itself must not).
    bool progressThrows = false;
    std::vector<Box> boxes;
    std::vector<std::optional<std::int32_t>> progressSteps;  // nullopt: a step without a count
    std::vector<std::string> calls;                          // every call, by operation name
    std::vector<std::string> fileExceptionNames;             // file names of reported exceptions

protected:
    int ShowHostBox(const char* text, std::uint32_t flags, const char* caption) override;
    int ShowAppBox(const char* text, std::uint32_t flags, const char* caption) override;
    void DoProgressStep(std::optional<std::int32_t> count) override;

private:
    int Answer();
};

