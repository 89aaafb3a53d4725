/*
 * Carries metafiles and plain memory blocks between the Win32 clipboard and byte vectors, so that
 * callers hold copies and not system handles. A caller opens the clipboard, reads it or empties
 * and sets it, then closes it: the Win32 calls behind the other methods need it open. TakeContents
 * copies what is there format by format, and PutContents later empties the clipboard and puts such
 * copies back. Ownership decides the cleanup: a handle the clipboard accepts is the system's, a
 * refused one is freed here. A separate check tells whether the running Windows is of the NT
 * family.
 */
#include "platform/os/clipboard.h"

#include <windows.h>

#include <cstring>

namespace tv {

namespace {

HWND Window(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// The first call asks for the size and the second fills the buffer. An empty result stands for
// failure, also when the second call copies another number of bytes than announced. The metafile
// stays with whoever owned it.
std::vector<std::uint8_t> EnhancedBits(HENHMETAFILE metafile) {
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<std::uint8_t> bits(size);
    if (size == 0 || GetEnhMetaFileBits(metafile, size, bits.data()) != size) bits.clear();
    return bits;
}

// Empty bits give null without a system call. The caller must delete the handle unless
// SetClipboardData accepts it.
HENHMETAFILE MakeEnhanced(const std::vector<std::uint8_t>& bits) {
    if (bits.empty()) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
}

// Formats whose data is global memory, which can be copied byte for byte. Not kept: bitmaps and
// palettes as GDI handles (the system offers a bitmap as CF_DIB too, which is kept, and makes the
// bitmap again from it), the display formats, owner-drawn contents, and the private and GDI
// object ranges, whose handles mean something only to their owner.
bool IsMemoryFormat(UINT format) {
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
        return false;
    default:
        // The refused range runs from 0x0200 to 0x03FF, so a registered format such as 0xC001
        // passes.
        return !(format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST);
    }
}

// This format is a memory block that holds a metafile handle. A byte copy would keep only the
// handle, which dies when the clipboard is emptied, so the metafile's own bits are copied, with
// the mapping mode and extents beside them.
std::optional<KeptFormat> TakeMetafilePicture() {
    HGLOBAL block = GetClipboardData(CF_METAFILEPICT);
    auto* locked = block ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
    if (!locked) return std::nullopt;
    // The struct is copied out so the block can be unlocked at once. Its hMF still belongs to the
    // clipboard and must not be deleted here.
    const METAFILEPICT picture = *locked;
    GlobalUnlock(block);
    const UINT size = GetMetaFileBitsEx(picture.hMF, 0, nullptr);
    KeptFormat kept{CF_METAFILEPICT, std::vector<std::uint8_t>(size), picture.mm, picture.xExt, picture.yExt};
    if (size == 0 || GetMetaFileBitsEx(picture.hMF, size, kept.bytes.data()) != size) return std::nullopt;
    return kept;
}

std::optional<KeptFormat> TakeMemory(UINT format) {
    HGLOBAL block = GetClipboardData(format);  // a delayed format the owner does not render is none
    // A block of size 0 ends as nullopt, just as a missing one does. GlobalSize may be larger than
    // what was asked for at allocation, and the copy then includes the extra bytes.
    const SIZE_T size = block ? GlobalSize(block) : 0;
    const void* locked = size ? GlobalLock(block) : nullptr;
    if (!locked) return std::nullopt;
    KeptFormat kept{format, std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(locked),
                                                       static_cast<const std::uint8_t*>(locked) + size)};
    GlobalUnlock(block);
    return kept;
}

// Puts the metafile on as a metafile picture; the clipboard owns it then, else it is deleted.
bool PutPicture(HMETAFILE metafile, LONG mappingMode, LONG xExtent, LONG yExtent) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* locked = block ? static_cast<METAFILEPICT*>(GlobalLock(block)) : nullptr;
    if (!locked) {
        if (block) GlobalFree(block);
        DeleteMetaFile(metafile);
        return false;
    }
    locked->mm = mappingMode;
    locked->xExt = xExtent;
    locked->yExt = yExtent;
    locked->hMF = metafile;
    GlobalUnlock(block);
    // Success hands over the block and the metafile inside it, so neither may be freed afterwards.
    // After a refusal both must go: GlobalFree alone would leave the metafile behind.
    if (SetClipboardData(CF_METAFILEPICT, block)) return true;
    DeleteMetaFile(metafile);
    GlobalFree(block);
    return false;
}

