#pragma once

#include <cstdint>
#include <string>

class CGameSessionDriver;
class CJButton;
class CJDropDown;
class CJWindow;
class CObject;
class CPropertyWindow;

// Steps a person takes in the property window over the level editor.

// The window dragged by its caption until its top lies at y, as a person
// moves it off what they want to see.
void MoveWindowBelow(CGameSessionDriver& session, CJWindow* window, int32_t y);

// The tab of the open window's page of that name, clicked.
void ClickPageTab(CGameSessionDriver& session, const char* name);

// The box a refusal of the window opened over the level editor, titled as
// the window's boxes are, read and closed with Enter as a person closes it
// once read: its message as its label shows it (line breaks where it
// wrapped); empty when no box is open.
std::string CloseRefusalWithEnter(CGameSessionDriver& session);

// The button of the window's row that opens the owned object (a brick's
// plug-in), its row scrolled into view and drawn; null when no row of the
// window holds the object.
CJButton* ShownObjectButton(CGameSessionDriver& session, CPropertyWindow& window, const CObject* object);

// The "Background Type" list of the open property window (a round's);
// null when none shows one.
CJDropDown* RoundWindowsBackgroundList();
// The background taken in that list, a click on its arrow and one on the
// row, as a person takes it: the list shows the names in their folders.
void TakeBackgroundInTheRoundsWindow(CGameSessionDriver& session, const char* background);
