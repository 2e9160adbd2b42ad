#pragma once

#include <functional>

class CHeldMenuSession;

// The keys the check types, each pressed and let go at once; the typer
// returns once the program has read the key.
enum class ThumbnailKey
{
    F6,
    F9
};
using ThumbnailKeyTyper = std::function<void(ThumbnailKey key)>;

// A guest's game on round 1 of the standard set: F9 pictures the round in
// play; F6 opens the level editor, whose palette stands over the capture
// rectangle, and F9 there stores a picture that shows the round where the
// palette stands, as the one taken in play does, and not the palette; nor
// the marks the editor draws over a selected brick.
void CheckF9InTheEditorPicturesTheRoundWithoutThePalette(CHeldMenuSession& session, const ThumbnailKeyTyper& type);
