#pragma once

#include "engine/object/editor_hooks.h"

// Raises the editor-layout flag for a scope and puts back what it was on
// every way out, so bricks laid out meanwhile take their editing looks.
class CEditorLayoutScope
{
public:
    CEditorLayoutScope()
        : m_Previous(GetEditorHooks().LevelEditorBuilding)
    {
        GetEditorHooks().LevelEditorBuilding = true;
    }
    ~CEditorLayoutScope() { GetEditorHooks().LevelEditorBuilding = m_Previous; }

    CEditorLayoutScope(const CEditorLayoutScope&) = delete;
    CEditorLayoutScope& operator=(const CEditorLayoutScope&) = delete;

private:
    bool m_Previous;
};
