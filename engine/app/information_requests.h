#pragma once

// "--help" (or "-h", "-?") and "--version" on the command line: the answer
// goes to the standard output and the program ends there, before any
// window, sound or file of the game's is touched, so a person or a
// packager's script may ask anywhere, even without a display. True when one was asked and answered.
bool AnswerInformationRequest(int argc, const char* const* argv);
