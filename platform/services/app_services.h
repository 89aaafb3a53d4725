// AppServices: what every library from the foundation up needs of the application: its message
// boxes (the one route every box of the program takes), the progress dialog's steps and the report
// of a file failure. What the chart and model generation need besides is declared beside them
// (chart/active_chart.h, modelgen/graphics/graphics_services.h); files are the system seam's
// (platform/os/system.h). The application installs its implementation at start-up; until then,
// and in tests that install nothing, tv::Services() answers with a do-nothing default.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cstring.h"
#include "platform/os/seam.h"
#include "platform/os/window_handle.h"

class CFileException;

namespace tv {

// Message-box flags and answers with the values of the Win32 MB_ and ID codes.
namespace mb {
constexpr std::uint32_t kOk = 0x0;
constexpr std::uint32_t kOkCancel = 0x1;
constexpr std::uint32_t kAbortRetryIgnore = 0x2;
constexpr std::uint32_t kYesNoCancel = 0x3;
constexpr std::uint32_t kYesNo = 0x4;
constexpr std::uint32_t kRetryCancel = 0x5;
constexpr std::uint32_t kCancelTryContinue = 0x6;
constexpr std::uint32_t kButtonsMask = 0xF;
constexpr std::uint32_t kIconStop = 0x10;
constexpr std::uint32_t kIconQuestion = 0x20;
constexpr std::uint32_t kIconExclamation = 0x30;
constexpr std::uint32_t kIconInformation = 0x40;
constexpr std::uint32_t kIconsMask = 0xF0;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
}  // namespace mb

}  // namespace tv

// Every operation has a default so that a stand-in overrides only what it needs. The defaults
// show nothing: message boxes answer 0 (what Win32 answers when no box could be shown) and there
// is no progress dialog; ReportFileException composes its text and shows it through AppMessageBox.
class AppServices {
public:
    virtual ~AppServices() = default;

    // A modal box through the host application; the id of the button pressed, 0 without a host.
    // Every box of the program takes this route or the next; while boxes are held (held_boxes.h)
    // neither shows one.
    int HostMessageBox(const char* text, std::uint32_t flags, const char* caption);
    // The program's own modal box, owned by its active window; the id of the button pressed.
    int AppMessageBox(const char* text, std::uint32_t flags, const char* caption);

    // One step of the progress dialog: a count starts a run of that many sub-steps, no count
    // advances. Never throws: a failure of the implementation is swallowed here.
    void ProgressStep() noexcept { SafeProgressStep(std::nullopt); }
    void ProgressStep(std::int32_t count) noexcept { SafeProgressStep(count); }

    // "File I/O ERROR: <cause text>\nFile name: '<name>'" in a box with one OK button; the
    // exception is not deleted.
    virtual void ReportFileException(const CFileException& error);

protected:
    virtual int ShowHostBox(const char* text, std::uint32_t flags, const char* caption);
    virtual int ShowAppBox(const char* text, std::uint32_t flags, const char* caption);
    virtual void DoProgressStep(std::optional<std::int32_t> count);

private:
    void SafeProgressStep(std::optional<std::int32_t> count) noexcept;
};

namespace tv {

// The installed services, or the do-nothing default.
AppServices& Services();

// The text ReportFileException shows for an exception.
CString FileExceptionText(const CFileException& error);

}  // namespace tv
