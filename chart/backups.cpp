/*
 * Copies a chart's data file and chart file as a pair to generated names in the chart's folder,
 * and copies such a pair back on request. A list file beside the chart records the pairs: building
 * a TBkInfo reads it, and SaveList, which the destructor calls, rewrites it newest first and
 * trimmed to the keep count. In between, the list in memory is the current one, so a new or
 * deleted backup reaches the list file only through SaveList. Backing up and restoring both go
 * through CopyPair, which reports a failure itself, so callers only see true or false.
 */
#include "chart/backups.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/host_chart_ref.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/safe_file_writer.h"

namespace {

constexpr const char* kDataExtension = "qvd";
constexpr const char* kChartExtension = "flo";
constexpr const char* kAbcExtension = "abc";
// The prefix and the backup extensions are also what IsBackupName accepts, with fixed positions
// for three characters each. Changing one makes LoadList ignore the backups already on disk.
constexpr const char* kPrefix = "zBk";
constexpr const char* kDataBackupExtension = "qv_";
constexpr const char* kChartBackupExtension = "fl_";
constexpr const char* kAbcBackupExtension = "ab_";
constexpr const char* kListExtension = "ini";
constexpr const char* kSection = "Backups";
constexpr const char* kCountKey = "NumBackups";
constexpr const char* kEntryFormat = "\"%s\",\"%s\"";
constexpr const char* kAllNamesTaken = "Unable to preform backup!";
constexpr std::uint32_t kNameAttempts = 3072;
constexpr std::uint32_t kCopyBlock = 32768;
constexpr std::uint32_t kEntryChars = 127;

// Gives the text after the last dot, but only if that dot lies in the file name: "C:\a.b\weld" has
// its dot at 4 and its last slash at 6, so the result is empty. With neither dot nor slash both
// are -1, which also gives empty.
CString ExtensionOf(const CString& path) {
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return dot > slash ? path.Mid(dot + 1) : CString();
}

CString WithExtension(const CString& stem, const char* extension) { return stem + "." + extension; }

void Report(const CFileException& error) { tv::Services().ReportFileException(error); }

// Copies the whole of source (its length when opened) to target in blocks.
void CopyBlocks(CFile& source, CFile& target) {
    std::vector<std::uint8_t> block(kCopyBlock);
    std::int64_t left = source.GetLength();
    while (left > 0) {
        // The last block is cut to what is left: 70000 bytes go as 32768, 32768 and 4464.
        const auto want = static_cast<std::uint32_t>(std::min<std::int64_t>(left, kCopyBlock));
        const std::uint32_t got = source.Read(block.data(), want);
        // A read of nothing means the file became shorter than the length taken above; without the
        // throw the loop would never end.
        if (got == 0) throw new CFileException(CFileException::endOfFile, source.GetFilePath());
        target.Write(block.data(), got);
        left -= got;
    }
}

// Copies two files to their targets. A target is written beside itself first and replaced only
// once both copies are complete, so a failure leaves both targets as they were. The first
// failure is reported.
bool CopyPair(const CString& from1, const CString& to1, const CString& from2, const CString& to2) {
    constexpr std::uint32_t kReadShared = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;
    try {
        CFile source1;
        CFile source2;
        tv::SafeFileWriter target1;
        tv::SafeFileWriter target2;
        CFileException error;
        // All four files open before a byte is copied. The chain stops at the first failure, so
        // error describes that one, and no exception is involved on this path.
        if (!source1.Open(from1, kReadShared, &error) || !source2.Open(from2, kReadShared, &error) ||
            !target1.Open(to1, CFile::modeWrite, &error) || !target2.Open(to2, CFile::modeWrite, &error)) {
            Report(error);
            return false;
        }
        CopyBlocks(source1, target1);
        CopyBlocks(source2, target2);
        // Replacing the second target can still fail (a program holding it open): the first is
        // then put back as it was, so the pair never ends up half replaced.
        tv::SafeFileWriter undo;
        // Decides how the first replacement would be undone: by committing a copy of the old file,
        // or by removing the new file where there was none. It has to be asked before the first
        // Commit, which creates the file.
        const bool hadTarget1 = tv::FileExists(to1);
        if (hadTarget1) {
            CFile old1;
            if (!old1.Open(to1, kReadShared, &error) || !undo.Open(to1, CFile::modeWrite, &error)) {
                Report(error);
                return false;
            }
            // The old content must be copied completely before the first Commit overwrites it.
            CopyBlocks(old1, undo);
        }
        target1.Commit();
        try {
            target2.Commit();
        } catch (CFileException*) {
            try {
                if (hadTarget1) {
                    undo.Commit();
                } else {
                    CFile::Remove(to1);
                }
            } catch (CFileException* undoFailure) {
                // A failure of the undo is released without a report, so the one the user sees is
                // the failed second Commit.
                undoFailure->Delete();
            }
            // Hands the same exception object on to the outer handler, which reports and deletes
            // it; it must not be deleted here.
            throw;
        }
        return true;
    } catch (CFileException* error) {
        Report(*error);
        error->Delete();
        return false;
    }
}

// The cast matters because isxdigit is undefined for negative values, which a plain char above 127
// can have.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// ---- TBkItem ----

TBkItem::TBkItem(const char* chartFolder, const char* dataName, const char* chartName)
    : folder(chartFolder), dataBackupName(dataName), chartBackupName(chartName) {}

// Reads the status of both files and builds the texts to display. The item counts as valid only
// when both files exist, so valid is cleared first and set last. The date shown is that of the
// data file.
bool TBkItem::Stat() {
    valid = 0;
    if (!tv::GetFileStatus(folder + dataBackupName, dataStatus)) return false;
    if (!tv::GetFileStatus(folder + chartBackupName, chartStatus)) return false;
    dateText = tv::FormatLocalTime(dataStatus.m_mtime.GetTime(), "%x %X");
    // Whole kilobytes, shown with one (always zero) decimal.
    dataSizeText.Format("% 8.1fk", static_cast<double>(dataStatus.m_size / 1024));
    // The division is between integers and drops the remainder: 1536 bytes show as 1.0k, 1023
    // bytes as 0.0k.
    chartSizeText.Format("% 8.1fk", static_cast<double>(chartStatus.m_size / 1024));
    valid = 1;
    return true;
}

// Removes both files of a valid item; a file already gone is skipped, and a failure on one is
// reported without keeping the other from being tried. The item is invalid afterwards in each
// case, so a second call does nothing.
void TBkItem::DeleteFiles() {
    if (!valid) return;
    for (const CString& name : {dataBackupName, chartBackupName}) {
        const CString file = folder + name;
        if (!tv::FileExists(file)) continue;
        try {
            CFile::Remove(file);
        } catch (CFileException* error) {
            Report(*error);
            error->Delete();
        }
    }
    valid = 0;
}

// ---- TBkInfo ----

TBkInfo::TBkInfo(CHART& owner, int on, std::int32_t keep)
    : chart(owner), backupsOn(on ? 1 : 0), keepCount(std::clamp(keep, 0, kMaxBackups)) {
    const CString& path = chart.GetPath();
    // Splits "C:\Charts\Weld" into the folder "C:\Charts\", with its slash, and the base name
    // "Weld". Without a slash the position is -1, so the folder is empty and the whole path is the
    // base name. LoadList needs both to find the list file.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    folder = path.Left(slash + 1);
    baseName = path.Mid(slash + 1);
    LoadList();
}

TBkInfo::~TBkInfo() {
    // Must come before DeleteAll, since the list is written from the items.
    SaveList();
    items.DeleteAll();
}

CString TBkInfo::GetIniPath() const { return WithExtension(folder + baseName, kListExtension); }

CString TBkInfo::GetChartFileName() const {
    // Follows the kind of chart file the last successful restore wrote, not the kind IsAbcChart
    // finds.
    return WithExtension(baseName, restoredAbc ? kAbcExtension : kChartExtension);
}

CString TBkInfo::GetChartFilePath() const { return folder + GetChartFileName(); }

bool TBkInfo::IsAbcChart() const {
    // The host's file decides; without a host chart, the file name the chart was given.
    CString fullName = chart.GetHostChart() ? chart.GetHostChart()->GetFullName() : CString();
    if (fullName.IsEmpty()) fullName = chart.GetFileName();
    return ExtensionOf(fullName).CompareNoCase(kAbcExtension) == 0;
}

// Matches the names MakeUniqueName builds, such as "zBk1a2f.qv_", ignoring case. A name with a
// folder in it cannot pass, because the length and the place of each part are fixed. The second
// extension may be null.
bool TBkInfo::IsBackupName(const char* name, const char* extension1, const char* extension2) {
    const CString text(name);
    // "zBk" hhhh "." ext: 11 characters.
    if (text.GetLength() != 11 || text.Left(3).CompareNoCase(kPrefix) != 0 || text.GetAt(7) != '.') return false;
    for (int i = 3; i < 7; ++i) {
        if (!IsHex(text.GetAt(i))) return false;
    }
    const CString extension = text.Mid(8);
    return extension.CompareNoCase(extension1) == 0 || (extension2 && extension.CompareNoCase(extension2) == 0);
}

std::uint32_t TBkInfo::ReadCount() {
    // The cast to signed lets a stored negative number show as negative, so that it is clamped to
    // 0 instead of to the maximum.
    const auto count = static_cast<std::int32_t>(tv::GetPrivateProfileInt(kSection, kCountKey, 0, GetIniPath()));
    // No list holds more entries than the series has names; a negative count is no list.
    return static_cast<std::uint32_t>(std::clamp(count, 0, kMaxBackups));
}

void TBkInfo::WriteCount(std::uint32_t count) {
    CString text;
    text.Format("%u", count);
    tv::WritePrivateProfileString(kSection, kCountKey, text, GetIniPath());
}

void TBkInfo::ReadEntry(std::uint32_t key, CString& dataName, CString& chartName) {
    CString keyText;
    keyText.Format("%u", key);
    char buffer[kEntryChars + 1] = {};
    tv::GetPrivateProfileString(kSection, keyText, "", buffer, sizeof buffer, GetIniPath());
    CString value(buffer);
    // Drops whichever quotes the profile read leaves, so "zBk1a2f.qv_","zBk1a2f.fl_" splits
    // cleanly at its comma. Without a comma the chart name is empty, which LoadList then rejects.
    value.Remove('"');
    const int comma = value.Find(',');
    dataName = comma < 0 ? value : value.Left(comma);
    chartName = comma < 0 ? CString() : value.Mid(comma + 1);
}

void TBkInfo::WriteEntry(std::uint32_t key, const TBkItem& item) {
    CString keyText;
    keyText.Format("%u", key);
    CString value;
    value.Format(kEntryFormat, item.dataBackupName.c_str(), item.chartBackupName.c_str());
    tv::WritePrivateProfileString(kSection, keyText, value, GetIniPath());
}

bool TBkInfo::NamesFileInList(const CString& name) const {
    for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
        const TBkItem& item = *items.GetAt(i);
        if (name.CompareNoCase(item.dataBackupName) == 0 || name.CompareNoCase(item.chartBackupName) == 0) return true;
    }
    return false;
}

