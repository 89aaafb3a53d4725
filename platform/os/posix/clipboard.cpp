/*
 * Keeps an in-memory clipboard for the process that holds a metafile in up to two forms, enhanced
 * and picture. Work on it goes Open, then the empty, get or set calls, then Close; outside that
 * span those calls fail or return nothing. TakeContents copies the forms out as a list and leaves
 * them in place, and PutContents replaces the contents from such a list, so a caller can save and
 * restore them.
 */
#include "platform/os/clipboard.h"

namespace tv {

namespace {

// One clipboard for the process, with the system's rules: open by one window at a time,
// emptied before it is written.
class ProcessClipboard : public Clipboard {
public:
    bool Open(WindowHandle owner) override {
        // Opens do not nest: a second Open fails until Close, even for the same owner.
        if (open_) return false;
        open_ = true;
        opener_ = owner;
        return true;
    }
    void Close() override { open_ = false; }
    bool Empty() override {
        if (!open_) return false;
        enhanced_.reset();
        picture_.reset();
        return true;
    }
    std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() override {
        if (!open_) return std::nullopt;
        // The form asked for wins; otherwise the picture's bytes are returned as they stand,
        // without conversion.
        if (enhanced_) return enhanced_;
        if (picture_) return picture_->bits;  // the system offers one format as the other
        return std::nullopt;
    }
    std::optional<MetafilePicture> GetMetafilePicture(WindowHandle) override {
        if (!open_) return std::nullopt;
        if (picture_) return picture_;
        if (enhanced_) return MetafilePicture{kMappingAnisotropic, 0, 0, *enhanced_};
        return std::nullopt;
    }
    bool SetEnhancedMetafile(const std::vector<std::uint8_t>& bits) override {
        // Empty bytes are refused, so a form that is present holds at least one byte.
        if (!open_ || bits.empty()) return false;
        enhanced_ = bits;
        return true;
    }
    bool SetMetafilePicture(const MetafilePicture& picture, WindowHandle) override {
        if (!open_ || picture.bits.empty()) return false;
        picture_ = picture;
        return true;
    }
    std::optional<std::vector<KeptFormat>> TakeContents() override {
        if (!open_) return std::nullopt;
        std::vector<KeptFormat> kept;
        if (enhanced_) kept.push_back({kFormatEnhancedMetafile, *enhanced_});
        if (picture_)
            kept.push_back({kFormatMetafilePicture, picture_->bits, picture_->mappingMode, picture_->xExtent,
                            picture_->yExtent});
        return kept;
    }
    bool PutContents(const std::vector<KeptFormat>& kept) override {
        if (!Empty()) return false;
        bool all = true;
        for (const KeptFormat& f : kept) {
            // The setter stands left of && so that it runs even when all is already false; a good
            // entry after a bad one is still stored.
            if (f.format == kFormatEnhancedMetafile) all = SetEnhancedMetafile(f.bytes) && all;
            else if (f.format == kFormatMetafilePicture)
                all = SetMetafilePicture({f.mappingMode, f.xExtent, f.yExtent, f.bytes}, opener_) && all;
            else all = false;  // this clipboard holds metafiles only
        }
        return all;
    }

private:
    bool open_ = false;
    WindowHandle opener_ = 0;
    std::optional<std::vector<std::uint8_t>> enhanced_;
    std::optional<MetafilePicture> picture_;
};

}  // namespace

Clipboard& PlatformClipboard() {
    // Built on the first call and shared by every caller, so the open state is process-wide.
    static ProcessClipboard clipboard;
    return clipboard;
}

bool IsNotWindowsNT() { return false; }

}  // namespace tv
