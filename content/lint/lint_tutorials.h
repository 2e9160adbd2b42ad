#pragma once

class CLintFatalCatcher;
class CLintReport;

// Every tutorial page but the placeholder shows a picture and a text: a
// page without either opens an empty window in front of the game. (A
// picture name that "Sequences" lacks is already a reading failure.)
void LintTutorialPages(CLintFatalCatcher& catcher, CLintReport& report);
