/*
 * Lets a test drive a window tree with made-up input and a hand-moved clock, and read back what
 * its windows were told. CProbeWindow logs the calls routed to it, answers as configured or as
 * CJWindow does, and can destroy a chosen window afterwards. CWindowTestTree resets the global
 * state, builds the root and sends events through ApplySystemEvent. Press, Release, Type and Wheel
 * then call the root directly, while the Feed methods leave the input for RunRootUpdate. Clock,
 * editor flag and toolkit state belong to the whole process, so only one tree may live at a time.
 */
#include "tests/support/ui/window_test_tree.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/input/apply_system_event.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/files/crc32.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/graphics/fonts/font_bitmap.h"
#include "engine/graphics/fonts/glyph_preparation.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {
constexpr int32_t SCAN_LEFT_ALT = 56;
constexpr int32_t SCAN_RIGHT_ALT = 312;

// The clock and the editor hook are plain functions without an object, so what they answer lives
// at file scope; the constructor sets both afresh for each tree.
int64_t s_ManualNanoseconds = 0;
bool s_LevelEditorOpen = false;

int64_t ManualClock()
{
    return s_ManualNanoseconds;
}

bool LevelEditorOpen()
{
    return s_LevelEditorOpen;
}

std::string PointText(CPoint point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

// A bitmap font 15 pixels high cut from a strip of equal cells 8 pixels
// wide: one dialog unit is 3 pixels, and every character measures 8. The
// arrow triangles the controls draw get cells of their own, as the game's
// face renders them; a bitmap font has no face to ask.
CFont* MakeHarnessFont()
{
    constexpr uint32_t FIRST = 32;
    constexpr uint32_t LAST = 255;
    CFrame strip;
    // One cell for each code from 32 to 255: 224 cells of 8 pixels make a strip 1792 pixels wide.
    strip.Create((LAST - FIRST + 1) * 8, 15, 32);
    CFontBitmap* font = new CFontBitmap();
    font->SetFixedWidth(true);
    font->SetCodeRange(FIRST, LAST);
    font->BuildGlyphs(strip);
    // These codes lie far past LAST and so outside the strip; each gets a frame of its own, as
    // large as one of the strip's cells.
    for (uint32_t triangle : {0x25B2u, 0x25BAu, 0x25BCu, 0x25C4u})
    {
        CFrame* glyph = new CFrame();
        glyph->Create(8, 15, 32);
        PrepareGlyphForDrawing(*glyph);
        font->StoreGlyph(triangle, glyph);
    }
    return font;
}

SystemEvent MakeEvent(SystemEventKind kind)
{
    // Zeroed first, so the fields a kind of event does not use hold 0 and not leftover memory.
    SystemEvent event = {};
    event.kind = kind;
    return event;
}
} // namespace

