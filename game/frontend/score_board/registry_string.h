#pragma once

// Writes a string value under a key of the machine's registry, else of the
// user's; answers whether it was stored. This platform has no registry: the
// machine's keys live in the game's settings file (this installation's
// store) and the user's in "registry.ini" in the per-user config folder,
// each key a section named by its root and path ("HKEY_LOCAL_MACHINE\..."),
// written durably. Nothing in the game reads them back.
bool WriteRegistryString(const char* key, const char* valueName, const char* value);
