/*
 * Takes the place of the box and progress steps, noting what each was given before it answers.
 * Both kinds of box draw on one queue, so a script must follow the order in which boxes are
 * raised. A held box never gets here.
 */
#include "platform/testing/recording_services.h"

#include <stdexcept>

#include "platform/cfile.h"

int RecordingServices::Answer() {
    if (answers.empty()) return defaultAnswer;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int RecordingServices::ShowHostBox(const char* text, std::uint32_t flags, const char* caption) {
    calls.push_back("HostMessageBox");
    boxes.push_back({true, text ? text : "", flags, caption ? caption : ""});
    return Answer();
}

int RecordingServices::ShowAppBox(const char* text, std::uint32_t flags, const char* caption) {
    calls.push_back("AppMessageBox");
    boxes.push_back({false, text ? text : "", flags, caption ? caption : ""});
    return Answer();
}

void RecordingServices::DoProgressStep(std::optional<std::int32_t> count) {
    calls.push_back("ProgressStep");
    progressSteps.push_back(count);
    if (progressThrows) throw std::runtime_error("progress dialog failed");
}

void RecordingServices::ReportFileException(const CFileException& error) {
    calls.push_back("ReportFileException");
    fileExceptionNames.push_back(error.m_strFileName.str());
    // The base raises an app box, so an unheld report also records AppMessageBox and takes an
    // answer.
    AppServices::ReportFileException(error);
}
