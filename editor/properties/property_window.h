#pragma once

#include <cstdint>

#include "engine/ui/dialogs/dialog.h"

class CObject;

// The inspector of one object, a dialog over the level editor. It knows the
// object, the file context saved when it closes (the object itself, or the
// round or set holding a brick) and whether it may change them. At most one
// is open.
//
// Closing (Destroy) saves the file context and makes the window no longer
// the open one at once; the toolkit frees it later.
class CPropertyWindow : public CJDialog
{
public:
    CPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory);
    ~CPropertyWindow() override;

    void Destroy() override;

    CObject* GetObject() const { return m_pObject; }
    CObject* GetFileContext() const { return m_pFileContext; }
    bool IsEditable() const { return m_Editable; }
    bool KeepsHistory() const { return m_KeepHistory; }

private:
    void SaveAndLetGo();

    CObject* m_pObject;
    CObject* m_pFileContext;
    bool m_Editable;
    bool m_KeepHistory;
    bool m_Saved;
};

CPropertyWindow* GetOpenPropertyWindow();
bool IsPropertyWindowOpen();
void CloseOpenPropertyWindow();
// A new window on the object, added to the owner (at its front when asked).
CPropertyWindow* OpenPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory,
                                    bool atFront);
// Closes the open window and opens one on the object with history, at the
// front of the level editor.
void OpenObjectProperties(CObject* object, CObject* fileContext);
// The same, asking a window that stays open to close a second time.
void OpenObjectPropertiesInEditor(CObject* object, CObject* fileContext);
