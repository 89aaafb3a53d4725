#include "platform/os/clipboard.h"

namespace tv {

Clipboard& PlatformClipboard();

namespace {
Clipboard* installed = nullptr;
}

Clipboard& SystemClipboard() { return installed ? *installed : PlatformClipboard(); }

void InstallClipboard(Clipboard* clipboard) { installed = clipboard; }

}  // namespace tv
