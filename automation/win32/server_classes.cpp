/*
 * Turns the class table into the array of entries a COM module reads. ServerClassTable asks
 * CreatorOf for each class's factory function and GuidOfText for its binary class id, and drops a
 * class that lacks either. The array lives in function statics, so later calls return the one
 * already built.
 */
#include "automation/win32/server_classes.h"

#include <vector>

#include "automation/class_table.h"
#include "automation/win32/application.h"
#include "automation/win32/collections.h"
#include "automation/win32/items.h"
#include "automation/win32/options.h"

namespace tv::automation {

ObjectCreator CreatorOf(std::string_view coclass) {
    const ClassInfo* info = FindClass(coclass);
    if (!info || !info->creatable) return nullptr;
    if (coclass == "Application") return &tv::com::ComObject<CApplication>::Create;
    if (coclass == "Charts") return &tv::com::ComObject<CCharts>::Create;
    if (coclass == "Options") return &tv::com::ComObject<COptions>::Create;
    if (coclass == "ZelEventInfo") return &tv::com::ComObject<CZelEventInfo>::Create;
    if (ObjectCreator creator = CollectionCreator(coclass)) return creator;
    return ItemCreator(coclass);
}

bool GuidOfText(const char* text, GUID& guid) {
    GuidFields fields;
    if (!ParseGuid(text, fields)) return false;
    guid.Data1 = fields.data1;
    guid.Data2 = fields.data2;
    guid.Data3 = fields.data3;
    for (int i = 0; i < 8; ++i) guid.Data4[i] = fields.data4[i];
    return true;
}

tv::com::ClassEntry* ServerClassTable() {
    static std::vector<CLSID> ids;
    static std::vector<tv::com::ClassEntry> table;
    if (table.empty()) {
        // The entries point into ids, so it must not reallocate while it fills; one slot per
        // class, skipped ones included, is enough.
        ids.reserve(Classes().size());
        for (const ClassInfo& info : Classes()) {
            ObjectCreator creator = CreatorOf(info.coclass);
            CLSID id;
            if (!creator || !GuidOfText(info.clsid, id)) continue;
            ids.push_back(id);
            table.push_back({&ids.back(), creator, info.script, nullptr, 0});
        }
        // The end marker also leaves the table non-empty, so it is built once even if no class
        // qualifies.
        table.push_back({nullptr, nullptr, 0, nullptr, 0});
    }
    return table.data();
}

}  // namespace tv::automation