std::string RectText(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

// Probe ------------------------------------------------------------------

CProbeWindow::CProbeWindow(CJWindow* parent, const char* name, CallLog& log, const char* text)
    : CJWindow(parent, text)
    , m_Name(name)
    , m_Log(log)
    , m_CaptureOnPress(false)
    , m_WantsAutoHotkey(false)
    , m_CancelledButtons(0)
    , m_Repeats(false)
    , m_RepeatDelay(0)
    , m_RepeatInterval(0)
{
}

// Only stores the timing; MouseDown hands it to ScheduleRepeat on each later press, whichever
// button it is.
void CProbeWindow::RepeatOnPress(int32_t firstDelayMs, int32_t intervalMs)
{
    m_Repeats = true;
    m_RepeatDelay = firstDelayMs;
    m_RepeatInterval = intervalMs;
}

void CProbeWindow::Draw(CFrameInterface& frame)
{
    Record("Draw");
    // The probe's own paint goes down first, so whatever CJWindow::Draw adds lies on top of it.
    m_Paint.Paint(*this, frame);
    CJWindow::Draw(frame);
}

CProbeWindow::~CProbeWindow()
{
    // Written while the window is being destroyed, so the log has to outlive every probe that
    // writes to it.
    Record("~");
}

void CProbeWindow::Record(const std::string& entry)
{
    m_Log.push_back(m_Name + "." + entry);
}

// Leaves the answer untouched when none is configured, so a caller that gets false must fill it in
// itself.
bool CProbeWindow::Configured(ProbeCall call, bool& answer) const
{
    auto found = m_Answers.find(call);
    if (found == m_Answers.end())
        return false;
    answer = found->second;
    return true;
}

// Comes after the call's own work and destroys the window set as victim for that call, if there is
// one. The entry is nulled before Destroy, so a victim goes only once, even if Destroy sets off
// another call of the same kind. What is returned is the parameter, so no member is read after
// Destroy, which matters when the victim is the probe itself.
bool CProbeWindow::Finish(ProbeCall call, bool baseAnswer)
{
    auto victim = m_Victims.find(call);
    if (victim != m_Victims.end() && victim->second != nullptr)
    {
        CJWindow* window = victim->second;
        victim->second = nullptr;
        window->Destroy();
    }
    return baseAnswer;
}

// A configured answer replaces the base call, which then does not run at all; without one the base
// call gives the answer. Either way Finish runs last and may destroy the victim. The macro
// declares a local and returns, so it has to be the last statement of a method, with the logging
// done before it.
#define VP_PROBE_ROUTED(call, baseCall)                                                                                \
    bool answer;                                                                                                       \
    if (!Configured(call, answer))                                                                                     \
        answer = baseCall;                                                                                             \
    return Finish(call, answer)

bool CProbeWindow::DoubleClick(int32_t button, CPoint point, bool& continueAsPress)
{
    Record("DoubleClick(" + std::to_string(button) + ")");
    VP_PROBE_ROUTED(ProbeCall::DoubleClick, CJWindow::DoubleClick(button, point, continueAsPress));
}

bool CProbeWindow::MouseDown(int32_t button, CPoint point)
{
    Record("MouseDown(" + std::to_string(button) + ")");
    // Scheduled before the answer is settled, so the repeat starts even when a configured answer
    // keeps CJWindow::MouseDown from running.
    if (m_Repeats)
        ScheduleRepeat(m_RepeatDelay, m_RepeatInterval);
    VP_PROBE_ROUTED(ProbeCall::MouseDown, CJWindow::MouseDown(button, point));
}

bool CProbeWindow::MouseRepeat(int32_t button, CPoint)
{
    Record("MouseRepeat(" + std::to_string(button) + ")");
    // The default is a plain true instead of a base call, so a probe that should answer false
    // needs that configured.
    VP_PROBE_ROUTED(ProbeCall::MouseRepeat, true);
}

bool CProbeWindow::MouseUp(int32_t button, CPoint point)
{
    Record("MouseUp(" + std::to_string(button) + ")");
    VP_PROBE_ROUTED(ProbeCall::MouseUp, CJWindow::MouseUp(button, point));
}

bool CProbeWindow::MouseMove(CPoint point, CPoint movement, const CSequence*& cursor)
{
    Record("MouseMove" + PointText(point));
    VP_PROBE_ROUTED(ProbeCall::MouseMove, CJWindow::MouseMove(point, movement, cursor));
}

bool CProbeWindow::TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    Record("TrackMouse" + PointText(point));
    // With m_CaptureOnPress set, the || stops before CJWindow::TrackMouse: the probe answers true
    // and the base is not called.
    VP_PROBE_ROUTED(ProbeCall::TrackMouse, m_CaptureOnPress || CJWindow::TrackMouse(point, movement, buttons, cursor));
}

void CProbeWindow::OnMouseUp(CPoint point, uint32_t buttons)
{
    Record("OnMouseUp" + PointText(point));
    CJWindow::OnMouseUp(point, buttons);
    // There is no answer to give here; Finish is called for its victim only and its result is
    // dropped.
    Finish(ProbeCall::OnMouseUp, false);
}

