/*
 * Groups locations and resources under shift objects keyed by shift file and interrupt flag, and
 * passes the used ones to the model at the end. SetDefaultShiftFiles has to come before the
 * assignments, because a node with an empty path looks up the default at that moment and gets
 * nothing if there is none. AddShiftsToModel comes after them, since a shift without entries is
 * not handed over. Until then notInModel owns each shift, while shifts and defaults merely point
 * to the same objects.
 */
#include "modelgen/translate/shifts.h"

#include "modelgen/model/model.h"
#include "modelgen/model/qv_ext_file.h"

namespace {
// Reduces a nonzero setting to 1, as in 5 to 1.
int AsFlag(int value) { return value != 0 ? 1 : 0; }
}  // namespace

// The file added here becomes entry 0, which Matches later reads as the shift's identity.
SHIFT::SHIFT(std::uint16_t fileIndex, int interruptFlag) : interrupt(interruptFlag) {
    AddFile(fileIndex, "");
    if (interrupt) {
        SetPriorities("200", "100", "200", "100");
    } else {
        SetPriorities("99", "100", "99", "100");
    }
}

// Flags are compared as plain numbers, so 1 and 2 count as different settings.
bool SHIFT::Matches(std::uint16_t fileIndex, int interruptFlag) const {
    return files.GetCount() > 0 && files.GetAt(0)->file == fileIndex && interrupt == interruptFlag;
}

// On false the caller still owns the shift.
bool SHIFT::AddToModelIfUsed(MODEL* model) {
    if (!IsUsed()) return false;
    model->Add(this);
    return true;
}

SHIFT_ASSG::~SHIFT_ASSG() {
    for (std::uint32_t i = 0; i < notInModel.GetCount(); ++i) delete notInModel.GetAt(i);
}

SHIFT* SHIFT_ASSG::NewShift(std::uint16_t fileIndex, int interrupt) {
    SHIFT* shift = new SHIFT(fileIndex, interrupt);
    notInModel.Add(shift);
    return shift;
}

// The shift leaves the owning list before the model can take it, so it is not deleted twice. An
// unused one goes back and can be tried again by a later call.
void SHIFT_ASSG::HandOver(SHIFT* shift) {
    std::int32_t position = notInModel.Find(shift);
    if (position < 0) return;  // handed over before
    notInModel.RemoveAt(static_cast<std::uint32_t>(position));
    if (!shift->AddToModelIfUsed(model)) notInModel.Add(shift);
}

// The file element enters the model here, even if no node ever works by the default.
void SHIFT_ASSG::SetDefaultShiftFiles(const CString& activityPath, int activityInterrupt,
                                      const CString& resourcePath, int resourceInterrupt) {
    if (!activityPath.IsEmpty()) {
        std::uint16_t file = RegisterFile(activityPath);
        defaults[LOCATION_KIND].Add(NewShift(file, AsFlag(activityInterrupt)));
    }
    if (!resourcePath.IsEmpty()) {
        std::uint16_t file = RegisterFile(resourcePath);
        defaults[RESOURCE_KIND].Add(NewShift(file, AsFlag(resourceInterrupt)));
    }
}

void SHIFT_ASSG::AssignLocation(const CString& path, int interrupt, std::uint16_t location) {
    if (path.IsEmpty()) {
        AssignDefault(LOCATION_KIND, location);
    } else {
        Assign(LOCATION_KIND, path, interrupt, location);
    }
}

void SHIFT_ASSG::AssignResource(const CString& path, int interrupt, std::uint16_t resource) {
    if (path.IsEmpty()) {
        AssignDefault(RESOURCE_KIND, resource);
    } else {
        Assign(RESOURCE_KIND, path, interrupt, resource);
    }
}

// An explicit shift and a default can name the same file; they are separate objects and are handed
// over separately.
void SHIFT_ASSG::AddShiftsToModel() {
    for (std::uint32_t i = 0; i < shifts.GetCount(); ++i) HandOver(shifts.GetAt(i));
    for (RLIST<SHIFT>& list : defaults) {
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) HandOver(list.GetAt(i));
    }
}

// Two nodes with the same path and flag share one shift; the same path with another flag gets a
// second shift on the same file element.
void SHIFT_ASSG::Assign(int kind, const CString& path, int interrupt, std::uint16_t index) {
    std::uint16_t file = RegisterFile(path);
    SHIFT* shift = FindShift(file, interrupt);
    if (!shift) {
        shift = NewShift(file, interrupt);
        shifts.Add(shift);
    }
    AddEntry(shift, kind, index);
}

// A node without a shift file of its own works by the default with the default's interrupt flag.
void SHIFT_ASSG::AssignDefault(int kind, std::uint16_t index) {
    SHIFT* shift = DefaultShift(kind);
    if (shift) AddEntry(shift, kind, index);
}

// Searches the explicit shifts only, so a default is not picked up by a node that names the same
// file itself.
SHIFT* SHIFT_ASSG::FindShift(std::uint16_t fileIndex, int interrupt) const {
    for (std::uint32_t i = 0; i < shifts.GetCount(); ++i) {
        if (shifts.GetAt(i)->Matches(fileIndex, interrupt)) return shifts.GetAt(i);
    }
    return nullptr;
}

// The first default added wins; later ones of that kind are not consulted.
SHIFT* SHIFT_ASSG::DefaultShift(int kind) const {
    const RLIST<SHIFT>& list = defaults[kind];
    return list.GetCount() > 0 ? list.GetAt(0) : nullptr;
}

// Paths are compared exactly, letter case included.
std::uint16_t SHIFT_ASSG::RegisterFile(const CString& path) {
    for (std::uint32_t i = 0; i < files.GetCount(); ++i) {
        if (files.GetAt(i)->path == path) return files.GetAt(i)->index;
    }
    CString name;
    // Numbered by the files registered here, so the names run Shift_1, Shift_2 and on,
    // independently of the element's own index.
    name.Format("Shift_%d", static_cast<int>(files.GetCount() + 1));
    QV_EXT_FILE* element = new QV_EXT_FILE(5, name, path, "");
    std::uint16_t index = element->index;
    model->Add(element);
    files.Add(new SHIFT_FILE(path, index));
    return index;
}

// A kind other than LOCATION_KIND is stored as a resource.
void SHIFT_ASSG::AddEntry(SHIFT* shift, int kind, std::uint16_t index) {
    if (kind == LOCATION_KIND) {
        shift->AddLocation(index);
    } else {
        shift->AddResource(index, "");
    }
}
