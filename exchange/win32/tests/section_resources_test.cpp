#include "exchange/win32/section_resources.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/export_dlg_ids.h"

namespace {

using namespace tv::exchange;

// Each page opens its own template under its own tab caption, and each box of a page is a
// control of its own, none of them the page's "All".
TEST(SectionResources, EachPageItsTemplateAndCaptionEachBoxItsControl) {
    const std::vector<SectionPage>& pages = SectionPages();
    ASSERT_EQ(pages.size(), 6u);
    const int dialogs[] = {185, 186, 187, 188, 189, 190};
    const int captions[] = {2104, 2105, 2106, 2107, 2108, 2109};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(SectionPageDialogId(pages[i].kind), dialogs[i]);
        EXPECT_EQ(SectionPageCaptionId(pages[i].kind), captions[i]);
        std::set<int> controls;
        for (const SectionBox& box : pages[i].boxes) {
            const int control = SectionBoxControlId(box.kind);
            EXPECT_NE(control, IDC_SECTION_ALL) << i;
            EXPECT_TRUE(controls.insert(control).second) << i << " " << control;
        }
    }
    EXPECT_EQ(SectionBoxControlId(pages[2].boxes[1].kind), IDC_SECTION_AVAILABILITY);
    EXPECT_EQ(SectionBoxControlId(pages[4].boxes[2].kind), IDC_SECTION_NAME);
    EXPECT_EQ(SectionBoxControlId(pages[5].boxes[2].kind), IDC_SECTION_COST);
}

}  // namespace
