#pragma once

#include "engine/platform/files/system_bytes.h"

// The bytes of a name, for the file layer's own C calls and parsing and for
// a stored format that writes a name as it is spelt. This folder is on the
// include path of the file layer's and the stored formats' libraries only
// (the engine's core and objects, the player records): a control, a window
// or a game rule that reaches for a name's bytes to make a text does not
// build, and shows the name through TextOfFileName instead.
class CSystemCallBytes
{
public:
    static const char* Of(CSystemBytes bytes) { return bytes.m_pBytes; }
};
