#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of a scripted run: the command's name and its words (a quoted
// text is one word, without its quotes).
struct AutopilotCommand
{
    int32_t line = 0;
    std::string name;
    std::vector<std::string> words;
};

// Reads a script, a command a line, "#" starting a comment. Every command
// and condition is checked here, so a script with a typing error fails
// before the run starts: false with the line and the reason.
bool ParseAutopilotScript(const std::string& text, std::vector<AutopilotCommand>& commands, int32_t& errorLine,
                          std::string& error);

// A number word, whole and in range; false otherwise.
bool ParseScriptNumber(const std::string& word, int32_t& value);

// The script line that reads back as the command (its words free of
// double quotes).
std::string FormatAutopilotCommand(const AutopilotCommand& command);
