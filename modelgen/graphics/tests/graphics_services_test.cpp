/*
 * Checks how the GraphicsServices that tv::Graphics() answers with are replaced and restored.
 * Constructing a RecordingGraphics installs it and its destruction brings back the one before, so
 * instances must end in the reverse order of their making, as nested scopes do. Without one, a
 * default answers with empty values.
 */
#include "modelgen/graphics/graphics_services.h"

#include <gtest/gtest.h>

#include "modelgen/graphics/testing/recording_graphics.h"

TEST(GraphicsServicesTest, TheDefaultDoesNothingAndAnInstalledOneAnswersUntilItGoes) {
    // The reference is kept so that its address can be compared at the end: the very same default
    // object must be back, not merely one that behaves alike.
    GraphicsServices& fallback = tv::Graphics();
    EXPECT_TRUE(fallback.GetDefaultGlibPath().IsEmpty());
    EXPECT_EQ(fallback.GetEventWindowHandle(), 0u);
    EXPECT_EQ(fallback.GetHostMainWindowHandle(), 0u);
    // There is nothing to compare; the call just has to return with no chart or host present.
    fallback.RegenerateActiveChartMetafile();
    {
        RecordingGraphics outer;
        outer.defaultGlibPath = "C:\\glib\\tallyv.glb";
        EXPECT_EQ(tv::Graphics().GetDefaultGlibPath(), "C:\\glib\\tallyv.glb");
        {
            RecordingGraphics inner;
            EXPECT_EQ(&tv::Graphics(), &inner);
        }
        EXPECT_EQ(&tv::Graphics(), &outer);
    }
    EXPECT_EQ(&tv::Graphics(), &fallback);
}

TEST(GraphicsServicesTest, ACaptureFailurePassesToTheCaller) {
    RecordingGraphics graphics;
    int captured = 0;
    graphics.onCaptureGraphics = [&](CHART&, MODEL&) {
        ++captured;
        // Throwing an int lets EXPECT_THROW check that the hook's own exception arrives, neither
        // swallowed nor turned into another type.
        throw 42;
    };
    // CHART and MODEL are only declared here; the hook never looks inside them.
    alignas(16) unsigned char chart[16] = {}, model[16] = {};
    EXPECT_THROW(tv::Graphics().CaptureGraphics(*reinterpret_cast<CHART*>(chart), *reinterpret_cast<MODEL*>(model)), int);
    EXPECT_EQ(captured, 1);
    // The call is recorded even though the hook threw.
    EXPECT_EQ(graphics.calls, std::vector<std::string>{"CaptureGraphics"});
}

// The person's clipboard is given back by the event window, which outlives the host's windows.
TEST(GraphicsServicesTest, TheClipboardOwnerIsTheEventWindowElseTheWindowGiven) {
    EXPECT_EQ(tv::ClipboardOwner(5), 5u) << "no event window";
    RecordingGraphics graphics;
    graphics.eventWindow = 9;
    EXPECT_EQ(tv::ClipboardOwner(5), 9u);
    // The event window is used even when the caller has no window to give.
    EXPECT_EQ(tv::ClipboardOwner(0), 9u);
}
