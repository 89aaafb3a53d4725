// ExportFilter: the settings of one export or import: direction, which column groups (sections)
// of each table take part, whether an export updates an existing file, the exchange file's path
// and its type. The application keeps one for its whole life; every exchange record copies the
// section flags of its kind when it is built.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

struct ExportFileType {
    CString name;       // shown in the dialog's type list
    CString extension;  // without the point
    CString filter;     // file-dialog filter: description and pattern, each ended by '|'
};

class ExportFilter {
public:
    // The section flags, in their order; each section's flags stand together.
    enum Flag : int {
        ActivityGeneral,
        ActivityBatching,
        ActivityActionLogic,
        ActivityCost,
        ActivityShift,
        ActivitySubmodel,
        EntityGeneral,
        EntityCost,
        ResourceGeneral,
        ResourceAvailability,
        ResourceCost,
        ResourceShift,
        StorageGeneral,
        StorageActionLogic,
        ArrivalGeneral,
        ArrivalActionLogic,
        ArrivalName,
        RoutingGeneral,
        RoutingCost,
        RoutingActionLogic,
        RoutingName,
        kFlagCount
    };
    static constexpr int kFileTypeRoom = 4;

    // Every section flag takes `initial`; update 1, type 0, no path, the two file types.
    explicit ExportFilter(int initial);
    virtual ~ExportFilter() = default;

    void SetImport(int import) { importFlag = import; }
    int GetImport() const { return importFlag; }
    void SetPath(const char* exchangePath) { path = exchangePath; }
    CString GetPath() const { return path; }
    // An index that names no file type is refused with a TSInfoException (thrown by pointer) that
    // says so, and the current type stays.
    void SetFileType(int index);
    int GetFileType() const { return fileType; }
    void SetUpdate(int updateFile) { update = updateFile; }
    int GetUpdate() const { return update; }
    int GetFileTypeCount() const { return fileTypeCount; }
    // Refused like SetFileType when the index names no file type.
    const ExportFileType& GetFileTypeEntry(int index) const;
    // True when the index names one of the file types.
    bool IsFileType(int index) const { return index >= 0 && index < fileTypeCount; }

    int Get(Flag flag) const { return flags[flag]; }
    void Set(Flag flag, int value) { flags[flag] = value; }

    int GetActivityGeneral() const { return flags[ActivityGeneral]; }
    void SetActivityGeneral(int value) { flags[ActivityGeneral] = value; }
    int GetActivityBatching() const { return flags[ActivityBatching]; }
    void SetActivityBatching(int value) { flags[ActivityBatching] = value; }
    int GetActivityActionLogic() const { return flags[ActivityActionLogic]; }
    void SetActivityActionLogic(int value) { flags[ActivityActionLogic] = value; }
    int GetActivityCost() const { return flags[ActivityCost]; }
    void SetActivityCost(int value) { flags[ActivityCost] = value; }
    int GetActivityShift() const { return flags[ActivityShift]; }
    void SetActivityShift(int value) { flags[ActivityShift] = value; }
    int GetActivitySubmodel() const { return flags[ActivitySubmodel]; }
    void SetActivitySubmodel(int value) { flags[ActivitySubmodel] = value; }
    int GetEntityGeneral() const { return flags[EntityGeneral]; }
    void SetEntityGeneral(int value) { flags[EntityGeneral] = value; }
    int GetEntityCost() const { return flags[EntityCost]; }
    void SetEntityCost(int value) { flags[EntityCost] = value; }
    int GetResourceGeneral() const { return flags[ResourceGeneral]; }
    void SetResourceGeneral(int value) { flags[ResourceGeneral] = value; }
    int GetResourceAvailability() const { return flags[ResourceAvailability]; }
    void SetResourceAvailability(int value) { flags[ResourceAvailability] = value; }
    int GetResourceCost() const { return flags[ResourceCost]; }
    void SetResourceCost(int value) { flags[ResourceCost] = value; }
    int GetResourceShift() const { return flags[ResourceShift]; }
    void SetResourceShift(int value) { flags[ResourceShift] = value; }
    int GetStorageGeneral() const { return flags[StorageGeneral]; }
    void SetStorageGeneral(int value) { flags[StorageGeneral] = value; }
    int GetStorageActionLogic() const { return flags[StorageActionLogic]; }
    void SetStorageActionLogic(int value) { flags[StorageActionLogic] = value; }
    int GetArrivalGeneral() const { return flags[ArrivalGeneral]; }
    void SetArrivalGeneral(int value) { flags[ArrivalGeneral] = value; }
    int GetArrivalActionLogic() const { return flags[ArrivalActionLogic]; }
    void SetArrivalActionLogic(int value) { flags[ArrivalActionLogic] = value; }
    int GetArrivalName() const { return flags[ArrivalName]; }
    void SetArrivalName(int value) { flags[ArrivalName] = value; }
    int GetRoutingGeneral() const { return flags[RoutingGeneral]; }
    void SetRoutingGeneral(int value) { flags[RoutingGeneral] = value; }
    int GetRoutingCost() const { return flags[RoutingCost]; }
    void SetRoutingCost(int value) { flags[RoutingCost] = value; }
    int GetRoutingActionLogic() const { return flags[RoutingActionLogic]; }
    void SetRoutingActionLogic(int value) { flags[RoutingActionLogic] = value; }
    int GetRoutingName() const { return flags[RoutingName]; }
    void SetRoutingName(int value) { flags[RoutingName] = value; }