void CProbeWindow::CancelCapture(uint32_t buttons)
{
    Record("CancelCapture(" + std::to_string(buttons) + ")");
    // The bits add up over calls: cancelling 1 and later 4 leaves 5.
    m_CancelledButtons |= buttons;
    CJWindow::CancelCapture(buttons);
    Finish(ProbeCall::CancelCapture, false);
}

bool CProbeWindow::MouseWheel(int32_t steps, CPoint point)
{
    Record("MouseWheel(" + std::to_string(steps) + ")");
    VP_PROBE_ROUTED(ProbeCall::MouseWheel, CJWindow::MouseWheel(steps, point));
}

bool CProbeWindow::KeyDown(int32_t key)
{
    Record("KeyDown(" + std::to_string(key) + ")");
    VP_PROBE_ROUTED(ProbeCall::KeyDown, CJWindow::KeyDown(key));
}

bool CProbeWindow::Hotkey(int32_t key)
{
    Record("Hotkey(" + std::to_string(key) + ")");
    VP_PROBE_ROUTED(ProbeCall::Hotkey, CJWindow::Hotkey(key));
}

bool CProbeWindow::ActivateByHotkey()
{
    Record("ActivateByHotkey");
    VP_PROBE_ROUTED(ProbeCall::ActivateByHotkey, CJWindow::ActivateByHotkey());
}

void CProbeWindow::SetFocused(bool focused)
{
    Record(std::string("SetFocused(") + (focused ? "1" : "0") + ")");
    CJWindow::SetFocused(focused);
    Finish(ProbeCall::SetFocused, false);
}

void CProbeWindow::OnShowChanged(bool visible)
{
    Record(std::string("OnShowChanged(") + (visible ? "1" : "0") + ")");
    CJWindow::OnShowChanged(visible);
    Finish(ProbeCall::OnShowChanged, false);
}

void CProbeWindow::OnCommand(CJWindow* source, int32_t code)
{
    // The cast gives null for a window that is no probe and for a null source alike, and both are
    // logged as "?".
    const CProbeWindow* probe = dynamic_cast<const CProbeWindow*>(source);
    Record("OnCommand(" + (probe != nullptr ? probe->m_Name : std::string("?")) + "," + std::to_string(code) + ")");
    CJWindow::OnCommand(source, code);
    Finish(ProbeCall::OnCommand, false);
}

bool CProbeWindow::Cut(bool doIt)
{
    // The flag goes into the entry, so Cut(0) and Cut(1) stay apart in the log; Copy, Paste and
    // Delete do the same.
    Record(std::string("Cut(") + (doIt ? "1" : "0") + ")");
    VP_PROBE_ROUTED(ProbeCall::Cut, CJWindow::Cut(doIt));
}

bool CProbeWindow::Copy(bool doIt)
{
    Record(std::string("Copy(") + (doIt ? "1" : "0") + ")");
    VP_PROBE_ROUTED(ProbeCall::Copy, CJWindow::Copy(doIt));
}

bool CProbeWindow::Paste(bool doIt)
{
    Record(std::string("Paste(") + (doIt ? "1" : "0") + ")");
    VP_PROBE_ROUTED(ProbeCall::Paste, CJWindow::Paste(doIt));
}

bool CProbeWindow::Delete(bool doIt)
{
    Record(std::string("Delete(") + (doIt ? "1" : "0") + ")");
    VP_PROBE_ROUTED(ProbeCall::Delete, CJWindow::Delete(doIt));
}

#undef VP_PROBE_ROUTED

void CProbeWindow::Update(float step)
{
    Record("Update");
    CJWindow::Update(step);
    Finish(ProbeCall::Update, false);
}

bool CProbeWindow::OnHover(CPoint point)
{
    Record("OnHover" + PointText(point));
    // The same steps as the routed calls above, written out because the macro is no longer defined
    // here.
    bool answer;
    if (!Configured(ProbeCall::OnHover, answer))
        answer = CJWindow::OnHover(point);
    return Finish(ProbeCall::OnHover, answer);
}

