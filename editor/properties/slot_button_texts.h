#pragma once

#include "engine/core/strings/ref_string.h"

// The captions of the slot buttons of collection editors: delete the
// selected slot, insert one before it, and append one ("<new %s slot>" with
// the element property's name).
const CString& DeleteSlotCaption();
const CString& InsertSlotCaption();
const CString& NewSlotCaptionFormat();
