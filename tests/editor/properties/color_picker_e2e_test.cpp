#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/property_window.h"
#include "engine/core/color/color.h"
#include "engine/object/properties/property.h"
#include "engine/ui/color_picker/color_picker_window.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "engine/ui/color_picker/selected_color_control.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/window_shot_crc.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// The shipped program driven by its script alone: a power-up's window
// opened from the list browser, its colour's spot clicked, a drag in the
// picker's hue field. What the windows show is read between the passes;
// F10's pictures are checked by CRC over the property window, which holds
// the picker, on the fake clock.

namespace {

std::string Channels(const CColor& colour)
{
    return std::to_string(colour.m_Red) + "," + std::to_string(colour.m_Green) + "," + std::to_string(colour.m_Blue) +
           "," + std::to_string(colour.m_Alpha);
}

ColorPropertyEditor* OpenColourEditor(const char* name)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < window->GetEditorCount(); i++)
        if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == name)
            return dynamic_cast<ColorPropertyEditor*>(window->GetEditor(i));
    return nullptr;
}

// What the windows showed last, pass by pass.
struct SeenOnScreen
{
    bool pickerSeen = false;
    CRect window{};
    CRect field{};
    std::string hueLabel;
    std::string saturationLabel;
    std::string swatch;
    std::string value;
    std::string boxesWithPicker;
    std::string boxesAfterPicker;
};

void Look(SeenOnScreen& seen)
{
    ColorPropertyEditor* editor = OpenColourEditor("Charging Effect Color");
    if (editor == nullptr)
        return;
    seen.window = GetOpenPropertyWindow()->GetScreenRect();
    const std::string boxes = std::string(editor->GetRedBox()->GetText().GetText()) + "," +
                              editor->GetGreenBox()->GetText().GetText() + "," +
                              editor->GetBlueBox()->GetText().GetText();
    seen.value = Channels(editor->GetProperty()->ValueAt<CColor>(editor->GetObject()));
    ColorPickerWindow* picker = editor->GetPicker();
    if (picker == nullptr)
    {
        if (seen.pickerSeen)
            seen.boxesAfterPicker = boxes;
        return;
    }
    seen.pickerSeen = true;
    seen.field = picker->GetHueField()->GetScreenRect();
    seen.hueLabel = picker->GetHueLabel()->GetText().GetText();
    seen.saturationLabel = picker->GetSaturationLabel()->GetText().GetText();
    seen.swatch = Channels(picker->GetSwatch()->GetColor());
    seen.boxesWithPicker = boxes;
}

} // namespace

TEST(ColorPickerSession, TheSpotOpensThePickerAndADragReachesValueAndBoxes)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("color_picker_session.txt", ReadFixtureFile("autopilot/color_picker_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "color_picker_session.txt"));
    SeenOnScreen seen;
    const int exitCode = session.RunToEnd(4000, [&] {
        Look(seen);
    });
    EXPECT_EQ(exitCode, 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    ASSERT_TRUE(seen.pickerSeen);
    // The field where the script's drag ends 64, 32 into it.
    EXPECT_EQ(seen.field.left + 64, 263);
    EXPECT_EQ(seen.field.top + 32, 245);
    EXPECT_EQ(seen.hueLabel, "90");
    EXPECT_EQ(seen.saturationLabel, "63");
    EXPECT_EQ(seen.swatch, "127,159,95,255");
    EXPECT_EQ(seen.value, "127,159,95,255");
    EXPECT_EQ(seen.boxesWithPicker, "127,159,95");
    EXPECT_EQ(seen.boxesAfterPicker, "127,159,95");

    // The picker over the window after the drag; the window after the
    // picker closed, its boxes and spot showing the picked colour.
    constexpr uint32_t kPickerShot = 3848606888u;
    constexpr uint32_t kClosedShot = 3473296955u;
    EXPECT_EQ(WindowShotCrc(session, 0, seen.window, kPickerShot, "color_picker_"), kPickerShot);
    EXPECT_EQ(WindowShotCrc(session, 1, seen.window, kClosedShot, "color_picker_"), kClosedShot);
}