// Lists the numeric keys from 1 to count that the section really holds, in rising order and
// without duplicates. Other keys, such as the count's own, are passed over.
std::vector<std::uint32_t> TBkInfo::ReadEntryKeys(std::uint32_t count) {
    std::vector<std::uint32_t> keys;
    if (count == 0) return keys;
    // The key names of the section, NUL-separated; a full buffer may have cut the list short.
    std::vector<char> names(4096);
    for (;;) {
        const std::uint32_t got = tv::GetPrivateProfileString(kSection, nullptr, "", names.data(),
                                                               static_cast<std::uint32_t>(names.size()), GetIniPath());
        // A cut list of names returns the buffer size less 2, so 4094 in a buffer of 4096 means
        // trying again with 8192. Doubling ends at 16 MB, and what was read by then is used.
        if (got + 2 < names.size() || names.size() >= (1u << 24)) break;
        names.assign(names.size() * 2, '\0');
    }
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
        std::uint32_t key = 0;
        const char* p = name;
        while (*p >= '0' && *p <= '9' && key <= count) key = key * 10 + static_cast<std::uint32_t>(*p++ - '0');
        // The digit loop above stops once key exceeds count, which also prevents overflow: with
        // count 100, "4000000000" stops at 400 with digits left and is refused.
        if (*p == '\0' && p != name && key >= 1 && key <= count) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void TBkInfo::LoadList() {
    // Only the keys the section holds: a crafted count far above them must not mean thousands of
    // reads of the list file.
    for (const std::uint32_t key : ReadEntryKeys(ReadCount())) {
        CString dataName;
        CString chartName;
        ReadEntry(key, dataName, chartName);
        // Only names this program makes: an entry naming any other file is never touched.
        if (!IsBackupName(dataName, kDataBackupExtension) ||
            !IsBackupName(chartName, kChartBackupExtension, kAbcBackupExtension)) {
            continue;
        }
        // A file named by an earlier entry too: trimming one of the two would delete the other's
        // file, so only the first is kept.
        if (NamesFileInList(dataName) || NamesFileInList(chartName)) continue;
        auto* item = new TBkItem(folder, dataName, chartName);
        // An item joins the list only if both of its files exist; otherwise the entry is dropped
        // and will be missing from the next SaveList.
        if (item->Stat()) {
            items.Add(item);
        } else {
            delete item;
        }
    }
}

// Sorts the items by data file time, newest first, writes the first keepCount of them and deletes
// the files of the rest. With 5 items and a keep count of 3, entries 1 to 3 are written and the
// two oldest backups lose their files.
void TBkInfo::SaveList() {
    std::vector<TBkItem*> order;
    for (std::uint32_t i = 0; i < items.GetCount(); ++i) order.push_back(items.GetAt(i));
    std::stable_sort(order.begin(), order.end(),
                     [](const TBkItem* a, const TBkItem* b) { return a->GetDataTime() > b->GetDataTime(); });
    const auto keep = std::min<std::uint32_t>(static_cast<std::uint32_t>(order.size()),
                                              static_cast<std::uint32_t>(keepCount));
    // Keys above the new count may remain in the section from a longer list; ReadEntryKeys ignores
    // them because of this number.
    WriteCount(keep);
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        if (i < keep) {
            WriteEntry(i + 1, *order[i]);
        } else {
            order[i]->DeleteFiles();
        }
    }
    // The list keeps the sorted order.
    while (items.GetCount() != 0) items.RemoveAt(items.GetCount() - 1);
    // The loop above only takes the pointers out, so the same objects go back in. Trimmed items
    // return too, now marked invalid.
    for (TBkItem* item : order) items.Add(item);
}

