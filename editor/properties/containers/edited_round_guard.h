#pragma once

class CObject;

// The round the level editor shows must outlive every edit made in the
// property window: deleting or replacing it would leave the editor drawing
// freed bricks.
//
// Plays the refusal sound when the object is that round while the editor is
// open; true then, and the caller leaves the object alone.
bool RefuseToLoseEditedRound(const CObject* object);