void CProbeWindow::SavePlacement(const char* name, bool withSize)
{
    // Appending a null pointer to a string is undefined, so a null name is logged as empty; the
    // base still gets the pointer as it came.
    Record(std::string("SavePlacement(") + (name != nullptr ? name : "") + ")");
    CJWindow::SavePlacement(name, withSize);
}

bool CProbeWindow::WantsAutoHotkey() const
{
    return m_WantsAutoHotkey;
}

// Harness -----------------------------------------------------------------

class CWindowTestTree::SoundRecorder : public CMessageListener
{
public:
    explicit SoundRecorder(std::vector<std::string>& sounds)
        : m_Sounds(sounds)
    {
    }

    bool ReceiveMessage(CMessage& message) override
    {
        // Other messages are answered with false and left alone; the static_cast below relies on
        // this check for its type.
        if (message.GetTypeId() != CPlaySoundMessage::GetClassTypeId())
            return false;
        m_Sounds.push_back(static_cast<CPlaySoundMessage&>(message).m_SoundName.GetText());
        return true;
    }

private:
    std::vector<std::string>& m_Sounds;
};

CWindowTestTree::CWindowTestTree(int32_t width, int32_t height)
    : m_pFolder(std::make_unique<ScopedTempFolder>())
    , m_pFrame(std::make_unique<CFrame>())
    , m_pFont(MakeHarnessFont())
    , m_pRoot(nullptr)
    , m_LastPointer{0, 0}
{
    ResetToolkitState();
    // As the game's loading builds them: faded drawing reads the tables.
    InitPixelFormatTables(nullptr, nullptr);
    // Every tree starts at the same time, one second, so a test's timings do not depend on the
    // tests run before it.
    s_ManualNanoseconds = 1'000'000'000;
    SetNanosecondClock(&ManualClock);
    s_LevelEditorOpen = false;
    // Kept so the destructor can put back the hook that was there before this tree.
    m_pSavedEditorHook = GetEditorHooks().IsLevelEditorOpen;
    GetEditorHooks().IsLevelEditorOpen = &LevelEditorOpen;
    m_SettingsFile = m_pFolder->Path() + "Vantrell Editor.ini";
    SetEditorSettingsFileName(m_SettingsFile.c_str());
    m_pSoundRecorder = std::make_unique<SoundRecorder>(m_Sounds);

    CKeyboardState& keyboard = GetKeyboardState();
    keyboard.ClearAll(true);
    CMouseState& mouse = GetMouseState();
    mouse.SetButtonsDown(0);
    // Called for what they remove: double clicks and presses left by an earlier test are taken and
    // dropped, with ~0u covering every button bit.
    mouse.TakeDoubleClick(~0u);
    mouse.TakeButtonsPressed();
    // The same point as m_LastPointer starts with, so the first MoveMouse measures its movement
    // from where the mouse state stands.
    mouse.SetPositionFromSystem(0, 0);

    m_pFrame->Create(width, height, 16);
    // Made last, so the root is built with the manual clock, the temporary settings file and
    // cleared input already in place.
    m_pRoot = new CScreenWindow(*m_pFrame, m_pFont);
}

CWindowTestTree::~CWindowTestTree()
{
    {
        // The inner block ends the deferred destroy scope here, before the input, the hook, the
        // clock and the toolkit state are reset and the font is deleted.
        CDeferredDestroyScope scope;
        m_pRoot->Destroy();
    }
    GetKeyboardState().ClearAll(true);
    GetMouseState().SetButtonsDown(0);
    GetMouseState().TakeButtonsPressed();
    GetEditorHooks().IsLevelEditorOpen = m_pSavedEditorHook;
    SetNanosecondClock(nullptr);
    ResetToolkitState();
    // The root was given this font as a raw pointer, so it is deleted only after the root's
    // destruction.
    delete m_pFont;
}

void CWindowTestTree::SetLevelEditorOpen(bool open)
{
    s_LevelEditorOpen = open;
}