// Derives the name from the low 16 bits of the current time and counts up until one is free,
// wrapping from "zBkffff" to "zBk0000". An empty result means that no name was found and the user
// has been told.
CString TBkInfo::MakeUniqueName() {
    std::int64_t t = tv::Now();
    for (std::uint32_t attempt = 0; attempt <= kNameAttempts; ++attempt, ++t) {
        CString name;
        name.Format("%s%04x", kPrefix, static_cast<unsigned>(t & 0xFFFF));
        const CString stem = folder + name;
        // All three extensions must be free, whatever kind of chart is being saved, so that no two
        // backups share a stem.
        if (!tv::FileExists(WithExtension(stem, kDataBackupExtension)) &&
            !tv::FileExists(WithExtension(stem, kChartBackupExtension)) &&
            !tv::FileExists(WithExtension(stem, kAbcBackupExtension))) {
            return name;
        }
    }
    tv::Services().AppMessageBox(kAllNamesTaken, tv::mb::kOk, nullptr);
    return CString();
}

bool TBkInfo::CopyToBackup(const CString& name) {
    const bool abc = IsAbcChart();
    const CString stem = folder + baseName;
    return CopyPair(WithExtension(stem, kDataExtension), WithExtension(folder + name, kDataBackupExtension),
                    WithExtension(stem, abc ? kAbcExtension : kChartExtension),
                    WithExtension(folder + name, abc ? kAbcBackupExtension : kChartBackupExtension));
}

