#include "app/win32/help_seam.h"

namespace {

HelpOpener& Opener() {
    static HelpOpener opener;
    return opener;
}

}  // namespace

void OpenHelp(HWND owner, const CString& file, std::int32_t topic) {
    if (Opener()) {
        Opener()(owner, file, topic);
        return;
    }
    ::WinHelpA(owner, file, HELP_CONTEXT, static_cast<ULONG_PTR>(topic));
}

void SetHelpOpener(HelpOpener opener) { Opener() = std::move(opener); }