CProbeWindow* CWindowTestTree::AddProbe(CJWindow* parent, const char* name, CRect rect, const char* text)
{
    // Probes made here share the tree's log, so calls to different windows stand in it in the
    // order they came.
    CProbeWindow* probe = new CProbeWindow(parent, name, m_Log, text);
    probe->SetRect(rect);
    parent->AddChild(probe, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, CJWindow::PLACE_NO_GROWTH);
    return probe;
}

void CWindowTestTree::MoveMouse(int32_t x, int32_t y)
{
    SystemEvent event = MakeEvent(SystemEventKind::MouseMove);
    event.x = x;
    event.y = y;
    ApplySystemEvent(event);
    // Read back from the mouse state instead of using x and y, so the root hears the position the
    // event really left there.
    CPoint point = GetMouseState().GetPosition();
    // A move to the point last delivered does not reach the root, so pressing twice in one place
    // logs no second move.
    if (point.x == m_LastPointer.x && point.y == m_LastPointer.y)
        return;
    // From (10,10) to (14,7) the movement is (4,-3).
    CPoint movement = {point.x - m_LastPointer.x, point.y - m_LastPointer.y};
    m_LastPointer = point;
    CDeferredDestroyScope scope;
    const CSequence* cursor = nullptr;
    m_pRoot->MouseMove(point, movement, cursor);
}

void CWindowTestTree::Press(int32_t button, int32_t x, int32_t y)
{
    // The move goes first, so the tree hears of the new position before the press, as with a real
    // pointer.
    MoveMouse(x, y);
    SystemEvent event = MakeEvent(SystemEventKind::MouseButtonDown);
    // Buttons are numbered from 0 here but travel in events as bits: button 2 becomes 4. The
    // root's MouseDown below takes the number again.
    event.button = 1u << button;
    ApplySystemEvent(event);
    // Delivered here, as the root's pass would deliver it.
    GetMouseState().TakeButtonsPressed();
    GetToolkitState().m_FocusOutline = false;
    CDeferredDestroyScope scope;
    m_pRoot->MouseDown(button, GetMouseState().GetPosition());
}

void CWindowTestTree::Release(int32_t button, int32_t x, int32_t y)
{
    // Releasing away from the press point delivers a move first, while the button still counts as
    // down, so a drag can be ended in one call.
    MoveMouse(x, y);
    SystemEvent event = MakeEvent(SystemEventKind::MouseButtonUp);
    event.button = 1u << button;
    ApplySystemEvent(event);
    CDeferredDestroyScope scope;
    m_pRoot->MouseUp(button, GetMouseState().GetPosition());
}

// Holding scan code 56 or 312, the two Alt keys, makes Type offer its characters as hotkeys until
// ReleaseKey is called for it.
void CWindowTestTree::HoldKey(int32_t scanCode)
{
    SystemEvent event = MakeEvent(SystemEventKind::KeyDown);
    event.scanCode = scanCode;
    ApplySystemEvent(event);
    // A key without a virtual key types nothing; drop whatever it typed.
    GetKeyboardState().ClearTypedQueue(true);
}

void CWindowTestTree::ReleaseKey(int32_t scanCode)
{
    SystemEvent event = MakeEvent(SystemEventKind::KeyUp);
    event.scanCode = scanCode;
    ApplySystemEvent(event);
}

bool CWindowTestTree::Type(int32_t keyCode)
{
    SystemEvent event = MakeEvent(SystemEventKind::TypedCharacter);
    event.character = keyCode;
    ApplySystemEvent(event);
    CKeyboardState& keyboard = GetKeyboardState();
    bool consumed = false;
    CDeferredDestroyScope scope;
    // Empties the whole queue, ending at 0. With Alt held a key goes to Hotkey first, and to
    // KeyDown only if that answers false. KeyDown stands before the ||, so it runs even when an
    // earlier key was consumed; the result is true if any key was. Naming CJWindow calls that
    // class's KeyDown even if the root overrides it.
    while (int32_t key = keyboard.GetTypedChar())
    {
        bool alt = keyboard.IsKeyDown(SCAN_LEFT_ALT) || keyboard.IsKeyDown(SCAN_RIGHT_ALT);
        if (alt && m_pRoot->Hotkey(key))
            consumed = true;
        else
            consumed = m_pRoot->CJWindow::KeyDown(key) || consumed;
    }
    return consumed;
}

