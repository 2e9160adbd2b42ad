#pragma once

#include "engine/core/files/file_name.h"
#include "engine/file_layer_only/system_call_bytes.h"

// A name's bytes as the system spells them, for a test's expectations and
// the message of a failing one: what the file layer writes and reads.
inline const char* BytesOf(CSystemBytes bytes)
{
    return CSystemCallBytes::Of(bytes);
}

inline const char* BytesOf(CFileNameView name)
{
    return BytesOf(name.SystemBytes());
}
