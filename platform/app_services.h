// AppServices: what the core (foundation, chart, model generation) needs of the application:
// the active chart, message boxes, the progress dialog, window handles, graphics capture and
// file-status helpers. The application installs its implementation at start-up; until then, and
// in tests that install nothing, tv::Services() answers with a do-nothing default.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cstring.h"

class CHART;
class MODEL;
class ABCFlowChart;
class CFileException;
struct CFileStatus;

namespace tv {

// An opaque window handle (an HWND on Windows); 0 for none.
using WindowHandle = std::uintptr_t;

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
// show nothing: message boxes answer 0 (what Win32 answers when no box could be shown), there is
// no active chart, no window and no progress dialog; FileExists and GetFileStatus ask the file
// system; ReportFileException composes its text and shows it through AppMessageBox.
class AppServices {
public:
    virtual ~AppServices() = default;

    // The chart (a DBChart) of the active host chart, or null.
    virtual CHART* GetActiveChart();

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

    // The "DefaultGlib" setting, or the executable's folder followed by "glib\tallyv.glb".
    virtual CString GetDefaultGlibPath();

    // The hidden event window given to the graphics library; 0 when it does not exist.
    virtual tv::WindowHandle GetEventWindowHandle();
    // The host's main window (clipboard owner for entity pictures); 0 without a host.
    virtual tv::WindowHandle GetHostMainWindowHandle();

    // Captures the host chart's geometry into the chart and loads the background into the model.
    // Failures pass to the caller.
    virtual void CaptureGraphics(CHART& chart, MODEL& model);
    // Writes the host chart's enhanced metafile beside its chart file (extension "emf").
    virtual void RegenerateMetafile(ABCFlowChart& hostChart);
    // The same for the chart that is active in the host; the core holds no host wrapper of its
    // own, so this is how it asks for a missing metafile. Does nothing without a host.
    virtual void RegenerateActiveChartMetafile();

    // True when the file or folder exists.
    virtual bool FileExists(const char* path);
    // Fills status and answers true when the file or folder exists.
    virtual bool GetFileStatus(const char* path, CFileStatus& status);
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
// Installs services (not owned); nullptr restores the default.
void InstallServices(AppServices* services);

// The text ReportFileException shows for an exception.
CString FileExceptionText(const CFileException& error);

}  // namespace tv
