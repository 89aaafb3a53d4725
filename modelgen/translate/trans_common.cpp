/*
 * Sets up and clears the state that the translators of one run share, and chooses the graphics
 * library file a chart runs with. The root translator calls Init when it is made and Reset once
 * its translation objects are gone, since child translators still point into this state. In
 * between, Translate calls InitForChart, which either names the default library in the chart's
 * options or copies it through CopyLibraryFile. File errors in that copy end in LibraryFileFault
 * as an xChartUser.
 */
#include "modelgen/translate/trans_common.h"

#include <memory>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/glib_info.h"
#include "foundation/file_path.h"
#include "modelgen/graphics/graphics_library.h"
#include "modelgen/graphics/graphics_services.h"
#include "modelgen/translate/logic_rewrite.h"
#include "modelgen/translate/shifts.h"
#include "modelgen/translate/subcharts.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/safe_file_writer.h"

TRANS_COMMON::TRANS_COMMON() = default;

TRANS_COMMON::~TRANS_COMMON() { Reset(); }

void TRANS_COMMON::Init(MODEL* runModel) {
    Reset();
    model = runModel;
    findList = new FIND_LIST;
    shiftAssignment = new SHIFT_ASSG(runModel);
    subcharts = new SubchartTable;
}

void TRANS_COMMON::Reset() {
    delete shiftAssignment;
    // Each pointer is nulled after its delete, so Reset can run again: before Init, from the root
    // translator and from the destructor.
    shiftAssignment = nullptr;
    delete findList;
    findList = nullptr;
    delete glibDll;
    glibDll = nullptr;
    delete subcharts;
    subcharts = nullptr;
    model = nullptr;
    exitRouteLocation = nullptr;
    builtInEntity = nullptr;
    usedArea = LRECT();
    subchartsEnabled = 1;
    orderSignalCount = 0;
    arrivalCycleCount = 0;
    libraryOpen = 0;
    graphicCount = 20;
    // Only the list is emptied: EnsureEntity also adds these entities to the model.
    entityElements.RemoveAll();
    newLibraryEntries.DeleteAll();
}

namespace {

[[noreturn]] void LibraryFileFault(const char* what, const CString& name, const CFileException* cause) {
    CString text;
    text.Format("Unable to %s the graphics library \"%s\".\n\n%s", what, name.c_str(),
                CFileException::CauseText(cause ? cause->m_cause : CFileException::genericException));
    throw xChartUser(nullptr, text, "Tallyvorence");
}

bool SameFile(const char* first, const char* second) {
    CFileStatus a;
    CFileStatus b;
    // GetStatus fails for a target that does not exist yet; the paths are then compared as given,
    // ignoring case.
    if (CFile::GetStatus(first, a) && CFile::GetStatus(second, b)) {
        return CString(a.m_szFullName).CompareNoCase(b.m_szFullName) == 0;
    }
    return CString(first).CompareNoCase(second) == 0;
}

}  // namespace

void CopyLibraryFile(const char* source, const char* target) {
    if (SameFile(source, target)) return;
    CFile in;
    CFileException error;
    if (!in.Open(source, CFile::modeRead | CFile::shareDenyNone, &error)) LibraryFileFault("open", source, &error);
    // The chart's own library is replaced only by a complete copy: a failure leaves it as it was.
    tv::SafeFileWriter out;
    if (!out.Open(target, CFile::modeWrite, &error)) LibraryFileFault("create", target, &error);
    std::unique_ptr<char[]> buffer(new char[32768]);
    try {
        for (;;) {
            std::uint32_t got = in.Read(buffer.get(), 32768);
            // Read returns 0 only at the end of the file: 70000 bytes arrive as 32768, 32768 and
            // 4464, then 0.
            if (got == 0) break;
            out.Write(buffer.get(), got);
        }
        out.Commit();
    } catch (CFileException* failure) {
        // The exception arrives as a pointer, and LibraryFileFault never returns; the owner frees
        // it while the new exception unwinds.
        std::unique_ptr<CFileException> owned(failure);
        out.Abandon();
        LibraryFileFault("copy", target, owned.get());
    }
}

void TRANS_COMMON::InitForChart(CHART& chart) {
    // Named like the chart's other files: its path (which has no extension) and ".glb".
    const CString runLibrary = chart.GetPath() + ".glb";
    GLIB_OPTIONS& options = chart.options.glib;
    options.Reset();
    if (options.useCustom >= 1 && options.useCustom <= 3) {
        CopyLibraryFile(tv::Graphics().GetDefaultGlibPath(), runLibrary);
        // Made for a run (model set) only when a chart asks for its own library: finding the
        // component's folder asks the system every time.
        if (!glibDll && model) glibDll = new GraphicsLibraryDll;
        if (!glibDll || !glibDll->Open(tv::Graphics().GetEventWindowHandle(), runLibrary)) {
            tv::Services().AppMessageBox("Unable to create new graphics library", tv::mb::kOk, "Tallyvorence");
        }
        options.fileName = runLibrary;
        libraryOpen = 1;
    } else {
        // Any other useCustom value shares the default library in place, with nothing copied or
        // opened.
        options.fileName = tv::Graphics().GetDefaultGlibPath();
    }
}
