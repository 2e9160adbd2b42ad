/*
 * Turns the item numbers of a layout into font and sequence pointers for drawing. The two kinds
 * treat a number out of range differently: a font falls back to item 0, while an effect is left
 * out.
 */
#include "game/frontend/score_board/score_board_look.h"

#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/frontend/score_board/ui_layout.h"

namespace {

CFont* FontOrFirst(int32_t index)
{
    CFontLibrary& fonts = GetFontLibrary();
    const uint32_t count = fonts.GetCount();
    // An empty library has no item 0 to fall back on, so callers must be ready for null.
    if (count == 0)
        return nullptr;
    // With 5 fonts, 3 gives item 3, while 0, -2 and 7 give item 0.
    return fonts.GetFont(index > 0 && static_cast<uint32_t>(index) < count ? index : 0);
}

} // namespace

CScoreBoardLook ResolveScoreBoardLook(const CScoreBoardLayout& layout)
{
    CScoreBoardLook look;
    look.numbers = FontOrFirst(layout.m_NumbersFont);
    look.labels = FontOrFirst(layout.m_LabelFont);
    look.highlighted = FontOrFirst(layout.m_HighlightedNumbersFont);
    look.levelName = FontOrFirst(layout.m_LevelNameFont);
    CSequenceList& sequences = GetSequenceList();
    if (layout.m_NumberChangedEffect > 0 && static_cast<uint32_t>(layout.m_NumberChangedEffect) < sequences.GetCount())
        look.effect = sequences.GetItemObject(static_cast<uint32_t>(layout.m_NumberChangedEffect));
    look.flashDuration = layout.m_NumbersFlashDuration;
    look.effectOffset = layout.m_ChangedEffectOffset;
    return look;
}
