/*
 * Puts a fixed public step in front of the overridable ones: a box call first looks for a live
 * holder and reaches ShowHostBox or ShowAppBox only without one, and a progress step runs behind a
 * catch-all. Overrides therefore need no holding logic of their own. A file failure is turned into
 * text and sent through AppMessageBox, so it can be held as well.
 */
#include "platform/services/app_services.h"

#include "platform/cfile.h"
#include "platform/services/held_boxes.h"

int AppServices::HostMessageBox(const char* text, std::uint32_t flags, const char* caption) {
    if (tv::HeldBoxes* held = tv::HeldBoxes::Current()) return held->Hold(text, flags);
    return ShowHostBox(text, flags, caption);
}

int AppServices::AppMessageBox(const char* text, std::uint32_t flags, const char* caption) {
    if (tv::HeldBoxes* held = tv::HeldBoxes::Current()) return held->Hold(text, flags);
    return ShowAppBox(text, flags, caption);
}

int AppServices::ShowHostBox(const char*, std::uint32_t, const char*) { return 0; }

int AppServices::ShowAppBox(const char*, std::uint32_t, const char*) { return 0; }

void AppServices::DoProgressStep(std::optional<std::int32_t>) {}

void AppServices::SafeProgressStep(std::optional<std::int32_t> count) noexcept {
    // Without the catch, an exception from an override would leave a noexcept function and end the
    // program.
    try {
        DoProgressStep(count);
    } catch (...) {
        // A broken progress display must not stop the work it reports on.
    }
}

void AppServices::ReportFileException(const CFileException& error) {
    AppMessageBox(tv::FileExceptionText(error), tv::mb::kOk, nullptr);
}

namespace tv {

AppServices& Services() { return Seam<AppServices>::Get(); }

CString FileExceptionText(const CFileException& error) {
    CString text;
    text.Format("File I/O ERROR: %s\nFile name: '%s'", CFileException::CauseText(error.m_cause),
                error.m_strFileName.c_str());
    return text;
}

}  // namespace tv
