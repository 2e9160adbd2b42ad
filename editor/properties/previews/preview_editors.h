#pragma once

class CJStaticText;
class CJWindow;
class CObject;
class CPropertyWindow;

// The preview panes objects add to their property windows, as the editor
// hooks offer them.
void AddImagePreviewEditor(CPropertyWindow* window, CObject* frame);
void AddSequencePreviewEditor(CPropertyWindow* window, CObject* sequence);
void AddFontPreviewEditor(CPropertyWindow* window, CObject* font);

// "Preview:" on the page, right-justified: below the page's last label and
// as wide, so that it lines up with the labels, or first on an empty page.
CJStaticText* AddPreviewLabel(CJWindow* page, CJWindow* lastLabel);
