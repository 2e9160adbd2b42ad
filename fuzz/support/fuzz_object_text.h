#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CObject;

// The object's text form, as its file would hold it.
std::string ObjectTextOf(CObject& object);

// Aborts unless the object's text reads back into an object that writes
// the very same text: a loaded file saves and reloads equal. A person's
// file is read back as the program reads one, with what it names that is
// missing standing in.
void CheckObjectTextRoundTrip(CObject& object, bool personsFile = false);
// Elements that the declared counts of an object text make the reader
// accept. Counts above the reader's limit end in the fatal report before
// anything is made, so only accepted ones cost anything.
uint64_t AcceptedDeclaredElements(const uint8_t* data, size_t size);
