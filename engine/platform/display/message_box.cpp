#include "engine/platform/display/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/display/box_text_wrapping.h"
#include "engine/platform/display/display_presence.h"
#include "engine/platform/files/text_encoding.h"
#include "engine/platform/system/end_request_signals.h"

static MessageBoxSink s_Sink = nullptr;
static TryAgainAnswerer s_Answerer = nullptr;
static SystemBoxStandIn s_StandIn = nullptr;
// Broken at this many characters, the system's box of any font fits a
// screen of 640 pixels.
constexpr size_t kSystemBoxColumns = 72;

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink previous = s_Sink;
    s_Sink = sink;
    return previous;
}

SystemBoxStandIn SetSystemBoxStandIn(SystemBoxStandIn standIn)
{
    SystemBoxStandIn previous = s_StandIn;
    s_StandIn = standIn;
    return previous;
}

// The stand-in is handed the box as the system would show it, and answers
// with the index of the button pressed, which the system's box answers
// with the button's id.
static int ShowStandInBox(const std::string& caption, const std::string& text,
                          const std::vector<SDL_MessageBoxButtonData>& buttons)
{
    std::vector<const char*> captions;
    for (const SDL_MessageBoxButtonData& button : buttons)
        captions.push_back(button.text);
    const int pressed = s_StandIn(caption.c_str(), text.c_str(), captions.data(), static_cast<int>(captions.size()));
    return pressed >= 0 && pressed < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(pressed)].buttonid
                                                                       : -1;
}

static bool AreMessageBoxesSwitchedOff()
{
    const char* value = std::getenv("VP_NO_MESSAGE_BOXES");
    return value && value[0] && std::strcmp(value, "0") != 0;
}

static std::string WithoutCarriageReturns(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
    {
        if (c != '\r')
            result += c;
    }
    return result;
}

// The system's box runs in a process the toolkit forks for it, which
// would outlive the program killed under it and, holding the program's
// handlers, take no notice of SIGTERM. Forked while a box is being shown,
// it dies with the program, ends on SIGTERM and SIGHUP as any process
// does, and lets itself be ended when the system asks the program to end.
static pid_t s_BoxOwner = 0;

static void PrepareBoxProcess()
{
    if (s_BoxOwner == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    if (getppid() != s_BoxOwner || !SetStandingBoxProcess(getpid()))
        _exit(0);
}

// The box as wide as its longest line would run past the edge of the screen:
// its lines are broken to fit.
static int ShowSystemBox(WindowHandle owner, const std::string& caption, const std::string& text,
                         const std::vector<SDL_MessageBoxButtonData>& buttons)
{
    const std::string wrapped = WrapToColumns(text, kSystemBoxColumns);
    if (s_StandIn != nullptr)
        return ShowStandInBox(caption, wrapped, buttons);
    static std::once_flag s_PreparingForks;
    std::call_once(s_PreparingForks, [] { pthread_atfork(nullptr, nullptr, PrepareBoxProcess); });
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = owner;
    box.title = caption.c_str();
    box.message = wrapped.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    s_BoxOwner = getpid();
    // Works before SDL is initialised; a failure leaves the stderr copy.
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        pressed = -1;
    s_BoxOwner = 0;
    SetStandingBoxProcess(0);
    return pressed;
}

static void WriteToStderr(const std::string& caption8, const std::string& text8)
{
    std::fprintf(stderr, "%s\n%s\n", caption8.c_str(), text8.c_str());
    std::fflush(stderr);
}

// Whether someone at the screen can answer a box.
static bool MayShowBoxes()
{
    return !IsEndRequestedBySystem() && (s_StandIn != nullptr || (!AreMessageBoxesSwitchedOff() && HasDisplay()));
}

void ShowPlatformMessageBox(WindowHandle owner, const char* caption, const char* text)
{
    const char* safeCaption = caption ? caption : "";
    const char* safeText = text ? text : "";
    const std::string caption8 = safeCaption;
    const std::string text8 = WithoutCarriageReturns(safeText);
    WriteToStderr(caption8, text8);
    if (s_Sink)
    {
        s_Sink(safeCaption, safeText);
        return;
    }
    if (MayShowBoxes())
        ShowSystemBox(owner, caption8, text8, {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"}});
}

TryAgainAnswerer SetTryAgainAnswerer(TryAgainAnswerer answerer)
{
    TryAgainAnswerer previous = s_Answerer;
    s_Answerer = answerer;
    return previous;
}

bool AskPlatformTryAgain(WindowHandle owner, const char* caption, const char* text, const char* tryAgain,
                         const char* giveUp)
{
    const std::string caption8 = caption;
    const std::string text8 = WithoutCarriageReturns(text);
    WriteToStderr(caption8, text8);
    if (s_Sink)
    {
        s_Sink(caption, text);
        return s_Answerer != nullptr && s_Answerer(caption, text);
    }
    if (!MayShowBoxes())
        return false;
    constexpr int kTryAgain = 1;
    return ShowSystemBox(owner, caption8, text8,
                         {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, giveUp},
                          {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kTryAgain, tryAgain}}) == kTryAgain;
}
