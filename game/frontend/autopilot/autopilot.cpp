#include "game/frontend/autopilot/autopilot.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/app/game_base.h"
#include "engine/app/main_window.h"
#include "engine/app/program_entry.h"
#include "engine/core/files/crc32.h"
#include "engine/core/program/main_window.h"
#include "engine/core/settings/settings.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/graphics/images/screenshot.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/frames/frame_rows.h"
#include "engine/platform/display/window_events.h"
#include "engine/platform/input/input_injection.h"
#include "engine/platform/input/key_names.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/autopilot/game_state_query.h"
#include "game/frontend/tutorial/show_tutorial.h"

namespace {

const int32_t DEFAULT_WAIT_LIMIT = 3600;
const int32_t LEFT_BUTTON = 1;
const int32_t RIGHT_BUTTON = 2;
const int32_t MIDDLE_BUTTON = 4;
// The playfield's part of the screen, whose picture a CRC log follows.
const int32_t CLIP_LEFT = 11;
const int32_t CLIP_TOP = 10;
const int32_t CLIP_RIGHT = 626;
const int32_t CLIP_BOTTOM = 600;
// "Shoot" as a player presses it, and the height the follower's pointer
// keeps, inside the playfield.
const int32_t SPACE_SCAN_CODE = 57;
const int32_t FOLLOW_POINTER_Y = 300;
// A tutorial page swallows keys for its first second: Space comes once it
// has stood this many passes.
const int32_t TUTORIAL_PAGE_PASSES = 70;

int32_t Number(const std::string& word)
{
    int32_t value = 0;
    ParseScriptNumber(word, value);
    return value;
}

uint32_t ButtonOf(const std::string& word)
{
    if (word == "right")
        return RIGHT_BUTTON;
    if (word == "middle")
        return MIDDLE_BUTTON;
    return LEFT_BUTTON;
}

bool SameLetters(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; i++)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// The scan code of a key by the name bindings show; 0 for none.
int32_t ScanCodeOfName(const std::string& name)
{
    for (int32_t code = 1; code < 512; code++)
    {
        const char* keyName = GetKeyNameForScanCode(code);
        if (keyName != nullptr && SameLetters(name, keyName))
            return code;
    }
    return 0;
}

// The visible, enabled windows of the tree, front to back.
template <typename Visit>
bool AnyWindow(CJWindow* parent, const Visit& visit)
{
    for (CJWindow* child = parent != nullptr ? parent->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (visit(child) || AnyWindow(child, visit))
            return true;
    }
    return false;
}

// A window's text in UTF-8, as the script spells the texts it types and
// names: a title or caption in any letters is found by its own spelling.
std::string TextOf(const CJWindow* window)
{
    return ShownAsUtf8(window->GetText());
}

CScreenWindow* Root()
{
    CGameBase* game = GetGameObject();
    return game != nullptr ? game->GetScreenWindow() : nullptr;
}

// The visible, enabled window with the text, front first; none without.
CJWindow* FindEnabledWindow(const std::string& text)
{
    CJWindow* found = nullptr;
    AnyWindow(Root(), [&](CJWindow* window) {
        if (window->IsEnabledInTree() && text == TextOf(window))
            found = window;
        return found != nullptr;
    });
    return found;
}

// "left top right bottom" in screen pixels, for another program to point
// at the window with a real pointer: written whole under a second name,
// then renamed, so that a reader waiting for the file never reads half.
void WriteRect(const CRect& rect, const std::string& file)
{
    const std::string part = file + ".part";
    std::ofstream(part) << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom << '\n';
    std::rename(part.c_str(), file.c_str());
}

// The screen rectangles of the visible, enabled windows, each cut to the
// screen; none that the screen does not show.
std::vector<CRect> VisibleControls(const CRect& screen)
{
    std::vector<CRect> controls;
    AnyWindow(Root(), [&](CJWindow* window) {
        CRect shown;
        if (window->IsEnabledInTree() && IntersectRects(window->GetScreenRect(), screen, shown))
            controls.push_back(shown);
        return false;
    });
    return controls;
}

// The texts of the visible, enabled windows: what "click-window" finds.
std::vector<std::string> ShownCaptions()
{
    std::vector<std::string> captions;
    AnyWindow(Root(), [&](CJWindow* window) {
        if (window->IsEnabledInTree() && !window->GetText().IsEmpty())
            captions.push_back(TextOf(window));
        return false;
    });
    return captions;
}

// Whether the window's text holds the part as a person reads it: a line
// break the window put in where it wrapped stands for the blank it took, or
// for nothing inside a word too long for its line.
bool ReadsAsHolding(const std::string& shown, const std::string& part)
{
    for (size_t start = 0; start < shown.size(); start++)
    {
        size_t at = start;
        size_t matched = 0;
        while (at < shown.size() && matched < part.size())
        {
            if (shown[at] == part[matched] || (shown[at] == '\n' && part[matched] == ' '))
                matched++;
            else if (shown[at] != '\n')
                break;
            at++;
        }
        if (matched == part.size())
            return true;
    }
    return part.empty();
}

// "window focus", "minimise", "close", "move X Y", "size WIDTH HEIGHT": what
// a person does to the program's window through the window manager.
void MakeWindowEvent(const std::vector<std::string>& words)
{
    const WindowHandle window = GetMainWindow();
    if (words[0] == "focus" || words[0] == "minimise")
        PostWindowLeftAndBack(window, words[0] == "minimise");
    else if (words[0] == "close")
        PostWindowClose(window);
    else if (words[0] == "move")
        MoveWindowAsManagerDoes(window, Number(words[1]), Number(words[2]));
    else
        ResizeWindowAsManagerDoes(window, Number(words[1]), Number(words[2]));
}

// The top-level window drawn over all the others; none without.
const CJWindow* FrontTopLevelWindow()
{
    CScreenWindow* root = Root();
    for (CJWindow* child = root != nullptr ? root->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (child->IsVisible())
            return child;
    }
    return nullptr;
}

bool HasTopLevelWindow()
{
    return FrontTopLevelWindow() != nullptr;
}

// What the front window and the windows in it read, for the report of a
// text expected and not found: the script's author sees what stood there.
std::string FrontWindowTexts()
{
    const CJWindow* front = FrontTopLevelWindow();
    if (front == nullptr)
        return "no window stands in front";
    std::string texts = "the front window reads \"" + TextOf(front) + "\"";
    AnyWindow(const_cast<CJWindow*>(front), [&](CJWindow* window) {
        if (window->GetText().HasText())
            texts += ", \"" + TextOf(window) + "\"";
        return false;
    });
    return texts;
}

// The running autopilot, once this run looked for its script.
std::unique_ptr<CAutopilot> s_Autopilot;
bool s_AutopilotAsked = false;

} // namespace

