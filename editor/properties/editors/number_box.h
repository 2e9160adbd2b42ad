#pragma once

#include <cstdint>

class CJSpinBox;

// Shows the value in a number box of the property window, unless the
// person is still typing a number there: it is theirs until complete, when
// the box reports it again and its editor shows the value kept.
void ShowUnlessTyped(CJSpinBox& box, int32_t value);
void ShowUnlessTyped(CJSpinBox& box, float value);