bool PutMetafilePicture(const KeptFormat& kept) {
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(kept.bytes.size()), kept.bytes.data());
    return metafile && PutPicture(metafile, kept.mappingMode, kept.xExtent, kept.yExtent);
}

bool PutMemory(const KeptFormat& kept) {
    // A movable block of 0 bytes comes back discarded and cannot be locked, so empty contents get
    // a block of one byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kept.bytes.empty() ? 1 : kept.bytes.size());
    void* locked = block ? GlobalLock(block) : nullptr;
    if (!locked) {
        if (block) GlobalFree(block);
        return false;
    }
    if (!kept.bytes.empty()) std::memcpy(locked, kept.bytes.data(), kept.bytes.size());
    GlobalUnlock(block);
    if (SetClipboardData(kept.format, block)) return true;
    GlobalFree(block);
    return false;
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

    // Converts the old-style metafile to enhanced bits, using the reference window's device
    // context for the resolution. The mapping mode and extents returned are those found on the
    // clipboard.
    std::optional<MetafilePicture> GetMetafilePicture(WindowHandle reference) override {
        const std::optional<KeptFormat> kept = TakeMetafilePicture();
        if (!kept) return std::nullopt;
        // The handle is null because the bits are passed separately; the struct only tells the
        // conversion the mapping mode and the size.
        METAFILEPICT picture = {kept->mappingMode, kept->xExtent, kept->yExtent, nullptr};
        HDC dc = GetDC(Window(reference));
        HENHMETAFILE converted =
            SetWinMetaFileBits(static_cast<UINT>(kept->bytes.size()), kept->bytes.data(), dc, &picture);
        ReleaseDC(Window(reference), dc);
        if (!converted) return std::nullopt;
        // The converted metafile is ours, unlike the clipboard's handles, so its bits are copied
        // before it is deleted.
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

    // Goes the other way from GetMetafilePicture: enhanced bits become old-style records. These
    // are made for MM_ANISOTROPIC whatever the picture's mode is, while the picture's own mode and
    // extents go into the METAFILEPICT.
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
        return metafile && PutPicture(metafile, picture.mappingMode, picture.xExtent, picture.yExtent);
    }

    std::optional<std::vector<KeptFormat>> TakeContents() override {
        std::vector<KeptFormat> kept;
        // Each call takes the previous format and gives the next; 0 ends the loop, at the end of
        // the list and on an error alike. Formats the system can synthesize are listed too, so one
        // text may be kept in several forms.
        for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
            std::optional<KeptFormat> one;
            if (format == CF_ENHMETAFILE) {
                if (std::optional<std::vector<std::uint8_t>> bits = GetEnhancedMetafile())
                    one = KeptFormat{CF_ENHMETAFILE, std::move(*bits)};
            } else if (format == CF_METAFILEPICT) {
                one = TakeMetafilePicture();
            } else if (IsMemoryFormat(format)) {
                one = TakeMemory(format);
            }
            // A format that could not be copied is skipped without notice, so the result can be
            // shorter than the clipboard's list, or empty.
            if (one) kept.push_back(std::move(*one));
        }
        return kept;
    }

    bool PutContents(const std::vector<KeptFormat>& kept) override {
        // The present contents are lost from here on. Emptying also makes the window that opened
        // the clipboard its owner; if it was opened with no window, the SetClipboardData calls
        // below fail.
        if (!EmptyClipboard()) return false;
        bool all = true;
        for (const KeptFormat& one : kept) {
            // The put stands before "&& all" so that it runs even after a failure. If the second
            // of three formats is refused, the third is still put and the result is false.
            if (one.format == CF_ENHMETAFILE) all = SetEnhancedMetafile(one.bytes) && all;
            else if (one.format == CF_METAFILEPICT) all = PutMetafilePicture(one) && all;
            else all = PutMemory(one) && all;
        }
        return all;
    }
};

}  // namespace

Clipboard& PlatformClipboard() {
    // Made on the first call and shared by all callers, so one caller's Open and Close affect the
    // others.
    static SystemClipboardBody clipboard;
    return clipboard;
}

bool IsNotWindowsNT() {
    OSVERSIONINFOA info{};
    // GetVersionExA needs the struct size set beforehand. If the query fails, the answer is true,
    // the same as for a system outside the NT family.
    info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
    if (!GetVersionExA(&info)) return true;
    return info.dwPlatformId != VER_PLATFORM_WIN32_NT;
}

}  // namespace tv
