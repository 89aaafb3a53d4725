// SHIFT_ASSG: collects, while the nodes are translated, which locations and resources work by
// which shift file, and hands the model one shift element per shift file and interrupt setting.
// Every distinct shift file becomes an external-file element as soon as it is first met.
#pragma once

#include <cstdint>

#include "foundation/plist.h"
#include "modelgen/model/qv_shift.h"
#include "platform/cstring.h"

class MODEL;

struct SHIFT_FILE {
    SHIFT_FILE(const CString& path, std::uint16_t index) : path(path), index(index) {}

    CString path;
    std::uint16_t index;  // index number of its QV_EXT_FILE
};

class SHIFT : public QV_SHIFT {
public:
    SHIFT(std::uint16_t fileIndex, int interrupt);

    bool Matches(std::uint16_t fileIndex, int interruptFlag) const;
    // True when the model took the shift over.
    bool AddToModelIfUsed(MODEL* model);

    int interrupt;
};

class SHIFT_ASSG {
public:
    enum Kind { LOCATION_KIND = 0, RESOURCE_KIND = 1 };

    explicit SHIFT_ASSG(MODEL* model) : model(model) {}
    // Deletes the shifts that never reached the model (it may be gone already: the others are
    // not touched).
    virtual ~SHIFT_ASSG();
    SHIFT_ASSG(const SHIFT_ASSG&) = delete;
    SHIFT_ASSG& operator=(const SHIFT_ASSG&) = delete;

    // An empty path stands for no default of that kind.
    void SetDefaultShiftFiles(const CString& activityPath, int activityInterrupt, const CString& resourcePath,
                              int resourceInterrupt);
    void AssignLocation(const CString& path, int interrupt, std::uint16_t location);
    void AssignResource(const CString& path, int interrupt, std::uint16_t resource);
    // Every used shift, explicit ones first, then the activity and the resource default.
    void AddShiftsToModel();

    MODEL* model;
    RLIST<SHIFT> shifts;
    RLIST<SHIFT> defaults[2];
    PLIST<SHIFT_FILE> files;

private:
    SHIFT* NewShift(std::uint16_t fileIndex, int interrupt);
    void HandOver(SHIFT* shift);

    void Assign(int kind, const CString& path, int interrupt, std::uint16_t index);
    void AssignDefault(int kind, std::uint16_t index);
    SHIFT* FindShift(std::uint16_t fileIndex, int interrupt) const;
    SHIFT* DefaultShift(int kind) const;
    std::uint16_t RegisterFile(const CString& path);
    static void AddEntry(SHIFT* shift, int kind, std::uint16_t index);

    RLIST<SHIFT> notInModel;
};
