#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

class CBrickBase;
class CFileNameDialog;
class CGameSessionDriver;
class CJWindow;
class CListBrowser;
class CObject;
class CPropertyWindow;
class VirtualArray;

// The real program, started in the test's process with the script's text
// and passed on to its main menu, with the level editor opened over round 1 of the standard set
// as the menu's "Level Editor" does; the editor's first tutorial page is
// dismissed so that clicks reach the round.
void StartEditorAtRoundOne(CGameSessionDriver& session, const std::string& script);
// The real program started in the test's process with the script's text
// and passed on to its main menu.
void StartAtTheMainMenu(CGameSessionDriver& session, const std::string& script);
// The main menu's screens go and a game starts on round 1 of the current
// set on Normal, as the menus' way to a game ends.
void StartRoundOneFromTheMenu(CGameSessionDriver& session);
void OpenEditorOnCurrentSet(CGameSessionDriver& session);
void RunPasses(CGameSessionDriver& session, int32_t count);
// A key pressed and let go (with the modifier held around it until the
// pass that reads the key is over, unless 0), then the passes the windows
// need to act on it.
void Tap(CGameSessionDriver& session, int32_t modifier, int32_t key);
// A press and a release of the button at the window point, a pass each.
void ClickAt(CGameSessionDriver& session, CPoint point, uint32_t button);
// The button pressed at one window point, the pointer moved to the other
// and the button let go there, a pass each: a band, a drag of the bricks
// pressed, or bricks painted, as the button means on the field.
void DragAt(CGameSessionDriver& session, CPoint from, CPoint to, uint32_t button);
// The pixels the program last drew in the rectangle of the screen, row by
// row.
std::vector<uint32_t> DrawnPixels(CGameSessionDriver& session, const CRect& rect);
// A double click at the window point as the autopilot makes it: the first
// press in a pass, its release and the second click in the next, then the
// pass the windows need to act on it.
void DoubleClickAt(CGameSessionDriver& session, CPoint point, uint32_t button);
// The palette's menu of that title pressed with the mouse: the popup it
// opened, null when none did.
CJWindow* ClickPaletteMenu(CGameSessionDriver& session, const std::string& title);
// The row of that menu clicked; false when the menu or the row is missing.
bool ClickPaletteMenuRow(CGameSessionDriver& session, const std::string& title, const std::string& row);
// The background taken in the palette's own list, a click on its arrow and
// one on its row, as a person takes it; the round has it.
void TakeBackgroundInThePalette(CGameSessionDriver& session, const char* background);
// Types the text over the unsigned number the open property window shows
// for the object's property, as a person does: the editor brought into
// view, its box clicked, its text selected and typed over. False when no
// window shows that editor.
bool TypeIntoNumberEditor(CGameSessionDriver& session, CObject* object, const char* property, const char* text);
// "L" opens the List Browser, and its list chooser takes the list at that
// index of the list registry: the browser, or null.
CListBrowser* ListBrowserOn(CGameSessionDriver& session, int32_t listIndex);
// The item's window, opened as a person does: the list browser ('L') on
// the list, the item chosen, Enter. Null when no window opened.
CPropertyWindow* OpenFromListBrowser(CGameSessionDriver& session, VirtualArray* list, const char* name);
// The list browser ('L') on the list, its "New" clicked: the new-file
// dialog in front, or null.
CFileNameDialog* NewFromListBrowser(CGameSessionDriver& session, VirtualArray* list);
// How often the refusal sound "Player Error.wav" was asked for so far.
uint32_t PlayerErrorSounds();
// The x of the edited round's first brick as the round's file holds it;
// NaN when the file does not read as a round.
float SavedFirstBrickX(CFileNameView path);
// A brick of the playfield's round that picking finds at a point of its
// sprite (the point given back), right of x 400, away from where the
// property window opens; null when none is.
CBrickBase* PickableBrick(CPoint& point);
