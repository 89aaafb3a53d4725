// The failures of the list templates. They are thrown as newly allocated objects, by pointer
// (throw new X_LIST_OUTOFBOUNDS); whoever catches one owns it and deletes it.
#pragma once

// <windows.h> turns GetMessage into GetMessageA; keep our name in the declarations and answer
// to the macro's spelling too, so call sites compile whichever header came first.
#pragma push_macro("GetMessage")
#undef GetMessage

struct X_BASE {
    virtual const char* GetMessage() const;
    virtual ~X_BASE() = default;
#if defined(_WIN32)
    const char* GetMessageA() const { return GetMessage(); }
#endif
};

struct X_LIST : X_BASE {
    const char* GetMessage() const override;
};

struct X_LIST_OUTOFBOUNDS : X_LIST {
    const char* GetMessage() const override;
};

struct X_LIST_INVALIDELEM : X_LIST {
    const char* GetMessage() const override;
};

struct X_LIST_NOMEM : X_LIST {
    const char* GetMessage() const override;
};

struct X_LIST_OVERFLOW : X_LIST {
    const char* GetMessage() const override;
};

struct X_LIST_DELETE : X_LIST {
    const char* GetMessage() const override;
};

#pragma pop_macro("GetMessage")
