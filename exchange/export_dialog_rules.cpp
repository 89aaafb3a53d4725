/*
 * Holds the rules behind the exchange dialogs, apart from any window: which section boxes stand on
 * which page and which filter flag each one sets, how ticks and settings are turned into each
 * other, and how a typed file name is checked. The page table drives both conversions, so a new
 * box needs only its entry there.
 */
#include "exchange/export_dialog_rules.h"

namespace tv::exchange {

using F = ExportFilter;
using B = SectionBoxKind;
using P = SectionPageKind;

// Built on the first call and shared afterwards, so references to a page stay valid. The order of
// a page's boxes matters: PageBoxes holds its ticks by position, without naming the flag.
const std::vector<SectionPage>& SectionPages() {
    static const std::vector<SectionPage> pages = {
        {P::Activity,
         {{B::General, F::ActivityGeneral},
          {B::Batching, F::ActivityBatching},
          {B::ActionLogic, F::ActivityActionLogic},
          {B::Cost, F::ActivityCost},
          {B::Shift, F::ActivityShift},
          {B::Submodel, F::ActivitySubmodel}},
         &F::AllSetActivity,
         &F::AnySetActivity,
         &F::SetAllActivity},
        {P::Entity,
         {{B::General, F::EntityGeneral}, {B::Cost, F::EntityCost}},
         &F::AllSetEntity,
         &F::AnySetEntity,
         &F::SetAllEntity},
        {P::Resource,
         {{B::General, F::ResourceGeneral},
          {B::Availability, F::ResourceAvailability},
          {B::Cost, F::ResourceCost},
          {B::Shift, F::ResourceShift}},
         &F::AllSetResource,
         &F::AnySetResource,
         &F::SetAllResource},
        {P::Storage,
         {{B::General, F::StorageGeneral}, {B::ActionLogic, F::StorageActionLogic}},
         &F::AllSetStorage,
         &F::AnySetStorage,
         &F::SetAllStorage},
        {P::Arrival,
         {{B::General, F::ArrivalGeneral},
          {B::ActionLogic, F::ArrivalActionLogic},
          {B::Name, F::ArrivalName}},
         &F::AllSetArrival,
         &F::AnySetArrival,
         &F::SetAllArrival},
        {P::Routing,
         {{B::General, F::RoutingGeneral},
          {B::ActionLogic, F::RoutingActionLogic},
          {B::Cost, F::RoutingCost},
          {B::Name, F::RoutingName}},
         &F::AllSetRouting,
         &F::AnySetRouting,
         &F::SetAllRouting},
    };
    return pages;
}

PageBoxes BoxesFromSettings(const SectionPage& page, const ExportFilter& settings) {
    PageBoxes boxes;
    boxes.all = (settings.*page.allSet)() ? 1 : 0;
    // Ticked from the flags even under a ticked "All", so that clearing it shows what is set.
    for (const SectionBox& box : page.boxes) boxes.boxes.push_back(settings.Get(box.flag) ? 1 : 0);
    return boxes;
}

// A ticked "All" sets the whole section and the single ticks are not read. Otherwise each flag is
// written from its box, so clearing a tick clears its flag.
void BoxesToSettings(const SectionPage& page, const PageBoxes& boxes, ExportFilter& settings) {
    if (boxes.all) {
        (settings.*page.setAll)(1);
        return;
    }
    // Stops at the shorter of the two lists; a flag without a matching tick keeps its value.
    for (std::size_t i = 0; i < page.boxes.size() && i < boxes.boxes.size(); ++i) {
        settings.Set(page.boxes[i].flag, boxes.boxes[i] ? 1 : 0);
    }
}

// Joins the entries as they stand, so each must end with its own "|". The double bar after "All
// Files" closes the list.
CString BrowseFilter(const ExportFilter& settings) {
    CString filter;
    for (int i = 0; i < settings.GetFileTypeCount(); ++i) filter += settings.GetFileTypeEntry(i).filter;
    return filter + "All Files (*.*)|*.*||";
}

// An extension that no entry has leaves the current type; if several entries share it, the last
// one wins.
int FileTypeOfExtension(const ExportFilter& settings, const CString& extension, int current) {
    int type = current;
    for (int i = 0; i < settings.GetFileTypeCount(); ++i) {
        if (settings.GetFileTypeEntry(i).extension == extension) type = i;
    }
    return type;
}

std::int32_t ExchangeDialogHelpId(int import) { return import ? 113 : 111; }

// Checks length, then folder, then existence, and stops at the first refusal. A name that is too
// long leaves path untouched, while an invalid folder is found only after path has taken the typed
// name. An existing file is reported, not refused.
FileNameAnswer CheckExchangeFileName(FILE_PATH& path, const CString& typed, const CString& currentFolder,
                                     const std::function<bool(const CString&)>& isFolder,
                                     const std::function<bool(const CString&)>& fileExists) {
    FileNameAnswer answer;
    if (typed.GetLength() > kMaxExchangeFileName) {
        answer.check = FileNameCheck::TooLong;
        return answer;
    }
    path.SetPath(typed);
    if (path.GetDirectory().IsEmpty()) {
        // A bare name goes to the current folder, which needs a closing backslash to serve as a
        // directory: "C:\Work" becomes "C:\Work\", while "C:\" stays as it is.
        CString folder = currentFolder.Left(260);
        if (folder.Right(1) != "\\") folder += "\\";
        path.SetDirectory(folder);
    }
    if (!isFolder(path.GetFolder())) {
        answer.check = FileNameCheck::InvalidFolder;
        return answer;
    }
    answer.fileExists = fileExists(path.GetPath());
    return answer;
}

}  // namespace tv::exchange
