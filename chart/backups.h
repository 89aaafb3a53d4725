// Backups of a chart: copies of its chart data file and chart file beside the chart, named
// "zBk" + four hex digits with the extensions "qv_" and "fl_" ("ab_" for an ".abc" chart), with
// their list in the INI file "<chart>.ini", section "Backups".
//
// TBkInfo lives for one operation: the constructor loads the list (dropping entries whose
// files are gone or whose names are not backup names), Backup adds the newest, Restore copies
// one back, and the destructor sorts, trims to the number to keep (deleting the files of the
// rest) and rewrites the list.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/plist.h"
#include "platform/cfile.h"
#include "platform/cstring.h"

class CHART;

class TBkItem {
public:
    // Texts empty, status cleared, not valid until Stat.
    TBkItem(const char* chartFolder, const char* dataName, const char* chartName);
    TBkItem(const TBkItem&) = default;
    virtual ~TBkItem() = default;

    // Reads the status of both files; false (and not valid) when either is missing. Fills the
    // date of the data-file backup ("%x %X", local time) and both sizes ("% 8.1fk").
    bool Stat();
    // Deletes both files of a valid entry; a failure is reported and the other file still tried.
    void DeleteFiles();

    CString GetDataBackupName() const { return dataBackupName; }
    CString GetChartBackupName() const { return chartBackupName; }
    CString GetDateText() const { return dateText; }
    CString GetDataSizeText() const { return dataSizeText; }
    CString GetChartSizeText() const { return chartSizeText; }
    std::int64_t GetDataTime() const { return dataStatus.m_mtime.GetTime(); }
    bool IsValid() const { return valid != 0; }

    CString folder;
    CString dataBackupName;
    CString chartBackupName;
    CString dateText;
    CString dataSizeText;
    CString chartSizeText;
    CFileStatus dataStatus;
    CFileStatus chartStatus;
    std::uint8_t valid = 0;
};

class TBkInfo {
public:
    // The most entries a list can have: one per name of the "zBk" series.
    static constexpr std::int32_t kMaxBackups = 0x10000;

    // keep is clamped to 0..kMaxBackups.
    TBkInfo(CHART& chart, int backupsOn, std::int32_t keep);
    // Sorts, trims and saves the list.
    virtual ~TBkInfo();
    TBkInfo(const TBkInfo&) = delete;
    TBkInfo& operator=(const TBkInfo&) = delete;

    // Copies the chart data file and the chart file to a new backup pair when backups are on.
    void Backup();
    // Copies the pair at the position back over the chart's files; both are replaced only when
    // both copies succeeded. False for a position not below the count and after a reported error.
    bool Restore(std::uint32_t position);
    // Deletes the pair's files and its entry; a position not below the count is ignored.
    void DeleteBackup(std::uint32_t position);

    std::uint32_t GetCount() const { return items.GetCount(); }
    TBkItem* GetItem(std::uint32_t position) const { return items.GetAt(position); }
    // The chart file the application opens after a restore: D B ".flo", or D B ".abc" once an
    // ".abc" backup has been restored (that is the file the restore wrote).
    CString GetChartFilePath() const;
    CString GetChartFileName() const;
    CString GetIniPath() const;

    // Backup names as this program writes them: "zBk", four hex digits, one of the backup
    // extensions, nothing else.
    static bool IsBackupName(const char* name, const char* extension1, const char* extension2 = nullptr);

private:
    void LoadList();
    void SaveList();
    CString MakeUniqueName();
    bool CopyToBackup(const CString& name);
    bool RestoreFiles(const CString& dataName, const CString& chartName);
    std::uint32_t ReadCount();
    // The entry keys 1..count the list holds, ascending.
    std::vector<std::uint32_t> ReadEntryKeys(std::uint32_t count);
    void WriteCount(std::uint32_t count);
    void ReadEntry(std::uint32_t key, CString& dataName, CString& chartName);
    void WriteEntry(std::uint32_t key, const TBkItem& item);
    // True when the host's file of the chart has the extension "abc".
    bool IsAbcChart() const;
    // True when an entry of the list already names this backup file (names ignore case).
    bool NamesFileInList(const CString& name) const;

    CHART& chart;
    CString folder;    // D, with its trailing backslash (or empty)
    CString baseName;  // B
    PLIST<TBkItem> items;
    std::int32_t backupsOn;
    std::int32_t keepCount;
    bool restoredAbc = false;
};
