/*
 * Holds the one library of brick styles, checks at start-up that its first item is a placeholder,
 * and turns a style index into a brick on a sprite. InitBrickStyleSheetLibrary must run before
 * styles are looked up, since it fills the library that the getter merely constructs.
 */
#include "game/bricks/styles/brick_style_sheet.h"

#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_preview.h"
#include "game/playfield/sprites/game_sprite.h"

CBrickStyleSheetLibrary::CBrickStyleSheetLibrary()
    : CResourceLibrary<CBrickStyleSheet>(LIBRARY_BRICK_STYLE_SHEET)
{
}

ReferenceFactory CBrickStyleSheetLibrary::GetReferenceFactory()
{
    return &CBrickPreview::Create;
}

CBrickStyleSheetLibrary& GetBrickStyleSheetLibrary()
{
    // Built on the first call, so other files' static objects can ask for it whatever order they
    // start in.
    static CBrickStyleSheetLibrary library;
    return library;
}

void InitBrickStyleSheetLibrary()
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    InitCatalogueLibrary(library, LIBRARY_BRICK_STYLE_SHEET);
    // An empty library has no first item to check, and GetName(0) would have nothing to name.
    if (library.GetCount() == 0)
        return;
    const CFileNameView first = library.GetName(0);
    if (first.IsPlaceholder())
        return;
    // Levels drop every brick of item 0: without a placeholder there, the
    // first real style would vanish from every level and, once saved, from
    // its file.
    CString text;
    FormatNotice(text, {first},
                 "The library \"%s\" must begin with a placeholder item whose name starts with \"!\", but its "
                 "first item is \"%s\".",
                 library.GetListName().GetText(), kFileNamePlace);
    ShowErrorReport(CString("Fatal Data Error"), text);
    ExitAfterFatalError();
}

namespace {

CBrickBase* MakeBrickFromStyle(CBrickStyleSheetLibrary& library, int32_t styleIndex)
{
    CBrickStyleSheet* styleSheet = library.GetItemObject(static_cast<uint32_t>(styleIndex));
    if (styleSheet == nullptr)
        return nullptr;
    CObject* object = styleSheet->GetBrickClass()->CreateObject();
    if (object == nullptr)
        return nullptr;
    CBrickBase* brick = static_cast<CBrickBase*>(object);
    // The brick takes the index, not the pointer found above, and is returned whether or not it
    // accepted the style.
    brick->SetStyleSheetIfCompatible(styleIndex);
    return brick;
}

} // namespace

CGameSprite* MakeBrickSpriteFromStyle(CBrickStyleSheetLibrary& library, int32_t styleIndex)
{
    // The brick comes first, so that a failure returns before a sprite has been allocated.
    CBrickBase* brick = MakeBrickFromStyle(library, styleIndex);
    if (brick == nullptr)
        return nullptr;
    CGameSprite* sprite = new CGameSprite;
    brick->AttachToSprite(sprite);
    return sprite;
}
