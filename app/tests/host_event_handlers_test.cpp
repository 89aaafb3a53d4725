// A person's session in the stand-in host beside the program: what the program's chart data holds
// (read back from the chart data file the host's save writes) after shapes and lines are drawn,
// attached, detached, copied, pasted and deleted, after charts are closed and opened again, and
// when a chart's data file is damaged or the chart is of the older format.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "app/tests/running_program.h"
#include "app/tests/sample_chart.h"
#include "chart/symbol_kinds.h"
#include "platform/testing/temp_folder.h"

using apptest::Exists;
using apptest::ReadText;
using apptest::WaitUntil;

namespace {

const char* const kClinicSymbols =
    "1 Patient,2 Registration,3 Triage,4 Consultation,5 Pharmacy,6 Nurse,7 ,8 ,9 ,10 ,11 ,12 ,13 ";

class PersonsSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(program_.Start());
    }
    void TearDown() override {
        if (!stopped_) {
            EXPECT_EQ(program_.Stop(), 0);
        }
        ::OleUninitialize();
    }
    standin_test::TestControlClient& Host() { return program_.Host(); }
    // The line's look: pattern, end arrow, start arrow.
    std::string LineLook(long line) {
        const std::string info = Host().Str("LineInfo", {line});
        std::size_t bar = info.find('|');
        bar = info.find('|', bar + 1);
        bar = info.find('|', bar + 1);
        return info.substr(0, bar);
    }
    std::string ObjectText(long id) {
        const std::string info = Host().Str("ObjectInfo", {id});
        const std::size_t start = info.find('|') + 1;
        return info.substr(start, info.find('|', start) - start);
    }

    TempFolder folder_;
    apptest::RunningProgram program_;
    bool stopped_ = false;
};

TEST_F(PersonsSessionTest, DrawnShapesAndLinesGetTheirSymbolsAndACopyPastesTwice) {
    const std::string path = folder_.Path("plant.flo");
    const long patient = Host().AddShape("Entity", "Patient", 1, 1);
    const long triage = Host().AddShape("Activity", "Triage", 3, 1);
    const long unnamed = Host().AddShape("Activity", "", 5, 1);
    const long arrival = Host().AddLine(patient, triage);
    const long routing = Host().AddLine(triage, unnamed);
    // Each new shape is named, the name written into its text; each line's kind follows its ends.
    EXPECT_EQ(ObjectText(unnamed), "Activity");
    EXPECT_EQ(LineLook(arrival), "1|12|0");
    EXPECT_EQ(LineLook(routing), "1|3|0");
    ASSERT_TRUE(Host().Bool("DetachLine", {routing, 1}));

    // A copy of the triage pasted twice: two clones with names of their own.
    Host().Call("ClearSelection");
    Host().Call("SelectObject", {triage, true});
    Host().Call("Copy");
    EXPECT_EQ(Host().Long("SymbolId", {triage}), triage) << "the copy mark is taken off again";
    ASSERT_TRUE(Host().Bool("Paste"));
    const long first = std::stol(Host().Str("Selection"));
    ASSERT_TRUE(Host().Bool("Paste"));
    const long second = std::stol(Host().Str("Selection"));
    EXPECT_EQ(ObjectText(first), "Triage2");
    EXPECT_EQ(ObjectText(second), "Triage3");
    EXPECT_EQ(Host().Long("SymbolId", {second}), second);

    // A renamed shape's symbol takes its text as an identifier, a reserved word with "_" after it.
    ASSERT_TRUE(Host().Bool("SetText", {first, "Front desk"}));
    ASSERT_TRUE(Host().Bool("SetText", {second, "Exit"}));

    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    EXPECT_EQ(apptest::DataFileSymbols(path),
              "1 Patient,2 Triage,3 Activity,4 ,5 ," + std::to_string(first) + " Front_desk," +
                  std::to_string(second) + " Exit_");
    CHART chart(path.c_str());
    chart.LoadData();
    CONN* arv = chart.FindSymbol(static_cast<std::uint32_t>(arrival))->AsConn();
    CONN* rtg = chart.FindSymbol(static_cast<std::uint32_t>(routing))->AsConn();
    ASSERT_TRUE(arv && rtg);
    EXPECT_TRUE(arv->AsContArv());
    EXPECT_EQ(arv->GetSourceId(), patient);
    EXPECT_EQ(arv->GetDestId(), triage);
    EXPECT_TRUE(rtg->AsPercentRtg());
    EXPECT_EQ(rtg->GetSourceId(), triage);
    EXPECT_EQ(rtg->GetDestId(), NOT_CONNECTED) << "the detached end is free";
    EXPECT_TRUE(Host().Bool("IsSaved"));
}

