/*
 * Restores a browser's stored placement, then overrides its stored visibility.
 */
#include "editor/browsers/browser_placement.h"

#include "engine/ui/tree/window.h"

void LoadBrowserPlacement(CJWindow& browser, const char* name)
{
    browser.LoadPlacement(name, true);
    browser.Show(true, false);
}
