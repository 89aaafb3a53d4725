/*
 * Compares a loaded type library with the program's own class table, which serves as the
 * reference. Table entries are expanded into the functions a vtable interface should have, and
 * each is searched for among the library's function descriptions and compared by name, parameter
 * count, direction and type. GUIDs from the table lead to the library's classes and interfaces,
 * and the dispatch view of a dual interface leads on to its vtable view. EXPECT checks let a run
 * go on to further mismatches, while ASSERT checks stop a function whose next step needs the
 * result.
 */
#include "automation/win32/testing/type_library_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/class_table.h"
#include "automation/win32/server_classes.h"
#include "platform/win32/com/variant.h"

namespace tv::automation::testing {
namespace {

// A malformed text gives a zeroed GUID, since GuidOfText writes nothing until the text has parsed.
GUID GuidOf(const char* text) {
    GUID guid = {};
    GuidOfText(text, guid);
    return guid;
}

// Owns one reference and releases it at the end of the scope, which also covers the early return
// of a failed ASSERT.
struct TypeInfoHolder {
    ITypeInfo* info = nullptr;
    ~TypeInfoHolder() {
        if (info) info->Release();
    }
};

// Returns the help string and, when asked, the name. Index -1 means the library itself rather than
// one of its types.
std::string Doc(ITypeLib* lib, INT index, std::string* name = nullptr) {
    tv::com::Bstr text, title;
    lib->GetDocumentation(index, title.out(), text.out(), nullptr, nullptr);
    if (name) *name = title.Text().str();
    return text.Text().str();
}

// The base type of a parameter or result, aliases resolved.
VARTYPE BaseType(ITypeInfo* info, TYPEDESC desc) {
    if (desc.vt == VT_USERDEFINED) {
        ITypeInfo* ref = nullptr;
        VARTYPE vt = VT_USERDEFINED;
        if (SUCCEEDED(info->GetRefTypeInfo(desc.hreftype, &ref))) {
            TYPEATTR* attr = nullptr;
            if (SUCCEEDED(ref->GetTypeAttr(&attr))) {
                // An alias may name another alias, so this recurses until a built-in type is left:
                // an alias of an alias of long ends as VT_I4.
                if (attr->typekind == TKIND_ALIAS) vt = BaseType(ref, attr->tdescAlias);
                // ExpectedType never answers VT_UNKNOWN, so a parameter that resolves to an
                // interface is reported as a mismatch.
                if (attr->typekind == TKIND_DISPATCH || attr->typekind == TKIND_INTERFACE) vt = VT_UNKNOWN;
                ref->ReleaseTypeAttr(attr);
            }
            ref->Release();
        }
        return vt;
    }
    return desc.vt;
}

VARTYPE ExpectedType(const std::string& type) {
    if (type == "BSTR") return VT_BSTR;
    if (type == "VARIANT") return VT_VARIANT;
    // BOOL is the 32-bit Windows integer, not VARIANT_BOOL, and so is compared as VT_I4.
    if (type == "long" || type == "BOOL") return VT_I4;
    if (type == "short") return VT_I2;
    if (type == "IDispatch*") return VT_DISPATCH;
    // No real parameter has type VT_EMPTY, so a type text not listed above fails the comparison
    // instead of passing unnoticed.
    return VT_EMPTY;
}

// The parameters a member has in the interface's vtable view, results last.
struct Expected {
    INVOKEKIND kind;
    std::vector<ParamInfo> params;
};

// Expands one table member into its functions. A read-write BSTR property without parameters gives
// two: a get with one out parameter, pVal, and a put with one in parameter, newVal. An index
// parameter would come before either, making two parameters each. A method keeps its parsed
// parameters as they are.
std::vector<Expected> ExpectedFunctions(const MemberInfo& m) {
    std::vector<ParamInfo> params = ParseParams(m.params);
    if (m.kind == MemberKind::kMethod) return {{INVOKE_FUNC, params}};
    std::vector<Expected> out;
    if (m.kind == MemberKind::kGet || m.kind == MemberKind::kGetPut) {
        std::vector<ParamInfo> get = params;
        get.push_back({m.type, "pVal", true});
        out.push_back({INVOKE_PROPERTYGET, get});
    }
    if (m.kind == MemberKind::kPut || m.kind == MemberKind::kGetPut) {
        std::vector<ParamInfo> put = params;
        put.push_back({m.type, "newVal", false});
        out.push_back({INVOKE_PROPERTYPUT, put});
    }
    return out;
}

void CheckFunction(ITypeInfo* info, const char* where, const MemberInfo& m, const Expected& e) {
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    // Copied out because the attributes must not be read after ReleaseTypeAttr.
    const WORD funcs = attr->cFuncs;
    info->ReleaseTypeAttr(attr);
    for (WORD i = 0; i < funcs; ++i) {
        FUNCDESC* f = nullptr;
        ASSERT_EQ(info->GetFuncDesc(i, &f), S_OK);
        // A property's get and put share one DISPID, so the kind has to match as well.
        if (f->memid != m.memid || f->invkind != e.kind) {
            info->ReleaseFuncDesc(f);
            continue;
        }
        EXPECT_EQ(f->cParams, static_cast<SHORT>(e.params.size())) << where << "." << m.name;
        // Parameter names are not compared: a type library keeps one spelling per name, whatever
        // its case ("Item" and "item").
        BSTR names[16] = {};
        // GetNames fills in the member's name first and its parameters' names after it. Each is a
        // BSTR the caller must free, and got tells how many there are.
        UINT got = 0;
        info->GetNames(f->memid, names, 16, &got);
        EXPECT_EQ(tv::com::FromBstr(names[0]), CString(m.name)) << where;
        // Stops at the shorter of the two lists, so a wrong count, already reported above, does
        // not lead to a read past either end.
        for (SHORT p = 0; p < f->cParams && p < static_cast<SHORT>(e.params.size()); ++p) {
            const ParamInfo& want = e.params[static_cast<size_t>(p)];
            const ELEMDESC& have = f->lprgelemdescParam[p];
            const bool out = (have.paramdesc.wParamFlags & PARAMFLAG_FOUT) != 0;
            EXPECT_EQ(out, want.out) << where << "." << m.name << " parameter " << p;
            // An out parameter is a pointer to its value, so one pointer level is taken off first:
            // BSTR* pVal is VT_PTR to VT_BSTR and compares as VT_BSTR.
            VARTYPE type = out && have.tdesc.vt == VT_PTR ? BaseType(info, *have.tdesc.lptdesc) : BaseType(info, have.tdesc);
            EXPECT_EQ(type, ExpectedType(want.type)) << where << "." << m.name << " parameter " << p;
        }
        for (UINT n = 0; n < got; ++n) ::SysFreeString(names[n]);
        info->ReleaseFuncDesc(f);
        return;
    }
    // Reached only when no function had both the DISPID and the kind, since a match returns from
    // inside the loop.
    ADD_FAILURE() << where << "." << m.name << " (" << m.memid << ", kind " << e.kind << ") is not in the type library";
}

}  // namespace

void ExpectLibraryAttributes(ITypeLib* lib) {
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
    EXPECT_TRUE(::IsEqualGUID(attr->guid, GuidOf(tv::automation::Library().libid)));
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    EXPECT_EQ(attr->lcid, 1033u);
    lib->ReleaseTLibAttr(attr);
    std::string name;
    EXPECT_EQ(Doc(lib, -1, &name), "Wicket 1.0 Type Library");
    EXPECT_EQ(name, "WICKETLib");
}

void ExpectEveryClassAndMember(ITypeLib* lib) {
    int coclasses = 0;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        TYPEKIND kind;
        lib->GetTypeInfoType(i, &kind);
        if (kind == TKIND_COCLASS) ++coclasses;
    }
    // The loop below starts from the class table and would not notice a coclass the table lacks;
    // the total catches that.
    EXPECT_EQ(coclasses, 31);
    for (const ClassInfo& c : Classes()) {
        // A class without an interface name must be absent from the library, so here the lookup
        // has to fail.
        if (!c.interfaceName) {
            ITypeInfo* none = nullptr;
            EXPECT_NE(lib->GetTypeInfoOfGuid(GuidOf(c.clsid), &none), S_OK) << c.coclass;
            continue;
        }
        TypeInfoHolder coclass;
        ASSERT_EQ(lib->GetTypeInfoOfGuid(GuidOf(c.clsid), &coclass.info), S_OK) << c.coclass;
        tv::com::Bstr help;
        coclass.info->GetDocumentation(MEMBERID_NIL, nullptr, help.out(), nullptr, nullptr);
        EXPECT_EQ(help.Text(), CString("Tallyvorence ") + c.coclass + " Class");

        TypeInfoHolder dispatch, vtable;
        ASSERT_EQ(lib->GetTypeInfoOfGuid(GuidOf(c.iid), &dispatch.info), S_OK) << c.interfaceName;
        tv::com::Bstr itfHelp;
        dispatch.info->GetDocumentation(MEMBERID_NIL, nullptr, itfHelp.out(), nullptr, nullptr);
        EXPECT_EQ(itfHelp.Text(), CString("Tallyvorence ") + c.interfaceName + " Interface");
        HREFTYPE ref = 0;
        // Index -1 asks a dual interface's dispatch view for its vtable twin and fails if there is
        // none. The functions are checked on the twin because it lists results as trailing out
        // parameters, where the dispatch view shows them as return values.
        ASSERT_EQ(dispatch.info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK) << c.interfaceName << " is not dual";
        ASSERT_EQ(dispatch.info->GetRefTypeInfo(ref, &vtable.info), S_OK);
        for (const MemberInfo& m : c.members) {
            tv::com::Bstr name(m.name);
            LPOLESTR names[] = {name.get()};
            MEMBERID id = 0;
            EXPECT_EQ(dispatch.info->GetIDsOfNames(names, 1, &id), S_OK) << c.interfaceName << "." << m.name;
            EXPECT_EQ(id, m.memid) << c.interfaceName << "." << m.name;
            for (const Expected& e : ExpectedFunctions(m)) CheckFunction(vtable.info, c.interfaceName, m, e);
        }
    }
}