TEST_F(PersonsSessionTest, ADeleteOfTwoObjectsIsAskedAndANoKeepsEverything) {
    const std::string chart = apptest::CopySample(folder_);
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().Call("ClearLogs");
    Host().Call("SelectObject", {4, true});
    Host().Call("SelectObject", {5, true});
    Host().Call("PushAnswer", {IDNO});
    Host().Call("Delete");
    EXPECT_TRUE(Host().LogHas("MessageLog", "Delete/Cut Verification|36|The data for these objects will be permanently "
                                            "lost!  Are you sure you want to cut or delete?|7"));
    EXPECT_NE(Host().Str("Objects").find("4,5,6"), std::string::npos);

    Host().Call("PushAnswer", {IDYES});
    Host().Call("Delete");
    EXPECT_EQ(Host().Str("Objects"), "1,2,3,6,7,8,9,10,11,12,13");
    // One object goes without a question.
    Host().Call("ClearLogs");
    Host().Call("ClearSelection");
    Host().Call("SelectObject", {12, true});
    Host().Call("Delete");
    EXPECT_EQ(Host().Str("MessageLog"), "");
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), "1 Patient,2 Registration,3 Triage,6 Nurse,7 ,8 ,9 ,10 ,11 ,13 ");
    CHART data(chart.c_str());
    data.LoadData();
    EXPECT_EQ(data.FindSymbol(9)->AsConn()->GetDestId(), NOT_CONNECTED) << "the lines of a deleted shape come free";
}

TEST_F(PersonsSessionTest, ChartsClosedTogetherAreOpenedAfreshAndSavedWithTheirOwnData) {
    const std::string clinic = apptest::CopySample(folder_);
    const std::string other = apptest::CopySample(folder_, "other");
    ASSERT_TRUE(Host().Bool("OpenChart", {clinic}));
    ASSERT_TRUE(Host().Bool("OpenChart", {other}));
    // Both close before the program's next idle pass.
    Host().Call("CloseAll");
    ASSERT_EQ(Host().Long("ChartCount"), 0);
    ASSERT_TRUE(Host().Bool("OpenChart", {clinic}));
    const long billing = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(clinic), std::string(kClinicSymbols) + "," + std::to_string(billing) + " Billing");
    // After the idle pass the closed charts' data is gone and the open one still saves.
    ::Sleep(500);
    const long desk = Host().AddShape("Activity", "Desk", 8.5, 3.0);
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(clinic), std::string(kClinicSymbols) + "," + std::to_string(billing) +
                                                    " Billing," + std::to_string(desk) + " Desk");
    EXPECT_EQ(apptest::DataFileSymbols(other), kClinicSymbols);
}

TEST_F(PersonsSessionTest, ADamagedDataFileIsKeptAsideAndTheChartStartsAfresh) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string damaged = "not a chart data file";
    folder_.Write("clinic.qvd", damaged);
    apptest::BoxAnswerer warning(program_.ProcessId(), "Tallyvorence", IDOK);
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    warning.Wait();
    const std::string kept = folder_.Path("clinic (unreadable).qvd");
    EXPECT_NE(warning.Text().find("Unable to find QVD file for chart: \"" + chart.substr(0, chart.size() - 4) +
                                  "\"\nA default QVD will be created."),
              std::string::npos)
        << warning.Text();
    EXPECT_NE(warning.Text().find(kept), std::string::npos) << warning.Text();
    EXPECT_EQ(ReadText(kept), damaged);
    // The chart's data is made from its shapes and lines; the first save writes it.
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), kClinicSymbols);
    EXPECT_EQ(ReadText(kept), damaged);
}

