// What the export dialog decides, apart from its windows: the six section pages as data (their
// boxes and the flags these set), a page's boxes from the settings and
// back, the file type of a chosen file, the file dialog's filter, and the checks of OK.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "exchange/export_filter.h"
#include "foundation/file_path.h"
#include "platform/cstring.h"

namespace tv::exchange {

// The boxes a section page may hold, by what they stand for; the dialog gives each its control.
enum class SectionBoxKind { General, Batching, ActionLogic, Cost, Shift, Submodel, Availability, Name };

// One box of a section page and the flag it stands for.
struct SectionBox {
    SectionBoxKind kind;
    ExportFilter::Flag flag;
};

// The section pages in tab order; the dialog gives each its template and its tab's caption.
enum class SectionPageKind { Activity, Entity, Resource, Storage, Arrival, Routing };

// One section page: its kind and its boxes in the section's flag order, with the section tests
// and setter of the settings.
struct SectionPage {
    SectionPageKind kind;
    std::vector<SectionBox> boxes;
    int (ExportFilter::*allSet)() const;
    int (ExportFilter::*anySet)() const;
    void (ExportFilter::*setAll)(int);
};

// The pages in tab order: activity, entity, resource, storage, arrival, routing.
const std::vector<SectionPage>& SectionPages();

// A page's boxes: its "All" box and one state per section box.
struct PageBoxes {
    int all = 0;
    std::vector<int> boxes;
};
// Every box ticked from its flag, and "All" when every flag of the section is set.
PageBoxes BoxesFromSettings(const SectionPage& page, const ExportFilter& settings);
// A ticked "All" sets every flag of the section; otherwise each box goes into its flag.
void BoxesToSettings(const SectionPage& page, const PageBoxes& boxes, ExportFilter& settings);

// The file-dialog filter: every file type's filter, then "All Files (*.*)|*.*||".
CString BrowseFilter(const ExportFilter& settings);
// The type whose extension is exactly the chosen file's (the last of several); `current` when
// none is.
int FileTypeOfExtension(const ExportFilter& settings, const CString& extension, int current);
// The help topic of the dialog: 113 for an import, 111 for an export.
std::int32_t ExchangeDialogHelpId(int import);

// The longest file name the dialog takes.
inline constexpr int kMaxExchangeFileName = 512;

enum class FileNameCheck { Ok, TooLong, InvalidFolder };
struct FileNameAnswer {
    FileNameCheck check = FileNameCheck::Ok;
    bool fileExists = false;
};
// OK's checks of the typed name, read into the path (a part the name lacks keeps the path's).
// A path without a folder takes the current folder. The folder must be an existing folder.
// Nothing is read into the path when the name is too long.
FileNameAnswer CheckExchangeFileName(FILE_PATH& path, const CString& typed, const CString& currentFolder,
                                     const std::function<bool(const CString&)>& isFolder,
                                     const std::function<bool(const CString&)>& fileExists);

}  // namespace tv::exchange