    int AllSetActivity() const { return AllSetIn(ActivityGeneral, EntityGeneral); }
    int AnySetActivity() const { return AnySetIn(ActivityGeneral, EntityGeneral); }
    void SetAllActivity(int value) { SetIn(ActivityGeneral, EntityGeneral, value); }
    int AllSetEntity() const { return AllSetIn(EntityGeneral, ResourceGeneral); }
    int AnySetEntity() const { return AnySetIn(EntityGeneral, ResourceGeneral); }
    void SetAllEntity(int value) { SetIn(EntityGeneral, ResourceGeneral, value); }
    int AllSetResource() const { return AllSetIn(ResourceGeneral, StorageGeneral); }
    int AnySetResource() const { return AnySetIn(ResourceGeneral, StorageGeneral); }
    void SetAllResource(int value) { SetIn(ResourceGeneral, StorageGeneral, value); }
    int AllSetStorage() const { return AllSetIn(StorageGeneral, ArrivalGeneral); }
    int AnySetStorage() const { return AnySetIn(StorageGeneral, ArrivalGeneral); }
    void SetAllStorage(int value) { SetIn(StorageGeneral, ArrivalGeneral, value); }
    int AllSetArrival() const { return AllSetIn(ArrivalGeneral, RoutingGeneral); }
    int AnySetArrival() const { return AnySetIn(ArrivalGeneral, RoutingGeneral); }
    void SetAllArrival(int value) { SetIn(ArrivalGeneral, RoutingGeneral, value); }
    int AllSetRouting() const { return AllSetIn(RoutingGeneral, kFlagCount); }
    int AnySetRouting() const { return AnySetIn(RoutingGeneral, kFlagCount); }
    void SetAllRouting(int value) { SetIn(RoutingGeneral, kFlagCount, value); }

    int AllSet() const {
        return AllSetActivity() && AllSetEntity() && AllSetResource() && AllSetStorage() && AllSetArrival() &&
               AllSetRouting();
    }
    void SetAll(int value) { SetIn(ActivityGeneral, kFlagCount, value); }

private:
    int AllSetIn(int first, int end) const;
    int AnySetIn(int first, int end) const;
    void SetIn(int first, int end, int value);

    int importFlag = 0;
    int flags[kFlagCount];
    int update = 1;
    CString path;
    ExportFileType fileTypes[kFileTypeRoom];
    int fileTypeCount = 2;
    int fileType = 0;
};