void CWindowTestTree::Wheel(int32_t steps)
{
    SystemEvent event = MakeEvent(SystemEventKind::MouseWheel);
    event.wheelSteps = static_cast<float>(steps);
    ApplySystemEvent(event);
    CDeferredDestroyScope scope;
    // The steps are those the mouse state gives back, not the parameter; when it gives 0 the root
    // is not called.
    if (int32_t taken = GetMouseState().TakeWheelSteps())
        m_pRoot->MouseWheel(taken, GetMouseState().GetPosition());
}

void CWindowTestTree::UpdateTree()
{
    CDeferredDestroyScope scope;
    // Naming CJWindow keeps any override in the root from running; RunRootUpdate makes the virtual
    // call instead. The step is a sixtieth of a second whatever the manual clock says.
    m_pRoot->CJWindow::Update(1.0f / 60.0f);
}

void CWindowTestTree::AdvanceClock(int64_t milliseconds)
{
    // A millisecond is 1,000,000 nanoseconds, so 250 adds 250,000,000. No window is updated here;
    // a test has to run an update afterwards for the tree to act on the new time.
    s_ManualNanoseconds += milliseconds * 1'000'000;
}

// Unlike MoveMouse this neither calls the root nor changes m_LastPointer, so a later MoveMouse
// still measures from the last point it delivered itself.
void CWindowTestTree::FeedMove(int32_t x, int32_t y)
{
    SystemEvent event = MakeEvent(SystemEventKind::MouseMove);
    event.x = x;
    event.y = y;
    ApplySystemEvent(event);
}

void CWindowTestTree::FeedButton(int32_t button, bool down)
{
    SystemEvent event = MakeEvent(down ? SystemEventKind::MouseButtonDown : SystemEventKind::MouseButtonUp);
    event.button = 1u << button;
    ApplySystemEvent(event);
}

void CWindowTestTree::FeedDoubleClick(int32_t button)
{
    SystemEvent event = MakeEvent(SystemEventKind::MouseDoubleClick);
    event.button = 1u << button;
    ApplySystemEvent(event);
}

void CWindowTestTree::FeedTyped(int32_t keyCode)
{
    SystemEvent event = MakeEvent(SystemEventKind::TypedCharacter);
    event.character = keyCode;
    ApplySystemEvent(event);
}

void CWindowTestTree::RunRootUpdate()
{
    m_pRoot->Update(1.0f / 60.0f);
}

// Press and release get a pass each, so the root updates once with the button down and once with
// it up. The rectangle is read only before the first pass: a window that moves when pressed is
// released at its old middle.
void CWindowTestTree::ClickInRootPasses(const CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    FeedMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    FeedButton(0, true);
    RunRootUpdate();
    FeedButton(0, false);
    RunRootUpdate();
}

void CWindowTestTree::DrawTree()
{
    m_pRoot->DrawAll();
}

// The checksum covers the whole TGA file, header included, so a change in how the writer lays out
// the file alters it just as a changed pixel does. An answer of 0 stands for a failed write, in
// which case no picture is kept.
uint32_t FrameTgaCrc(CFrame& frame, const std::string& name, uint32_t expected)
{
    ScopedTempFolder folder;
    std::string path = folder.Path() + "frame.tga";
    CTGAFileIO writer;
    if (!writer.Write(frame, path.c_str(), 0))
        return 0;
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    if (crc != expected)
    {
        // On a mismatch the picture is copied out before the temporary folder goes with this
        // function's end. The name may hold folders: "ui/box" becomes ui/box.tga below
        // VP_TEST_OUT_DIR, which is why the parent path is created first. A copy from an earlier
        // run is overwritten.
        std::filesystem::path kept = std::filesystem::path(VP_TEST_OUT_DIR) / (name + ".tga");
        std::filesystem::create_directories(kept.parent_path());
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
    }
    return crc;
}
