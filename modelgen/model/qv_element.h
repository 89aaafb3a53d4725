// QV_ELEMENT: the base of every element of the simulator model, with the type ids that place it
// in the model and in the model file, the per-type counters for index numbers and default names,
// and the register of names used by the elements of one generation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "modelgen/model/run_arena.h"
#include "platform/cstring.h"

class ELEM_TEXT;
struct ELEM_CHARS;
class MODEL_FILE;

// Made in the generation's arena when one is open.
class QV_ELEMENT : public tv::RunAllocated {
public:
    // The id is the index of the element's list in MODEL and fixes the order of the file's sections.
    enum ELEMENT_TYPE : std::int32_t {
        GENERAL = 0,
        MACRO = 1,
        ARRAY = 3,
        SUBROUTINE = 4,
        EXT_FILE = 5,
        VARIABLE = 7,
        ATTRIBUTE = 8,
        ARRIVAL_CYCLES = 10,
        ENTITY = 12,
        LOCATION = 13,
        ARRIVAL = 14,
        RESOURCE = 16,
        PROCESS = 17,
        BACKGROUND_GRAPHIC = 18,
        SHIFT = 20,
        SCENARIO = 21,
        VIEW = 22,
        SUB_ELEMENT = 24,  // written by its owner, never added to the model
    };
    static constexpr int kTypeCount = 23;

    explicit QV_ELEMENT(ELEMENT_TYPE type) : type(type) {}
    QV_ELEMENT(const QV_ELEMENT&) = delete;
    QV_ELEMENT& operator=(const QV_ELEMENT&) = delete;
    virtual ~QV_ELEMENT() = default;

    // The element's name for the kinds that are looked up by name; empty for the others.
    virtual CString GetName() const { return CString(); }
    // Writes the element's record.
    virtual void Write(MODEL_FILE& file) const {}
    // Asks for what Write reads outside the element to be brought into the cache, a few
    // elements before it is written: at depth 1 the parts the element points to, at depth 2
    // the parts of those (asked for at depth 1 before, and read now). Only a hint.
    virtual void PrefetchParts(int depth) const {}
    // True when the element was made in an arena and holds nothing outside it, so that its list
    // may leave it to the arena undestroyed. Kinds whose every part comes from the arena they
    // were made in say so; the rest are destroyed as usual.
    virtual bool FreedWithArena() const { return false; }

    // The current index number of a type, then advanced; the first of a type is 1. Throws
    // xModelWrite while no model exists. Inline: asked for by every element made.
    static std::uint16_t pIndexNumbers(int typeId) {
        if (!HasCounter(typeId)) RefuseCounters(typeId, "pIndexNumbers");
        return activeCounters->indexNumbers[static_cast<std::size_t>(typeId)]++;
    }
    // That type's default-name counter. Throws xModelWrite while no model exists.
    static std::int32_t* pNameCounters(int typeId) {
        if (!HasCounter(typeId)) RefuseCounters(typeId, "pNameCounters");
        return &activeCounters->nameCounters[static_cast<std::size_t>(typeId)];
    }
    static void InitCounters();
    static void FreeCounters();

    const ELEMENT_TYPE type;

private:
    struct TypeCounters {
        std::array<std::uint16_t, kTypeCount> indexNumbers;
        std::array<std::int32_t, kTypeCount> nameCounters;
    };
    static bool HasCounter(int typeId) {
        return activeCounters && static_cast<unsigned>(typeId) < static_cast<unsigned>(kTypeCount);
    }
    [[noreturn, gnu::cold]] static void RefuseCounters(int typeId, const char* operation);
    // Null while no model exists.
    static inline TypeCounters* activeCounters = nullptr;
};

// Makes an element's name: the text without trailing white space, blanks and hyphens turned
// into "_", or prefix + counter when the text is empty; registers it and gives it back in both
// result and text. Throws xDuplicateName when the name is already registered.
CString& MakeElementName(CString& result, CString& text, const char* prefix, std::int32_t* counter);
// The same for a text that is not wanted back (null counts as empty).
CString& MakeElementName(CString& result, const char* text, const char* prefix, std::int32_t* counter);
// The same, made into an element's text.
ELEM_TEXT& MakeElementName(ELEM_TEXT& result, ELEM_CHARS text, const char* prefix, std::int32_t* counter);
// The name unchanged, registered; an empty name throws xDuplicateName.
CString& RegisterExactName(CString& result, const CString& name);
// Adds a name to the register (exact, case-sensitive comparison); xDuplicateName when present.
void RegisterName(const CString& name);
// Empties the register; a new MODEL does it before anything registers a name.
void ClearUsedNames();