TEST_F(PersonsSessionTest, ADataFileHeldByAnotherProgramAtTheOpenIsKeptAsideBeforeTheFirstSave) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    // Another program holds the data file while the chart opens: it can be neither read nor copied.
    const std::string warning = apptest::OpenWithDataFileHeld(program_, chart, folder_.Path("clinic.qvd"));
    EXPECT_NE(warning.find("will be kept beside it before the chart is saved"), std::string::npos) << warning;
    const std::string kept = folder_.Path("clinic (unreadable).qvd");
    EXPECT_FALSE(Exists(kept));
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(ReadText(kept), data) << "the file is kept before the save writes the chart's data";
    EXPECT_EQ(apptest::DataFileSymbols(chart), kClinicSymbols);
}

TEST_F(PersonsSessionTest, AChartWhoseDataFileCouldNotBeWrittenStaysToBeSaved) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = folder_.Path("clinic.qvd");
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    const long billing = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    // The data file cannot be put in place (a folder of its name stands there) and the person
    // gives up: the host's chart file is written, the chart is not taken as saved.
    ASSERT_TRUE(::DeleteFileA(data.c_str()));
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    Host().Call("ClearLogs");
    Host().Call("PushAnswer", {IDNO});
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_TRUE(Host().LogHas("MessageLog", "unable to save the .QVD data file")) << Host().Str("MessageLog");
    EXPECT_FALSE(Host().Bool("IsSaved")) << "the host asks again before the chart is closed";
    // The next save writes it.
    ASSERT_TRUE(::RemoveDirectoryA(data.c_str()));
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_TRUE(Host().Bool("IsSaved"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), std::string(kClinicSymbols) + "," + std::to_string(billing) + " Billing");
}

TEST_F(PersonsSessionTest, AnOlderChartIsSavedAsANewOneOnlyWhereNoOtherChartWouldBeReplaced) {
    ::CopyFileA(apptest::CopySample(folder_).c_str(), folder_.Path("old.abc").c_str(), FALSE);
    ::CopyFileA(folder_.Path("clinic.qvd").c_str(), folder_.Path("old.qvd").c_str(), FALSE);
    const std::string newer = folder_.Path("old.flo");
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_NE(ReadText(newer).find("format\t7\n"), std::string::npos) << "saved as a 7.0 chart beside the old one";
    EXPECT_EQ(apptest::DataFileSymbols(newer), kClinicSymbols);
    EXPECT_TRUE(Exists(folder_.Path("old.abc")));
    Host().Call("CloseChart");

    // A different chart of the new name is replaced only when the person agrees.
    folder_.Write("old.flo", ReadText(folder_.Path("clinic.flo")));
    const std::string before = ReadText(newer);
    Host().Call("ClearLogs");
    Host().Call("PushAnswer", {IDNO});
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_TRUE(Host().LogHas("MessageLog", "already exists"));
    EXPECT_EQ(ReadText(newer), before);
    Host().Call("CloseChart");
    Host().Call("PushAnswer", {IDYES});
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_NE(ReadText(newer), before);
}

TEST_F(PersonsSessionTest, AChartWhoseExtensionIsInCapitalsIsSavedOverItselfWithoutAQuestion) {
    apptest::CopySample(folder_);
    const std::string upper = folder_.Path("CLINIC.FLO");
    ::MoveFileA(folder_.Path("clinic.flo").c_str(), upper.c_str());
    Host().Call("ClearLogs");
    ASSERT_TRUE(Host().Bool("OpenChart", {upper}));
    EXPECT_FALSE(Host().LogHas("MessageLog", "already exists")) << Host().Str("MessageLog");
    EXPECT_TRUE(Host().Bool("IsSaved"));
    EXPECT_EQ(apptest::DataFileSymbols(upper), kClinicSymbols);
}

TEST_F(PersonsSessionTest, QuittingWithUnsavedChangesEndsTheProgramAndKeepsTheDataFile) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    EXPECT_FALSE(Host().Bool("IsSaved"));
    stopped_ = true;
    EXPECT_EQ(program_.Stop(), 0) << "the program ends with the host";
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data);
}

}  // namespace
