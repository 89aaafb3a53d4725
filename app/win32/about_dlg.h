// CAboutDlg: the About box, dialog 100, showing the program's version text from its own version
// resource under a heading in 12-point "Arial Bold".
#pragma once

#include "platform/win32/winui/dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    const CString& GetVersionText() const { return versionText; }

private:
    HFONT headingFont = nullptr;
    HFONT textFont = nullptr;
    CString versionText;
};
