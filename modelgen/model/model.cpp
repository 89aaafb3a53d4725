/*
 * Keeps a model's elements in one list per type, beside a single general element, and writes them
 * out as a model file. Write creates the file, WriteTo fills it and Commit ends it: the header, 16
 * zero bytes and the general element come first, then one section per type in ascending order,
 * each a count followed by its elements. Failures travel as xModelWrite, and WriteTo adds the
 * section and element to the message on the way out.
 */
#include "modelgen/model/model.h"

#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_general.h"

namespace {

constexpr std::size_t kModelBytesAhead = 4096;
constexpr std::size_t kModelBytesPerElement = 128;

// What a section holds, for the messages of a failed write.
const char* SectionName(int typeId) {
    switch (typeId) {
    case QV_ELEMENT::MACRO: return "macros";
    case QV_ELEMENT::ARRAY: return "arrays";
    case QV_ELEMENT::SUBROUTINE: return "subroutines";
    case QV_ELEMENT::EXT_FILE: return "external files";
    case QV_ELEMENT::VARIABLE: return "variables";
    case QV_ELEMENT::ATTRIBUTE: return "attributes";
    case QV_ELEMENT::ARRIVAL_CYCLES: return "arrival cycles";
    case QV_ELEMENT::ENTITY: return "entities";
    case QV_ELEMENT::LOCATION: return "locations";
    case QV_ELEMENT::ARRIVAL: return "arrivals";
    case QV_ELEMENT::RESOURCE: return "resources";
    case QV_ELEMENT::PROCESS: return "processes";
    case QV_ELEMENT::BACKGROUND_GRAPHIC: return "background graphics";
    case QV_ELEMENT::SHIFT: return "shifts";
    case QV_ELEMENT::SCENARIO: return "scenarios";
    case QV_ELEMENT::VIEW: return "views";
    default: return "unused";
    }
}

}  // namespace

// The extension is appended, not replaced: "plant.x" gives "plant.x.MOD".
MODEL::MODEL(const char* chartPath, std::int32_t header) : path(CString(chartPath) + ".MOD"), header(header) {
    ClearUsedNames();
    QV_ELEMENT::InitCounters();
}

MODEL::~MODEL() {
    QV_ELEMENT::FreeCounters();
    delete general;
}

// Takes over the element and never returns: it deletes it, then throws. The type is read first
// because the message still needs it after the delete.
void MODEL::RefuseElement(QV_ELEMENT* element, const char* operation) {
    const int typeId = element->type;
    delete element;
    CString message;
    message.Format("MODEL::%s: an element of type %d has no list in the model", operation, typeId);
    throw xModelWrite(message);
}

void MODEL::AddFirst(QV_ELEMENT* element) {
    if (element) ListFor(element, "AddFirst").AddFirst(element);
}

// Scans the whole list ignoring case, so each call costs time in proportion to the list; a typeId
// out of range throws from GetList.
bool MODEL::NameExists(const char* name, int typeId) const {
    const ELEM_LIST<QV_ELEMENT>& list = GetList(typeId);
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->GetName().CompareNoCase(name) == 0) return true;
    }
    return false;
}

// The model owns the element from here on. Setting the current one again must return early, or it
// would be deleted and kept; null leaves the model without one, and GetGeneral then throws.
void MODEL::SetGeneral(QV_GENERAL* element) {
    if (element == general) return;
    delete general;
    general = element;
}

QV_GENERAL* MODEL::GetGeneral() const {
    if (!general) throw xModelWrite("General Options are undefined!");
    return general;
}

std::uint32_t MODEL::GetCount(int typeId) const { return GetList(typeId).GetCount(); }

const ELEM_LIST<QV_ELEMENT>& MODEL::GetList(int typeId) const {
    if (typeId < 0 || typeId >= QV_ELEMENT::kTypeCount) {
        CString message;
        message.Format("MODEL: there is no list of element type %d", typeId);
        throw xModelWrite(message);
    }
    return lists[typeId];
}

// An exception from WriteTo skips Commit.
void MODEL::Write() const {
    MODEL_FILE file(path);
    WriteTo(file);
    file.Commit();
}

void MODEL::WriteTo(MODEL_FILE& file) const {
    if (lists[QV_ELEMENT::GENERAL].GetCount() > 1) throw xModelWrite("General information defined more than once");
    // Room for the whole file at once: a translated element and its sub-records take some 60
    // bytes; room never written costs no page of memory.
    std::size_t elements = 0;
    for (const ELEM_LIST<QV_ELEMENT>& list : lists) elements += list.GetCount();
    // For 1000 elements this reserves 4096 + 128 * 1000 = 132096 bytes.
    file.Reserve(kModelBytesAhead + kModelBytesPerElement * elements);
    file.WriteLong(header);
    file.WriteByteFill(0, 16);
    GetGeneral()->Write(file);
    // Type 0 gets no section. An empty list still writes its count of zero, so the sections keep
    // their fixed order.
    for (int typeId = 1; typeId < QV_ELEMENT::kTypeCount; ++typeId) {
        const ELEM_LIST<QV_ELEMENT>& list = lists[typeId];
        try {
            file.WriteCount(list.GetCount(), "elements in one section");
        } catch (const xModelWrite& failure) {
            throw xModelWrite(failure.text + "\nSection: " + SectionName(typeId));
        }
        // Only processes (their routings) and resources (their downtimes) hold parts of parts.
        const bool deep = typeId == QV_ELEMENT::PROCESS || typeId == QV_ELEMENT::RESOURCE;
        for (std::uint32_t position = 0; position < list.GetCount(); ++position) {
            list.PrefetchForWrite(position, deep);
            const QV_ELEMENT* element = list.GetAt(position);
            try {
                element->Write(file);
            } catch (const xModelWrite& failure) {
                CString context;
                // Positions count from 0 but the message counts from 1: a failure at position 2 of
                // the locations reads "Section: locations, element 3", followed by the element's
                // name in quotes if it has one.
                context.Format("%s\nSection: %s, element %lu", failure.text.c_str(), SectionName(typeId),
                               static_cast<unsigned long>(position + 1));
                const CString name = element->GetName();
                if (!name.IsEmpty()) context += CString(" '") + name + "'";
                throw xModelWrite(context);
            }
        }
    }
}
