// Compiled against the objects' include root by a test that expects the
// compile to succeed: the stored formats read a name's bytes, which the
// window toolkit's root refuses (file_name_uses.cpp).
#include "engine/core/files/file_name.h"
#include "engine/file_layer_only/system_call_bytes.h"

const char* StoredNameBytes(CFileNameView name)
{
    return CSystemCallBytes::Of(name.SystemBytes());
}
