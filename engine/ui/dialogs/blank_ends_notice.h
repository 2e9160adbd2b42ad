#pragma once

#include <initializer_list>

#include "engine/ui/controls/static_text.h"

class CJEditBox;

// The line below a name's rows that says blanks at the ends of a name are
// dropped, shown while a box holds some: a name or a location is taken
// trimmed, and a person who sees the blanks in the box would otherwise look
// for a file under a name it was never saved as. Hidden until then; its
// line is kept free, so that the dialog does not grow under the pointer.
class CBlankEndsNotice : public CJStaticText
{
public:
    explicit CBlankEndsNotice(CJWindow* parent);
    ~CBlankEndsNotice() override;

    // Shown while any of the boxes' texts begins or ends with a blank, a
    // tab or a line end; hidden otherwise. The dialog tells it each time a
    // box's text changes.
    void ShowFor(std::initializer_list<const CJEditBox*> boxes);
};