CAutopilot* CAutopilot::Get()
{
    if (!s_AutopilotAsked)
    {
        s_AutopilotAsked = true;
        if (const char* script = std::getenv("VP_AUTOPILOT"))
            s_Autopilot = std::make_unique<CAutopilot>(script);
    }
    return s_Autopilot.get();
}

bool CAutopilot::IsAsked()
{
    return s_AutopilotAsked;
}

void CAutopilot::EndRun()
{
    s_Autopilot.reset();
    s_AutopilotAsked = false;
}

CAutopilot::CAutopilot(const char* scriptPath)
{
    std::ifstream in(scriptPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    int32_t line = 0;
    std::string error;
    if (!in.is_open())
        Finish(EXIT_BAD_SCRIPT, 0, std::string("cannot read the script \"") + scriptPath + "\"");
    else if (!ParseAutopilotScript(text.str(), m_Commands, line, error))
        Finish(EXIT_BAD_SCRIPT, line, error);
    else if (!IsFakeClockRunning())
        Finish(EXIT_BAD_SCRIPT, 0, "a scripted run needs VP_FAKE_CLOCK=1");
}

CAutopilot::~CAutopilot()
{
    if (m_pCrcLog != nullptr)
        std::fclose(m_pCrcLog);
    if (m_pRandomLog != nullptr)
        std::fclose(m_pRandomLog);
}

void CAutopilot::Finish(int exitCode, int32_t line, const std::string& reason)
{
    if (m_Finished)
        return;
    m_Finished = true;
    m_ExitCode = exitCode;
    if (exitCode != EXIT_DONE)
        std::fprintf(stderr, "autopilot: line %d: %s\n", line, reason.c_str());
    RequestProgramEnd(exitCode);
}

void CAutopilot::Step()
{
    if (m_Finished)
        return;
    // The pass that asked for it has drawn and presented its picture.
    if (!m_PendingScreenshot.empty() && m_Drawn)
    {
        if (!SaveScreenshot(m_PendingScreenshot.c_str()))
            std::fprintf(stderr, "autopilot: the screenshot \"%s\" was not written\n", m_PendingScreenshot.c_str());
        m_PendingScreenshot.clear();
    }
    m_Pass++;
    // A click's press and release land on one point: the follower waits.
    if (m_FollowingBall && m_ClickButton == 0)
        FollowBall();
    if (m_DismissingTutorials)
        DismissTutorialPage();
    while (m_Next < m_Commands.size() && !m_Finished)
    {
        if (m_Commands[m_Next].name == "random" && !DrawRandomInput())
        {
            m_Next++;
            continue;
        }
        if (!Run(m_Commands[m_Next]))
            return;
        m_Next++;
        m_Waited = 0;
    }
    Finish(EXIT_DONE, 0, std::string());
}

bool CAutopilot::DrawRandomInput()
{
    const AutopilotCommand random = m_Commands[m_Next];
    if (m_pRandomInput == nullptr)
    {
        const int32_t seed = Number(random.words[0]);
        m_pRandomInput = std::make_unique<CRandomInput>(static_cast<uint32_t>(seed));
        m_RandomInputsLeft = Number(random.words[1]);
        m_pRandomLog = std::fopen(random.words[2].c_str(), "wb");
        if (m_pRandomLog != nullptr)
            std::fprintf(m_pRandomLog, "# %d random inputs from the seed %d\n", m_RandomInputsLeft, seed);
    }
    if (m_RandomInputsLeft-- <= 0)
    {
        m_pRandomInput.reset();
        if (m_pRandomLog != nullptr)
            std::fclose(m_pRandomLog);
        m_pRandomLog = nullptr;
        return false;
    }
    CScreenWindow* root = Root();
    const CRect screen =
        root != nullptr ? root->GetScreenRect() : CRect{0, 0, DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    AutopilotCommand input = m_pRandomInput->Next(screen, VisibleControls(screen), ShownCaptions());
    input.line = random.line;
    // Written before it is made, so that the log of a run the input ends
    // holds it.
    if (m_pRandomLog != nullptr)
    {
        std::fprintf(m_pRandomLog, "%s\n", FormatAutopilotCommand(input).c_str());
        std::fflush(m_pRandomLog);
    }
    m_Commands.insert(m_Commands.begin() + static_cast<std::ptrdiff_t>(m_Next), input);
    return true;
}

bool CAutopilot::Evaluate(const std::vector<std::string>& words) const
{
    const std::string& kind = words[0];
    const GameStateAnswers answers = QueryGameState();
    if (kind == "state")
        return answers.state == Number(words[1]);
    if (kind == "round")
        return answers.round == Number(words[1]);
    if (kind == "round-name")
        return answers.roundName == CFileNameView(words[1].c_str());
    if (kind == "score")
        return answers.score > Number(words[2]);
    if (kind == "no-window")
        return !HasTopLevelWindow();
    if (kind == "window" || kind == "no-window-named")
        return AnyWindow(Root(), [&](CJWindow* window) { return words[1] == TextOf(window); }) ==
               (kind == "window");
    if (kind == "front-window")
    {
        const CJWindow* front = FrontTopLevelWindow();
        return front != nullptr && words[1] == TextOf(front);
    }
    if (kind == "text")
        return AnyWindow(Root(),
                         [&](CJWindow* window) { return ReadsAsHolding(TextOf(window), words[1]); });
    // A button with the caption shows its letters whole, none of it cut.
    if (kind == "whole-caption")
        return AnyWindow(Root(), [&](CJWindow* window) {
            const auto* button = dynamic_cast<const CJButton*>(window);
            return button != nullptr && words[1] == TextOf(button) &&
                   button->GetShownCaption().Compare(button->GetText()) == 0;
        });
    if (kind == "recorder")
    {
        const CDemoRecorder::State state = CDemoRecorder::Get().GetState();
        return (words[1] == "idle" && state == CDemoRecorder::STATE_IDLE) ||
               (words[1] == "recording" && state == CDemoRecorder::STATE_RECORDING) ||
               (words[1] == "playing" && state == CDemoRecorder::STATE_PLAYING);
    }
    if (kind == "file")
        return std::ifstream(words[1]).is_open();
    if (kind == "setting")
    {
        CString value;
        ReadSettingString(GetGeneralSettings().GetFileName(), words[1].c_str(), words[2].c_str(), value);
        return words[3] == value.GetText();
    }
    return false;
}

// "Alt+A": the modifiers go down first and up last.
bool CAutopilot::PressNamedKey(const std::string& name, bool down, bool up)
{
    std::vector<int32_t> codes;
    size_t at = 0;
    while (true)
    {
        const size_t plus = name.find('+', at + 1);
        const std::string part = name.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
        int32_t code = ScanCodeOfName(part);
        if (code == 0 && SameLetters(part, "Ctrl"))
            code = 29;
        if (code == 0 && SameLetters(part, "Shift"))
            code = 42;
        if (code == 0 && SameLetters(part, "Alt"))
            code = 56;
        if (code == 0)
            return false;
        codes.push_back(code);
        if (plus == std::string::npos)
            break;
        at = plus + 1;
    }
    if (down)
    {
        for (int32_t code : codes)
            InjectKey(code, true);
    }
    if (up)
    {
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            InjectKey(*code, false);
    }
    return true;
}

void CAutopilot::ReleaseClick(const AutopilotCommand& command)
{
    InjectButton(m_ClickButton, false, 1);
    if (command.name == "double-click")
    {
        InjectButton(m_ClickButton, true, 2);
        InjectButton(m_ClickButton, false, 2);
    }
    m_ClickButton = 0;
}

// A drag as a hand makes it: the press, one step of the way each pass, the
// release a pass after the last step. Pressed, moved and let go within one
// pump, the windows would see neither the press nor the way.
bool CAutopilot::Drag(const AutopilotCommand& command)
{
    const std::vector<std::string>& w = command.words;
    const int32_t steps = w.size() > 5 ? std::max(1, Number(w[5])) : 10;
    const int32_t x1 = Number(w[0]), y1 = Number(w[1]), x2 = Number(w[2]), y2 = Number(w[3]);
    const int32_t pass = m_Waited++;
    if (pass == 0)
    {
        m_ClickButton = w.size() > 4 ? ButtonOf(w[4]) : LEFT_BUTTON;
        InjectPointerMove(x1, y1);
        InjectButton(m_ClickButton, true, 1);
    }
    else if (pass <= steps)
        InjectPointerMove(x1 + (x2 - x1) * pass / steps, y1 + (y2 - y1) * pass / steps);
    else if (pass == steps + 1)
    {
        InjectButton(m_ClickButton, false, 1);
        m_ClickButton = 0;
    }
    return pass > steps + 1;
}

bool CAutopilot::Run(const AutopilotCommand& command)
{
    const std::vector<std::string>& w = command.words;
    const std::string& name = command.name;
    if (name == "wait")
        return m_Waited++ >= Number(w[0]);
    if (name == "wait-until")
    {
        if (Evaluate(w))
            return true;
        const int32_t limit = w.size() > (w[0] == "no-window" ? 1u
                                          : w[0] == "score"   ? 3u
                                          : w[0] == "setting" ? 4u
                                                              : 2u)
                                  ? Number(w.back())
                                  : DEFAULT_WAIT_LIMIT;
        if (m_Waited++ >= limit)
            Finish(EXIT_CHECK_FAILED, command.line, "the wait ran out");
        // Another process makes the file: each pass waits a display frame's
        // real time, so that the program leaves that process the processor
        // and, on the fake clock, which presents unpaced, does not run the
        // game far past the picture the process is reading off the screen.
        if (w[0] == "file")
            std::this_thread::sleep_for(std::chrono::milliseconds(FRAME_MILLISECONDS));
        return false;
    }
    if (name == "expect")
    {
        if (!Evaluate(w))
            Finish(EXIT_CHECK_FAILED, command.line,
                   "the expectation does not hold" + (w[0] == "text" ? "; " + FrontWindowTexts() : std::string()));
        return true;
    }
    if (name == "screenshot")
        return AskScreenshot(command);
    // Input commands act once, then give the pump a pass to deliver it. A
    // click holds its button down over one pass, as a hand does.
    if (name == "drag")
        return Drag(command);
    if (m_Waited == 1 && m_ClickButton != 0)
    {
        ReleaseClick(command);
        return false;
    }
    if (m_Waited++ > 0)
        return true;
    if (name == "key" || name == "hold" || name == "release")
    {
        const int32_t times = name == "key" && w.size() > 1 ? Number(w[1]) : 1;
        for (int32_t i = 0; i < times; i++)
        {
            if (!PressNamedKey(w[0], name != "release", name != "hold"))
            {
                Finish(EXIT_BAD_SCRIPT, command.line, "no key is named \"" + w[0] + "\"");
                return true;
            }
        }
    }
    else if (name == "type")
        InjectText(w[0].c_str());
    else if (name == "move")
        InjectPointerMove(Number(w[0]), Number(w[1]));
    else if (name == "click" || name == "double-click")
    {
        m_ClickButton = name == "click" && w.size() > 2 ? ButtonOf(w[2]) : LEFT_BUTTON;
        InjectPointerMove(Number(w[0]), Number(w[1]));
        InjectButton(m_ClickButton, true, 1);
    }
    else if (name == "wheel")
        InjectWheel(static_cast<float>(Number(w[0])));
    else if (name == "click-window" || name == "window-rect")
    {
        CJWindow* found = FindEnabledWindow(w[0]);
        if (found == nullptr)
        {
            Finish(EXIT_CHECK_FAILED, command.line, "no visible, enabled window \"" + w[0] + "\"");
            return true;
        }
        const CRect& rect = found->GetScreenRect();
        if (name == "window-rect")
            WriteRect(rect, w[1]);
        else
        {
            InjectPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            m_ClickButton = LEFT_BUTTON;
            InjectButton(m_ClickButton, true, 1);
        }
    }
    else if (name == "crc-log")
    {
        if (m_pCrcLog != nullptr)
            std::fclose(m_pCrcLog);
        m_pCrcLog = w[0] == "off" ? nullptr : std::fopen(w[0].c_str(), "wb");
    }
    else if (name == "follow-ball")
    {
        m_FollowingBall = w[0] == "on";
        if (!m_FollowingBall)
            ReleaseShoot();
    }
    else if (name == "quit")
        PostWindowClose(GetMainWindow());
    else if (name == "window")
        MakeWindowEvent(w);
    else if (name == "tutorials")
        m_DismissingTutorials = true;
    return false;
}

// Several passes may run before the next draw (after a wait of the game's
// own, a completion picture's): the commands after the shot, the script's
// end among them, wait until that draw has been taken.
bool CAutopilot::AskScreenshot(const AutopilotCommand& command)
{
    if (m_Waited++ == 0)
    {
        m_PendingScreenshot = command.words[0];
        m_Drawn = false;
        return false;
    }
    if (m_PendingScreenshot.empty())
        return true;
    if (m_Waited > DEFAULT_WAIT_LIMIT)
        Finish(EXIT_CHECK_FAILED, command.line, "no picture was drawn for the screenshot \"" + command.words[0] + "\"");
    return false;
}

void CAutopilot::FollowBall()
{
    ReleaseShoot();
    const CPlayfield* playfield = QueryPlayfield();
    if (playfield == nullptr)
        return;
    const CBallFollower::Aim aim = m_Follower.Next(*playfield);
    if (aim.follows)
        InjectPointerMove(aim.pointerX, FOLLOW_POINTER_Y);
    if (aim.shoot)
    {
        InjectKey(SPACE_SCAN_CODE, true);
        m_ShootDown = true;
    }
}

void CAutopilot::ReleaseShoot()
{
    if (!m_ShootDown)
        return;
    InjectKey(SPACE_SCAN_CODE, false);
    m_ShootDown = false;
}

void CAutopilot::DismissTutorialPage()
{
    if (!IsTutorialPageOpen())
    {
        m_TutorialPagePasses = 0;
        return;
    }
    // Counted on past the press, so the fading page gets no second one.
    if (++m_TutorialPagePasses == TUTORIAL_PAGE_PASSES)
    {
        InjectKey(SPACE_SCAN_CODE, true);
        InjectKey(SPACE_SCAN_CODE, false);
    }
}

namespace {

// The values GetPixelValue answers for the pixels from (x, y) rightwards.
// A plain frame's row is read in place: one virtual call and its checks a
// pixel were most of what a logged pass cost under the sanitizers. The
// row is read through plain pointers, and a 16-bit one (the screen's) by
// copies of a size the compiler knows: a copy of a size known only at run
// time, and the vector's iterators, are calls of their own under the
// sanitizers, which took a sixth of a whole logged game's time.
void ReadRowValues(const CFrameInterface& frame, int32_t x, int32_t y, int32_t count, std::vector<uint32_t>& values)
{
    values.resize(static_cast<size_t>(count));
    uint32_t* out = values.data();
    const int32_t px = x - frame.GetUpperLeftXOffset();
    const int32_t py = y - frame.GetUpperLeftYOffset();
    if (!IsPlainFrameWithPixels(frame) || px < 0 || py < 0 || py >= frame.GetHeight() || px + count > frame.GetWidth())
    {
        for (int32_t i = 0; i < count; i++)
            out[i] = frame.GetPixelValue(x + i, y);
        return;
    }
    const size_t bytesPerPixel = static_cast<size_t>(frame.GetBytesPerPixel());
    const uint8_t* at = PlainFrameRow(frame, py) + static_cast<size_t>(px) * bytesPerPixel;
    const auto readRow = [&](auto pixelBytes) {
        for (int32_t i = 0; i < count; i++, at += pixelBytes)
        {
            uint32_t value = 0;
            std::memcpy(&value, at, pixelBytes);
            out[i] = value;
        }
    };
    if (bytesPerPixel == sizeof(uint16_t))
        readRow(std::integral_constant<size_t, sizeof(uint16_t)>());
    else
        readRow(bytesPerPixel);
}

} // namespace

void CAutopilot::AfterDraw(const CFrameInterface& frame)
{
    if (m_pCrcLog != nullptr)
    {
        // Each pixel's value as four bytes, summed a row at a time.
        uint32_t crc = Crc32Init();
        std::vector<uint32_t> row;
        const int32_t right = std::min(CLIP_RIGHT, frame.GetWidth());
        for (int32_t y = CLIP_TOP; y < CLIP_BOTTOM && y < frame.GetHeight() && right > CLIP_LEFT; y++)
        {
            ReadRowValues(frame, CLIP_LEFT, y, right - CLIP_LEFT, row);
            crc = Crc32Update(crc, row.data(), row.size() * sizeof(uint32_t));
        }
        std::fprintf(m_pCrcLog, "%d %d %08x\n", m_Pass, static_cast<int>(CDemoRecorder::Get().GetState()),
                     Crc32Final(crc));
        // On the disk as the pass ends: a watcher (the soak's replay)
        // counts the lines to tell a program that goes on from a hung one.
        std::fflush(m_pCrcLog);
    }
    m_Drawn = true;
}
