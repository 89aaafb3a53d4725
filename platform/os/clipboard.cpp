#include "platform/os/clipboard.h"

namespace tv {

Clipboard& PlatformClipboard();

template <>
Clipboard& SeamDefault<Clipboard>() {
    return PlatformClipboard();
}

Clipboard& SystemClipboard() { return Seam<Clipboard>::Get(); }

namespace {
int keepers = 0;  // keepers alive; only the outermost one keeps
}

ClipboardKeeper::ClipboardKeeper(WindowHandle window) {
    if (keepers++ > 0) return;
    owner_ = window;
    if (!owner_) return;
    Clipboard& clipboard = SystemClipboard();
    if (!clipboard.Open(owner_)) return;
    try {
        kept_ = clipboard.TakeContents();
    } catch (...) {
        kept_.reset();  // what could not be copied is left to the program's use, as without a keeper
    }
    clipboard.Close();
}

ClipboardKeeper::~ClipboardKeeper() {
    --keepers;
    if (!kept_) return;
    Clipboard& clipboard = SystemClipboard();
    if (!clipboard.Open(owner_)) return;
    try {
        clipboard.PutContents(*kept_);
    } catch (...) {
    }
    clipboard.Close();
}

}  // namespace tv
