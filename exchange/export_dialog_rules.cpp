#include "exchange/export_dialog_rules.h"

#include "resources/export_dlg_ids.h"

namespace tv::exchange {

using F = ExportFilter;

const std::vector<SectionPage>& SectionPages() {
    static const std::vector<SectionPage> pages = {
        {IDD_EXPORT_ACTIVITY,
         IDS_EXPORT_TAB_ACTIVITY,
         {{IDC_SECTION_GENERAL, F::ActivityGeneral},
          {IDC_SECTION_BATCHING, F::ActivityBatching},
          {IDC_SECTION_ACTION_LOGIC, F::ActivityActionLogic},
          {IDC_SECTION_COST, F::ActivityCost},
          {IDC_SECTION_SHIFT, F::ActivityShift},
          {IDC_SECTION_SUBMODEL, F::ActivitySubmodel}},
         &F::AllSetActivity,
         &F::AnySetActivity,
         &F::SetAllActivity},
        {IDD_EXPORT_ENTITY,
         IDS_EXPORT_TAB_ENTITY,
         {{IDC_SECTION_GENERAL, F::EntityGeneral}, {IDC_SECTION_COST, F::EntityCost}},
         &F::AllSetEntity,
         &F::AnySetEntity,
         &F::SetAllEntity},
        {IDD_EXPORT_RESOURCE,
         IDS_EXPORT_TAB_RESOURCE,
         {{IDC_SECTION_GENERAL, F::ResourceGeneral},
          {IDC_SECTION_AVAILABILITY, F::ResourceAvailability},
          {IDC_SECTION_COST, F::ResourceCost},
          {IDC_SECTION_SHIFT, F::ResourceShift}},
         &F::AllSetResource,
         &F::AnySetResource,
         &F::SetAllResource},
        {IDD_EXPORT_STORAGE,
         IDS_EXPORT_TAB_STORAGE,
         {{IDC_SECTION_GENERAL, F::StorageGeneral}, {IDC_SECTION_ACTION_LOGIC, F::StorageActionLogic}},
         &F::AllSetStorage,
         &F::AnySetStorage,
         &F::SetAllStorage},
        {IDD_EXPORT_ARRIVALS,
         IDS_EXPORT_TAB_ARRIVAL,
         {{IDC_SECTION_GENERAL, F::ArrivalGeneral},
          {IDC_SECTION_ACTION_LOGIC, F::ArrivalActionLogic},
          {IDC_SECTION_NAME, F::ArrivalName}},
         &F::AllSetArrival,
         &F::AnySetArrival,
         &F::SetAllArrival},
        {IDD_EXPORT_ROUTING,
         IDS_EXPORT_TAB_ROUTING,
         {{IDC_SECTION_GENERAL, F::RoutingGeneral},
          {IDC_SECTION_ACTION_LOGIC, F::RoutingActionLogic},
          {IDC_SECTION_COST, F::RoutingCost},
          {IDC_SECTION_NAME, F::RoutingName}},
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

void BoxesToSettings(const SectionPage& page, const PageBoxes& boxes, ExportFilter& settings) {
    if (boxes.all) {
        (settings.*page.setAll)(1);
        return;
    }
    for (std::size_t i = 0; i < page.boxes.size() && i < boxes.boxes.size(); ++i) {
        settings.Set(page.boxes[i].flag, boxes.boxes[i] ? 1 : 0);
    }
}

CString BrowseFilter(const ExportFilter& settings) {
    CString filter;
    for (int i = 0; i < settings.GetFileTypeCount(); ++i) filter += settings.GetFileTypeEntry(i).filter;
    return filter + "All Files (*.*)|*.*||";
}

int FileTypeOfExtension(const ExportFilter& settings, const CString& extension, int current) {
    int type = current;
    for (int i = 0; i < settings.GetFileTypeCount(); ++i) {
        if (settings.GetFileTypeEntry(i).extension == extension) type = i;
    }
    return type;
}

std::int32_t ExchangeDialogHelpId(int import) { return import ? 113 : 111; }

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
