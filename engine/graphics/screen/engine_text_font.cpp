/*
 * Keeps the latest source and asks it again on every call, caching no font.
 */
#include "engine/graphics/screen/engine_text_font.h"

namespace {

EngineTextFontSource g_Source = nullptr;

} // namespace

void SetEngineTextFontSource(EngineTextFontSource source)
{
    g_Source = source;
}

CFont* GetEngineTextFont()
{
    return g_Source ? g_Source() : nullptr;
}
