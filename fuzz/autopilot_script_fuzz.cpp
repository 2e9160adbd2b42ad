// Scripts for scripted runs are written by hand and passed around with
// test reports: reading any bytes as a script answers a list of commands or
// names a bad line, and a script it accepts holds only commands whose words
// were all checked.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "game/frontend/autopilot/autopilot_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<AutopilotCommand> commands;
    int32_t line = 0;
    std::string error;
    if (ParseAutopilotScript(text, commands, line, error))
    {
        int32_t previous = 0;
        for (const AutopilotCommand& command : commands)
        {
            FuzzCheck(command.line > previous, "commands out of line order");
            FuzzCheck(!command.name.empty() && command.name[0] != '#', "an empty or comment command");
            previous = command.line;
        }
    }
    else
    {
        FuzzCheck(line >= 1 && !error.empty(), "a refused script without its line");
    }
    return 0;
}
