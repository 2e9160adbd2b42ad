#include "game/frontend/autopilot/random_input.h"

#include <algorithm>
#include <string>

namespace {

enum class InputKind
{
    ClickControl,
    DoubleClickControl,
    HoldControl,
    DragControl,
    ClickAnywhere,
    RightClick,
    Move,
    Wheel,
    Key,
    ProgramKey,
    Text,
    Pause,
    WindowEvent,
    OpenWindow
};

struct Weighted
{
    InputKind kind;
    uint32_t weight;
};

// Mostly the controls on screen, as a person aims at what is shown; keys
// second; pauses long enough that a game in play gets somewhere.
const Weighted kInputs[] = {
    {InputKind::ClickControl, 28}, {InputKind::DoubleClickControl, 8},
    {InputKind::HoldControl, 5},   {InputKind::DragControl, 6},
    {InputKind::ClickAnywhere, 6}, {InputKind::RightClick, 4},
    {InputKind::Move, 8},          {InputKind::Wheel, 2},
    {InputKind::Key, 22},          {InputKind::ProgramKey, 5},
    {InputKind::Text, 4},          {InputKind::Pause, 4},
    {InputKind::WindowEvent, 2},   {InputKind::OpenWindow, 4},
};

struct WeightedKey
{
    const char* name;
    uint32_t weight;
};

// Leaving and confirming most of all, then every key a window or the game
// answers: the function keys, the editor's shortcuts, the menus' letters.
const WeightedKey kKeys[] = {
    {"Esc", 8},       {"Enter", 8},  {"Space", 4},     {"Tab", 2},    {"Shift+Tab", 1}, {"Up", 2},     {"Down", 2},
    {"Left", 2},      {"Right", 2},  {"Backspace", 1}, {"Delete", 1}, {"Home", 1},      {"End", 1},    {"Page Up", 1},
    {"Page Down", 1}, {"F1", 1},     {"F2", 1},        {"F3", 1},     {"F4", 1},        {"F5", 1},     {"F6", 1},
    {"F7", 1},        {"F8", 1},     {"F9", 1},        {"F10", 1},    {"F11", 1},       {"F12", 1},    {"Alt+Enter", 1},
    {"Ctrl+Z", 1},    {"Ctrl+Y", 1}, {"Ctrl+X", 1},    {"Ctrl+C", 1}, {"Ctrl+V", 1},    {"Ctrl+A", 1}, {"Alt+F", 1},
    {"Alt+E", 1},     {"Alt+S", 1},  {"Alt+O", 1},     {"Alt+C", 1},  {"Alt+N", 1},     {"Y", 1},      {"N", 1},
};

struct ProgramKey
{
    const char* command;
    const char* key;
};

// The keys the game controller and the editor hear past the menus,
// browsers and dialogs open over them, which therefore take them in any
// state: record and play a demo, show the last commercial ("type": the
// characters), the controls window and the round's picture, and the
// editor's letters (its browsers, its selections, the round's and the
// set's properties).
const ProgramKey kProgramKeys[] = {
    {"type", "!"}, {"type", "@"}, {"type", "#"}, {"key", "F1"}, {"key", "F9"}, {"key", "A"}, {"key", "B"}, {"key", "E"},
    {"key", "I"},  {"key", "L"},  {"key", "M"},  {"key", "N"},  {"key", "R"},  {"key", "S"}, {"key", "T"}, {"key", "W"},
};

// The buttons, by caption, that open the front end's windows: the main
// menu's dialogs and the options', and the way from a game to its
// end-of-game statistics (the pause menu's "Abort Game", the question's
// "End Game"). A person meets them all; random clicks among everything on
// the screen reached them too seldom.
const char* const kWindowOpeners[] = {"Play Game",       "High Scores",     "Options",
                                      "Configure Sound", "Configure Video", "Configure Controls",
                                      "Credits",         "Abort Game",      "End Game"};

// The game's own keys, typed over the window a button just opened: none
// may act behind it.
const ProgramKey kGameKeys[] = {
    {"type", "!"}, {"type", "@"}, {"type", "#"}, {"type", "~"}, {"key", "F1"},
    {"key", "F5"}, {"key", "F6"}, {"key", "F7"}, {"key", "F9"},
};
constexpr int32_t kMostKeysOverOpenedWindow = 3;

struct WeightedWindowEvent
{
    const char* name;
    uint32_t weight;
};

// What a person does to the window: leaves it and comes back most, the
// close box (which ends the run) least.
const WeightedWindowEvent kWindowEvents[] = {
    {"focus", 5}, {"minimise", 4}, {"move", 3}, {"size", 2}, {"close", 1},
};

// What a person types into a name field (no double quote: a script's
// texts are quoted).
const char kTypedCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_'";

template <typename Item, size_t Count>
const Item& DrawWeighted(CRandom& random, const Item (&items)[Count])
{
    uint32_t total = 0;
    for (const Item& item : items)
        total += item.weight;
    uint32_t at = random.Below(total);
    for (const Item& item : items)
    {
        if (at < item.weight)
            return item;
        at -= item.weight;
    }
    return items[Count - 1];
}

AutopilotCommand Command(const char* name, std::vector<std::string> words)
{
    AutopilotCommand command;
    command.name = name;
    command.words = std::move(words);
    return command;
}

std::vector<std::string> Numbers(std::initializer_list<int32_t> values)
{
    std::vector<std::string> words;
    for (int32_t value : values)
        words.push_back(std::to_string(value));
    return words;
}

} // namespace