// Copies the chart's files as they are on disk and puts the new item at the front, in keeping with
// the newest-first order. Nothing is trimmed here, so the list can exceed the keep count until
// SaveList runs.
void TBkInfo::Backup() {
    if (!backupsOn) return;
    const CString name = MakeUniqueName();
    if (name.IsEmpty() || !CopyToBackup(name)) return;
    // Has to give the same answer as in CopyToBackup, or the item would name a chart file that was
    // not written.
    const bool abc = IsAbcChart();
    auto* item = new TBkItem(folder, WithExtension(name, kDataBackupExtension),
                             WithExtension(name, abc ? kAbcBackupExtension : kChartBackupExtension));
    if (item->Stat()) {
        items.InsertAt(item, 0);
    } else {
        delete item;
    }
}

bool TBkInfo::Restore(std::uint32_t position) {
    if (position >= items.GetCount()) return false;
    const TBkItem& item = *items.GetAt(position);
    return RestoreFiles(item.dataBackupName, item.chartBackupName);
}

bool TBkInfo::RestoreFiles(const CString& dataName, const CString& chartName) {
    // The backup's own extension decides which file is written: "zBk1a2f.ab_" goes back to the
    // .abc file even if the host's chart is now of the other kind.
    const bool abc = ExtensionOf(chartName).CompareNoCase(kAbcBackupExtension) == 0;
    const CString stem = folder + baseName;
    if (!CopyPair(folder + dataName, WithExtension(stem, kDataExtension), folder + chartName,
                  WithExtension(stem, abc ? kAbcExtension : kChartExtension))) {
        return false;
    }
    // Set only after both files are in place, so a failed restore leaves GetChartFileName as it
    // was.
    restoredAbc = abc;
    return true;
}

void TBkInfo::DeleteBackup(std::uint32_t position) {
    if (position >= items.GetCount()) return;
    // The files go first, because the item holds their names.
    items.GetAt(position)->DeleteFiles();
    items.DeleteAt(position);
}
