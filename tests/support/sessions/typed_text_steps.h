#pragma once

#include <string>
#include <vector>

#include "engine/core/strings/ref_string.h"

class CGameSessionDriver;
class CJEditBox;
class CJListBox;
class CJWindow;

// Steps of a session that types or pastes texts into the program's boxes
// and reads them back from its lists, whatever their characters.

// The text's UTF-16 units, as the program holds a wide text.
std::u16string Units(const CString& text);
// How a failure message shows a text.
std::string Shown(const std::u16string& text);
std::string Shown(const CString& text);
// The window clicked in its middle, then the passes the windows need to
// act on it; a failure when there is no window.
void ClickOn(CGameSessionDriver& session, const CJWindow* window);
// The box clicked, its text selected with Ctrl+A, and the text typed over
// it (each character as the text an input method sends for it, eight
// between two passes: the program keeps nine) or pasted from the clipboard
// with Ctrl+V.
void TypeOrPaste(CGameSessionDriver& session, CJEditBox* box, const std::u16string& text, bool typed);
// The first column of every row the list holds to show.
std::vector<std::u16string> FirstColumns(CJListBox& list);
// The list's row whose first column reads the name, clicked where the list
// shows it; a failure when no row does.
void ClickRowNamed(CGameSessionDriver& session, CJListBox& list, const std::u16string& name);
