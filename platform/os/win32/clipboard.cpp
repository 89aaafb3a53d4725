#include "platform/os/clipboard.h"

#include <windows.h>

namespace tv {

namespace {

HWND Window(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

std::vector<std::uint8_t> EnhancedBits(HENHMETAFILE metafile) {
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<std::uint8_t> bits(size);
    if (size == 0 || GetEnhMetaFileBits(metafile, size, bits.data()) != size) bits.clear();
    return bits;
}

HENHMETAFILE MakeEnhanced(const std::vector<std::uint8_t>& bits) {
    if (bits.empty()) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
}

class SystemClipboardBody : public Clipboard {
public:
    bool Open(WindowHandle owner) override { return OpenClipboard(Window(owner)) != FALSE; }
    void Close() override { CloseClipboard(); }
    bool Empty() override { return EmptyClipboard() != FALSE; }

    std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() override {
        // The clipboard keeps the handle; only its bits are copied.
        auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
        if (!metafile) return std::nullopt;
        std::vector<std::uint8_t> bits = EnhancedBits(metafile);
        if (bits.empty()) return std::nullopt;
        return bits;
    }

    std::optional<MetafilePicture> GetMetafilePicture(WindowHandle reference) override {
        HGLOBAL block = GetClipboardData(CF_METAFILEPICT);
        if (!block) return std::nullopt;
        auto* locked = static_cast<METAFILEPICT*>(GlobalLock(block));
        if (!locked) return std::nullopt;
        METAFILEPICT picture = *locked;
        GlobalUnlock(block);

        const UINT size = GetMetaFileBitsEx(picture.hMF, 0, nullptr);
        std::vector<BYTE> oldBits(size);
        if (size == 0 || GetMetaFileBitsEx(picture.hMF, size, oldBits.data()) != size) return std::nullopt;
        HDC dc = GetDC(Window(reference));
        HENHMETAFILE converted = SetWinMetaFileBits(size, oldBits.data(), dc, &picture);
        ReleaseDC(Window(reference), dc);
        if (!converted) return std::nullopt;
        MetafilePicture result{picture.mm, picture.xExt, picture.yExt, EnhancedBits(converted)};
        DeleteEnhMetaFile(converted);
        if (result.bits.empty()) return std::nullopt;
        return result;
    }

    bool SetEnhancedMetafile(const std::vector<std::uint8_t>& bits) override {
        HENHMETAFILE metafile = MakeEnhanced(bits);
        if (!metafile) return false;
        if (!SetClipboardData(CF_ENHMETAFILE, metafile)) {
            DeleteEnhMetaFile(metafile);
            return false;
        }
        return true;  // the clipboard owns the handle now
    }

    bool SetMetafilePicture(const MetafilePicture& picture, WindowHandle reference) override {
        HENHMETAFILE enhanced = MakeEnhanced(picture.bits);
        if (!enhanced) return false;
        HDC dc = GetDC(Window(reference));
        const UINT size = GetWinMetaFileBits(enhanced, 0, nullptr, MM_ANISOTROPIC, dc);
        std::vector<BYTE> oldBits(size);
        const bool converted = size > 0 && GetWinMetaFileBits(enhanced, size, oldBits.data(), MM_ANISOTROPIC, dc) == size;
        ReleaseDC(Window(reference), dc);
        DeleteEnhMetaFile(enhanced);
        if (!converted) return false;
        HMETAFILE metafile = SetMetaFileBitsEx(size, oldBits.data());
        if (!metafile) return false;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
        auto* locked = block ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
        if (!locked) {
            if (block) GlobalFree(block);
            DeleteMetaFile(metafile);
            return false;
        }
        locked->mm = picture.mappingMode;
        locked->xExt = picture.xExtent;
        locked->yExt = picture.yExtent;
        locked->hMF = metafile;
        GlobalUnlock(block);
        if (!SetClipboardData(CF_METAFILEPICT, block)) {
            DeleteMetaFile(metafile);
            GlobalFree(block);
            return false;
        }
        return true;
    }
};

}  // namespace

Clipboard& PlatformClipboard() {
    static SystemClipboardBody clipboard;
    return clipboard;
}

bool IsNotWindowsNT() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
    if (!GetVersionExA(&info)) return true;
    return info.dwPlatformId != VER_PLATFORM_WIN32_NT;
}

}  // namespace tv
