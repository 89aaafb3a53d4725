/*
 * Each failure fixes its text and caption when it is built, and Report shows that pair as it
 * stands, while UserText words a name failure separately from the stored text.
 */
#include "modelgen/model/model_exceptions.h"

#include "platform/services/app_services.h"

xMODEL::xMODEL(const char* text, const char* caption) : text(text), caption(caption) {}

int xMODEL::Report() const { return tv::Services().HostMessageBox(text, tv::mb::kOk, caption); }

xModelWrite::xModelWrite(const char* text) : xMODEL(text, "Model Write Error") {}

xDuplicateName::xDuplicateName(const char* name)
    : xMODEL(CString("xDuplicateName : ") + name, "Model Creation Error"), name(name) {}

// An empty name needs its own wording, as the other message would only quote ''.
CString xDuplicateName::UserText() const {
    if (name.IsEmpty()) return "A variable or array has no name.\nPlease give it a name.";
    CString out;
    out.Format("The name '%s' is already in use by another symbol.\nPlease choose a different name.", name.c_str());
    return out;
}
