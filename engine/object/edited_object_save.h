#pragma once

#include "engine/platform/files/save_result.h"

class CObject;

// Saves an object the person changed in the editor (a picture's options, a
// sequence's properties, a style sheet, a round set's list of rounds). When
// it cannot be saved, a box over the editor names the file and the system's
// reason; the changes stay on the object, and its next save writes them.
SaveResult SaveEditedObject(CObject* object);
