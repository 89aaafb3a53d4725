/*
 * Exercises the proxy that stands between the exchange and an ODBC storage. Opening it makes a
 * storage with the driver set for the file kind, 0 or 1, and later calls are passed on to that
 * storage. Without a storage, calls that need the file throw with their own name in the text,
 * while close and the listings give harmless empty answers. Tests that need a working file switch
 * both kinds to SQLite first.
 */
#include "exchange/odbc/proxy_database.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/node_infos.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/testing/sqlite_drivers.h"
#include "exchange/storage_exceptions.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

using tv::exchange::TableId;

namespace {

SActivityInfo Drill() { return SActivityInfo("Drill", "3", "5", "min", "9", "", "None", "None", "", "0", "1", "", 0, "", 0); }

// The text of the TDataStorageException the call throws; empty when it throws none.
template <class F>
std::string Refusal(F f) {
    try {
        f();
    } catch (TDataStorageException* e) {
        // The text is copied before the exception is deleted, because the caught pointer is owned
        // by this handler.
        std::string text(e->text().c_str());
        delete e;
        return text;
    }
    return std::string();
}

class ProxyTest : public ::testing::Test {
protected:
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    OdbcTestFolder dir;
};

}  // namespace

TEST_F(ProxyTest, EachFileKindOpensWithTheDriverItsSettingNamesWhateverThePathsExtension) {
    // The Microsoft drivers are not installed here: registering their data source fails.
    TProxyDatabase workbook(0, dir.Path("flow.mdb").c_str());
    // A driver that can't register its source makes open return 0 and not throw. The path ends in
    // .mdb, yet kind 0 still selects the Excel driver.
    EXPECT_EQ(workbook.open(0), 0);
    ASSERT_NE(workbook.storage(), nullptr);  // kept for close to remove
    EXPECT_STREQ(workbook.storage()->driver().driverName(), "Microsoft Excel Driver (*.xls)");
    EXPECT_EQ(workbook.close(), 1);
    EXPECT_EQ(workbook.storage(), nullptr);

    TProxyDatabase database(1, dir.Path("flow.xls").c_str());
    EXPECT_EQ(database.openForRead(), 0);
    EXPECT_STREQ(database.storage()->driver().driverName(), "Microsoft Access Driver (*.mdb)");

    // Declared before the proxy, so the SQLite setting is in force when the file is opened and
    // lasts until the proxy is gone.
    ScopedSqliteDrivers sqlite;
    TProxyDatabase real(1, dir.Path("flow.db").c_str());
    EXPECT_EQ(real.open(0), 1);
    EXPECT_STREQ(real.storage()->driver().driverName(), "SQLite3");
}

TEST_F(ProxyTest, AnotherFileKindIsRefusedAndNoCallReachesAStorageThatIsNotThere) {
    // The constructor accepts any kind; the check comes with open and openForRead, and no storage
    // is made when it fails.
    TProxyDatabase proxy(2, dir.Path("flow.db").c_str());
    EXPECT_EQ(Refusal([&] { proxy.open(0); }),
              "(TProxyDatabase::open()) Unknown exchange file type 2: the type is 0 (Excel workbook) or 1 (Access "
              "database).");
    EXPECT_NE(Refusal([&] { proxy.openForRead(); }).find("Unknown exchange file type 2"), std::string::npos);
    EXPECT_EQ(proxy.storage(), nullptr);
    SActivityInfo drill = Drill();
    EXPECT_EQ(Refusal([&] { proxy.put(&drill); }), "(TProxyDatabase::put()) The exchange file is not open!");
    EXPECT_EQ(Refusal([&] { proxy.get(&drill); }), "(TProxyDatabase::get()) The exchange file is not open!");
    // The text names the table along with the operation, such as bindActivity or loadRtgRenege.
    EXPECT_EQ(Refusal([&] { proxy.bind(TableId::Activity, 1); }), "(TProxyDatabase::bindActivity()) The exchange file is not open!");
    EXPECT_EQ(Refusal([&] { proxy.load(TableId::RtgRenege); }), "(TProxyDatabase::loadRtgRenege()) The exchange file is not open!");
    EXPECT_EQ(proxy.tables().GetCount(), 0u);
    // With no storage there are no rows, so the callback must not run at all; if it does, it fails
    // the test.
    proxy.forEachLoadedRow(TableId::Activity, [](const SInfo&) { ADD_FAILURE() << "a row without a file"; });
    EXPECT_EQ(proxy.problems().GetCount(), 0u);
    EXPECT_EQ(proxy.close(), 1);
    EXPECT_FALSE(dir.Exists("flow.db"));
}

TEST_F(ProxyTest, ARecordWithoutDataIsNeitherWrittenNorLookedUp) {
    ScopedSqliteDrivers sqlite;
    TProxyDatabase proxy(0, dir.Path("flow.db").c_str());
    SActivityInfo empty = Drill();
    empty.generalOn = empty.batchingOn = empty.actionLogicOn = empty.costOn = empty.shiftOn = empty.submodelOn = 0;
    // Whether the record has data is checked before whether the file is open. The same call with a
    // filled record throws.
    EXPECT_EQ(proxy.put(&empty), 1);  // not open, and nothing to write
    ASSERT_EQ(proxy.open(0), 1);
    EXPECT_EQ(proxy.put(&empty), 1);
    // The put of the empty record returned 1 but created no table. The table appears with the
    // first record that has data.
    EXPECT_EQ(proxy.tables().GetCount(), 0u);
    EXPECT_EQ(proxy.get(&empty), 1);
    SActivityInfo drill = Drill();
    EXPECT_EQ(proxy.put(&drill), 1);
    EXPECT_EQ(proxy.tables().GetCount(), 1u);
    EXPECT_EQ(proxy.close(), 1);

    TProxyDatabase reading(0, dir.Path("flow.db").c_str());
    ASSERT_EQ(reading.openForRead(), 1);
    EXPECT_EQ(reading.bind(TableId::Activity, 1), 1);
    EXPECT_EQ(reading.load(TableId::Activity), 1);
    EXPECT_EQ(reading.bind(TableId::Activity, 0), 1);
    // A table missing from the file gives 0, whereas a proxy that is not open throws.
    EXPECT_EQ(reading.bind(TableId::Entity, 1), 0);  // the file has no such table
    // The row matches; without a chart object the record refuses to write it anywhere.
    SActivityInfo lookup = Drill();
    try {
        reading.get(&lookup);
        FAIL() << "a record without its activity was updated";
    } catch (TSInfoException* e) {
        delete e;
    }
    EXPECT_STREQ(lookup.capacity, "3");
}

TEST_F(ProxyTest, TheProblemsOfTheLastStorageOutliveItsClose) {
    ScopedSqliteDrivers sqlite;
    TProxyDatabase proxy(1, dir.Path("flow.db").c_str());
    ASSERT_EQ(proxy.open(0), 1);
    SActivityInfo drill = Drill();
    // One character more than the 255 the column takes, which is enough to produce a note.
    drill.actionLogic = CString('x', 256);
    proxy.put(&drill);
    proxy.close();
    // Read after close on purpose: the proxy still has to hand out the notes once its storage is
    // closed.
    ASSERT_EQ(proxy.problems().GetCount(), 1u);
    EXPECT_NE(CString(proxy.problems().GetAt(0)).Find("Activity.ActionLogic"), -1);
}