CRandomInput::CRandomInput(uint32_t seed)
{
    m_Random.SeedFromTick(seed);
}

void CRandomInput::PointIn(const CRect& rect, int32_t& x, int32_t& y)
{
    x = rect.left + static_cast<int32_t>(m_Random.Below(static_cast<uint32_t>(rect.right - rect.left)));
    y = rect.top + static_cast<int32_t>(m_Random.Below(static_cast<uint32_t>(rect.bottom - rect.top)));
}

const CRect& CRandomInput::Target(const CRect& screen, const std::vector<CRect>& controls)
{
    if (controls.empty())
        return screen;
    return controls[m_Random.Below(static_cast<uint32_t>(controls.size()))];
}

bool CRandomInput::PickWindowOpener(const std::vector<std::string>& captions, std::string& caption)
{
    std::vector<const char*> shown;
    for (const char* opener : kWindowOpeners)
    {
        if (std::find(captions.begin(), captions.end(), opener) != captions.end())
            shown.push_back(opener);
    }
    if (shown.empty())
        return false;
    caption = shown[m_Random.Below(static_cast<uint32_t>(shown.size()))];
    return true;
}

AutopilotCommand CRandomInput::Next(const CRect& screen, const std::vector<CRect>& controls,
                                    const std::vector<std::string>& captions)
{
    if (m_KeysOverOpenedWindow > 0)
    {
        m_KeysOverOpenedWindow--;
        const ProgramKey& key = kGameKeys[m_Random.Below(sizeof(kGameKeys) / sizeof(kGameKeys[0]))];
        return Command(key.command, {key.key});
    }
    InputKind kind = DrawWeighted(m_Random, kInputs).kind;
    std::string opener;
    while (kind == InputKind::OpenWindow && !PickWindowOpener(captions, opener))
        kind = DrawWeighted(m_Random, kInputs).kind;
    int32_t x = 0, y = 0;
    switch (kind)
    {
    case InputKind::OpenWindow:
        m_KeysOverOpenedWindow = m_Random.Between(1, kMostKeysOverOpenedWindow);
        return Command("click-window", {opener});
    case InputKind::ClickControl:
        PointIn(Target(screen, controls), x, y);
        return Command("click", Numbers({x, y}));
    case InputKind::DoubleClickControl:
        PointIn(Target(screen, controls), x, y);
        return Command("double-click", Numbers({x, y}));
    case InputKind::HoldControl:
    {
        // Pressed, held still for up to a second and a half, let go.
        PointIn(Target(screen, controls), x, y);
        std::vector<std::string> words = Numbers({x, y, x, y});
        words.push_back("left");
        words.push_back(std::to_string(m_Random.Between(2, 90)));
        return Command("drag", words);
    }
    case InputKind::DragControl:
    {
        PointIn(Target(screen, controls), x, y);
        int32_t toX = 0, toY = 0;
        PointIn(m_Random.Below(2) == 0 ? Target(screen, controls) : screen, toX, toY);
        std::vector<std::string> words = Numbers({x, y, toX, toY});
        words.push_back(m_Random.Below(6) == 0 ? "right" : "left");
        words.push_back(std::to_string(m_Random.Between(1, 40)));
        return Command("drag", words);
    }
    case InputKind::ClickAnywhere:
        PointIn(screen, x, y);
        return Command("click", Numbers({x, y}));
    case InputKind::RightClick:
    {
        PointIn(m_Random.Below(2) == 0 ? Target(screen, controls) : screen, x, y);
        std::vector<std::string> words = Numbers({x, y});
        words.push_back(m_Random.Below(4) == 0 ? "middle" : "right");
        return Command("click", words);
    }
    case InputKind::Move:
        PointIn(screen, x, y);
        return Command("move", Numbers({x, y}));
    case InputKind::Wheel:
        return Command("wheel", Numbers({m_Random.Between(-3, 3)}));
    case InputKind::Key:
        return Command("key", {DrawWeighted(m_Random, kKeys).name});
    case InputKind::ProgramKey:
    {
        const ProgramKey& key = kProgramKeys[m_Random.Below(sizeof(kProgramKeys) / sizeof(kProgramKeys[0]))];
        return Command(key.command, {key.key});
    }
    case InputKind::WindowEvent:
    {
        const std::string name = DrawWeighted(m_Random, kWindowEvents).name;
        if (name == "move")
            return Command("window", {name, std::to_string(m_Random.Between(-200, 1200)),
                                      std::to_string(m_Random.Between(-200, 900))});
        if (name == "size")
            return Command("window", {name, std::to_string(m_Random.Between(200, 1920)),
                                      std::to_string(m_Random.Between(150, 1200))});
        return Command("window", {name});
    }
    case InputKind::Text:
    {
        std::string text;
        for (int32_t length = m_Random.Between(1, 12); length > 0; length--)
            text += kTypedCharacters[m_Random.Below(sizeof(kTypedCharacters) - 1)];
        return Command("type", {text});
    }
    case InputKind::Pause:
        // Mostly a moment; now and then long enough for a ball to fly.
        return Command("wait", Numbers({m_Random.Below(5) == 0 ? m_Random.Between(60, 600) : m_Random.Between(1, 30)}));
    }
    return Command("wait", Numbers({1}));
}
