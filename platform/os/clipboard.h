// The clipboard as the entity pictures use it: enhanced metafiles, and the older metafile
// pictures of systems outside the NT family; and what the person had on it, kept over the
// program's own use. The Windows body is the system clipboard (global memory and metafile handles
// stay inside it); the POSIX body is a clipboard of the process.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/os/seam.h"
#include "platform/os/window_handle.h"

namespace tv {

// A metafile picture: its mapping mode and extents, and its picture as enhanced-metafile bits.
struct MetafilePicture {
    std::int32_t mappingMode = 0;
    std::int32_t xExtent = 0;
    std::int32_t yExtent = 0;
    std::vector<std::uint8_t> bits;
};

inline constexpr std::int32_t kMappingAnisotropic = 8;  // MM_ANISOTROPIC

inline constexpr std::uint32_t kFormatMetafilePicture = 3;   // CF_METAFILEPICT
inline constexpr std::uint32_t kFormatEnhancedMetafile = 14;  // CF_ENHMETAFILE

// One format of what the clipboard held, as data that can be put back: a memory format's bytes,
// an enhanced metafile's bits, or a metafile picture's (old-style) metafile bits with its mapping
// mode and extents.
struct KeptFormat {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
    std::int32_t mappingMode = 0;
    std::int32_t xExtent = 0;
    std::int32_t yExtent = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // True when the clipboard is now open for the window; every call below needs it open.
    virtual bool Open(WindowHandle owner) = 0;
    virtual void Close() = 0;
    // Empties it and makes the window that opened it the owner.
    virtual bool Empty() = 0;

    // The enhanced metafile on the clipboard, as its bits; none when the format is absent.
    virtual std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() = 0;
    // The metafile picture on the clipboard, its metafile converted to enhanced bits with the
    // window's device context as reference; none when the format is absent.
    virtual std::optional<MetafilePicture> GetMetafilePicture(WindowHandle reference) = 0;

    // Puts the bits on the clipboard as an enhanced metafile; false when they are refused.
    virtual bool SetEnhancedMetafile(const std::vector<std::uint8_t>& bits) = 0;
    // Puts the picture on as a metafile picture, converted in the anisotropic mapping mode with
    // the window's device context; false when it is refused.
    virtual bool SetMetafilePicture(const MetafilePicture& picture, WindowHandle reference) = 0;

    // Every format on the clipboard whose data can be copied, in the clipboard's order; none when
    // nothing can be read (a clipboard that keeps nothing).
    virtual std::optional<std::vector<KeptFormat>> TakeContents() { return std::nullopt; }
    // Empties the clipboard and puts the formats back on; false when one of them was refused.
    virtual bool PutContents(const std::vector<KeptFormat>&) { return false; }
};

// Keeps what the person had on the clipboard while the program uses it (the host's copies for
// the chart's picture and the entities' pictures, the pictures handed to the graphics library):
// the outermost keeper takes the formats that can be read and puts them back when it ends;
// keepers inside it do nothing. The contents are put back by, and then belong to, the window
// given (best one that lasts as long as the program: tv::ClipboardOwner); without one, or when
// the clipboard cannot be opened at the start, nothing is kept and nothing is put back.
class ClipboardKeeper {
public:
    explicit ClipboardKeeper(WindowHandle window);
    ~ClipboardKeeper();
    ClipboardKeeper(const ClipboardKeeper&) = delete;
    ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

private:
    WindowHandle owner_ = 0;
    std::optional<std::vector<KeptFormat>> kept_;
};

// The installed clipboard, else the system's.
template <>
Clipboard& SeamDefault<Clipboard>();
Clipboard& SystemClipboard();

// True unless the system reports the NT platform; the older picture format is used then.
bool IsNotWindowsNT();

}  // namespace tv
