#include "automation/win32/automation_object.h"

#include "platform/services/app_services.h"

namespace tv::automation {

HRESULT HandOut(IDispatch* object, IDispatch** out, const char* member) {
    if (!out) return NoOutArgument(member);
    *out = object;
    if (object) object->AddRef();
    return S_OK;
}

HRESULT PingBox(const char* text) {
    // Information: a program nobody sees answers a ping without failing it.
    tv::Services().AppMessageBox(text, tv::mb::kOk | tv::mb::kIconInformation, "Ping");
    return S_OK;
}

}  // namespace tv::automation
