/*
 * OpenHelp goes through the seam's current HelpOpener; the default supplied here is one
 * function-local WinHelpOpener, built on first use, that passes file and topic to WinHelpA.
 */
#include "app/win32/help_seam.h"

namespace {

class WinHelpOpener : public HelpOpener {
public:
    void Open(HWND owner, const CString& file, std::int32_t topic) override {
        ::WinHelpA(owner, file, HELP_CONTEXT, static_cast<ULONG_PTR>(topic));
    }
};

}  // namespace

namespace tv {
template <>
HelpOpener& SeamDefault<HelpOpener>() {
    static WinHelpOpener winHelp;
    return winHelp;
}
}  // namespace tv

void OpenHelp(HWND owner, const CString& file, std::int32_t topic) { tv::Seam<HelpOpener>::Get().Open(owner, file, topic); }