void ExpectApplicationClassAndEvents(ITypeLib* lib) {
    TypeInfoHolder application;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(GuidOf(FindClass("Application")->clsid), &application.info), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(application.info->GetTypeAttr(&attr), S_OK);
    const WORD flags = attr->wTypeFlags;
    const WORD implemented = attr->cImplTypes;
    application.info->ReleaseTypeAttr(attr);
    // The mask limits the check to these three flags; others may be set without a failure.
    EXPECT_EQ(flags & (TYPEFLAG_FAPPOBJECT | TYPEFLAG_FCANCREATE | TYPEFLAG_FPREDECLID),
              TYPEFLAG_FAPPOBJECT | TYPEFLAG_FCANCREATE | TYPEFLAG_FPREDECLID);
    // Has to stop here on a mismatch, because the loop below indexes arrays of exactly three
    // elements.
    ASSERT_EQ(implemented, 3);
    const EventInterfaceInfo& events = Events();
    const GUID expected[] = {GuidOf(FindClass("Application")->iid), GuidOf(events.dualIid), GuidOf(events.dispIid)};
    // The order matters: the default incoming interface, then the dual event interface as a plain
    // source, then the dispatch event interface as the default source, the one script clients
    // connect to.
    const INT expectedFlags[] = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FSOURCE, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE};
    for (UINT i = 0; i < 3; ++i) {
        HREFTYPE ref = 0;
        INT implFlags = 0;
        application.info->GetRefTypeOfImplType(i, &ref);
        application.info->GetImplTypeFlags(i, &implFlags);
        EXPECT_EQ(implFlags, expectedFlags[i]) << i;
        TypeInfoHolder itf;
        ASSERT_EQ(application.info->GetRefTypeInfo(ref, &itf.info), S_OK);
        TYPEATTR* itfAttr = nullptr;
        itf.info->GetTypeAttr(&itfAttr);
        EXPECT_TRUE(::IsEqualGUID(itfAttr->guid, expected[i])) << i;
        itf.info->ReleaseTypeAttr(itfAttr);
    }

    // The event method, by name on the dispatch interface, and with its parameters on the dual one.
    TypeInfoHolder disp, dual, dualVtable;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(GuidOf(events.dispIid), &disp.info), S_OK);
    tv::com::Bstr name("ZelEventProc");
    LPOLESTR names[] = {name.get()};
    MEMBERID id = 0;
    EXPECT_EQ(disp.info->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 0x60020000);
    tv::com::Bstr help;
    disp.info->GetDocumentation(MEMBERID_NIL, nullptr, help.out(), nullptr, nullptr);
    EXPECT_EQ(help.Text(), CString(events.dispHelp));
    ASSERT_EQ(lib->GetTypeInfoOfGuid(GuidOf(events.dualIid), &dual.info), S_OK);
    HREFTYPE ref = 0;
    // The same step from dispatch view to vtable view as for the class interfaces, so that
    // CheckFunction sees the event's parameters.
    ASSERT_EQ(dual.info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
    ASSERT_EQ(dual.info->GetRefTypeInfo(ref, &dualVtable.info), S_OK);
    for (const Expected& e : ExpectedFunctions(events.method)) CheckFunction(dualVtable.info, events.dualName, events.method, e);
}

}  // namespace tv::automation::testing
